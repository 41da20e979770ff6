// The function keys of the clock faces and the F1 key-assignment band.
#pragma once

#include <array>

#include "app/clock_state.h"
#include "platform/platform.h"

namespace lw {

// One row of the key table: the key (1..7) and its handler on each face.
struct FaceKey {
  int key;
  Handler windowed;
  Handler fullScreen;
};

// F1 to F7 in key order.
extern const std::array<FaceKey, functionKeyCount> faceKeyTable;

// Disable, enable and bind key k (1..7) to the handler, in that order.
void rebindKey(Platform& pf, int k, Handler handler);
// Disable F1..F7 in key order.
void disableFunctionKeys(Platform& pf);
// Disable F1..F7 in turn, then enable and bind each in turn to its handler for the current face.
void armFaceKeys(ClockState& s);
// The F1 handler: the band of key assignments until any key, then the face's top band again.
void showKeyAssignments(ClockState& s);

}  // namespace lw
