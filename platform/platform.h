// The emulated machine: display memory, text, drawing, keys, events, timer, tones and clock.
// It knows no backend; a Host (host.h) feeds it input and time and sounds its tones.
//
// Pace: the machine counts steps. Every operation below that is not marked "free" costs one step,
// drawing one more step per 16 pixels written (text: per cell), and events are serviced at the start
// of each step. Machine time is steps / stepsPerSecond; waits jump the step counter.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dirty_area.h"

namespace lw {

using Steps = std::int64_t;

inline constexpr Steps defaultStepsPerSecond = 1'000'000;
inline constexpr Steps maxStepsPerSecond = 1'000'000'000;  // the fastest machine a run may ask for
inline constexpr double ticksPerSecond = 18.2;
inline constexpr int noColour = -1;
inline constexpr int keyBufferSize = 16;
inline constexpr int functionKeyCount = 7;  // F1..F7 are the key events 1..7
inline constexpr int timerSecondsMin = 1;
inline constexpr int timerSecondsMax = 86'400;
inline constexpr int maxLineLength = 255;
inline constexpr std::size_t maxReadBytes = 1 << 20;  // of a file, the rest is not read
// A step no run reaches: the deadline of a wait without one.
inline constexpr Steps neverSteps = INT64_MAX / 4;

struct Host;

// A bound event handler; it receives the context given to setHandlerContext.
using Handler = void (*)(void* context);

// Thrown by endProgram (and at a step once the host asked for the end); caught by the program's dispatcher.
struct ProgramEnded {
  const char* reason;  // "program", or the host's reason ("until", "closed")
};

// One key press from the host: ch for ordinary keys, else ch 0 and the scan code; both 0 is a
// modifier alone (Shift), which only ends waitKeyOrSeconds.
struct KeyPress {
  char ch = 0;
  std::uint8_t scan = 0;
};

// A tone as the machine started it, for a backend to sound.
struct Tone {
  Steps start = 0;
  float hz = 0;
  Steps duration = 0;
  float ticks = 0;  // as asked for; duration is ticks / 18.2 seconds in steps
};

// The local date and time as the host's clock gives it.
struct LocalTime {
  int year = 2000, month = 1, day = 1, hour = 0, minute = 0, second = 0;
  double fraction = 0;  // of the current second, 0 <= fraction < 1
};

struct Platform {
  // A machine in no mode until setScreenMode; host must outlive it.
  explicit Platform(Host& host, Steps stepsPerSecond = defaultStepsPerSecond);

  // --- display ---------------------------------------------------------------------------------
  // 12: 640x480x16, 80x30 cells of 8x16; 13: 320x200x256, 40x25 cells of 8x8. Other modes are ignored.
  void setScreenMode(int mode);
  // Clip to (x1,y1)-(x2,y2) in screen pixels; optional fill and border colours; without
  // screenCoords later points are relative to (x1,y1).
  void setViewport(int x1, int y1, int x2, int y2, int fill = noColour, int border = noColour,
                   bool screenCoords = true);
  // Drawing covers the whole screen again, in screen coordinates.
  void resetViewport();
  // Later points map from this rectangle (y up) onto the viewport, in single precision.
  void setWorldWindow(float x1, float y1, float x2, float y2);
  // Colour 0 over the viewport (or the screen); text cursor to row 1, column 1.
  void clearScreen();
  // One pixel; points off the viewport or screen are skipped.
  void plot(float x, float y, int colour);
  // Bresenham line, clipped to the viewport pixel for pixel.
  void drawLine(float x1, float y1, float x2, float y2, int colour);
  // Rectangle outline, corners included.
  void drawBox(float x1, float y1, float x2, float y2, int colour);
  // Filled rectangle, edges included.
  void fillBox(float x1, float y1, float x2, float y2, int colour);
  // Circle outline around the centre.
  void drawCircle(float cx, float cy, float radius, int colour);
  // Scanline fill of the 4-connected area around the point up to the border colour (default: paint).
  void floodFill(float x, float y, int paint, int border = noColour);

  // --- text ------------------------------------------------------------------------------------
  // Text cursor to a 1-based cell; out-of-grid values are passed over.
  void locate(int row, int column);
  // Colour of later text; free of steps.
  void setTextColour(int colour);
  // Paint whole cells (glyph in the text colour on 0); wraps at the last column and scrolls at the
  // bottom; newline moves to column 1 of the next row.
  void printText(std::string_view text, bool newline = true);

  // --- keyboard --------------------------------------------------------------------------------
  // "" when empty; one character; or "\0" and the scan code. Never waits.
  std::string readKey();
  // readKey, one step per read, until it gives a key; the empty reads cost no host time.
  std::string awaitKey();
  // Print the prompt (and "? " when mark), edit a line, return it trimmed at Enter; next row.
  std::string readLine(std::string_view prompt, bool mark);
  // readLine until the answer is a decimal number; prints "Redo from start" otherwise.
  float readNumber(std::string_view prompt, bool mark);
  // Return after the seconds or at a key or enabled event arriving (not one already waiting);
  // 0 waits for a key, which stays for readKey. No events are serviced inside.
  void waitKeyOrSeconds(float seconds);

  // --- clock and random ------------------------------------------------------------------------
  std::string timeOfDay();        // "hh:mm:ss", 24-hour
  std::string dateText();         // "mm-dd-yyyy"
  float secondsSinceMidnight();   // seconds, floored to whole ticks of 1/18.2 s, as a single
  void seedRandom(float seed);    // restart the generator from the seed's bits
  float random01();               // next value in [0, 1)

  // --- sound -----------------------------------------------------------------------------------
  // Wait for the previous tone to end, then start this one for ticks / 18.2 seconds.
  void tone(float hz, float ticks);

  // --- events ----------------------------------------------------------------------------------
  // Context passed to every handler; free of steps.
  void setHandlerContext(void* context);
  // Bind function key k (1..7) to a handler.
  void onKey(int k, Handler handler);
  // Presses of key k become events; a held press is delivered; lifts the hold inside its handler.
  void enableKey(int k);
  // Presses of key k reach readKey; a queued press is dropped.
  void disableKey(int k);
  // Bind the timer every `seconds` (1..86400), count restarted; false (nothing changed) outside.
  bool onTimer(std::int64_t seconds, Handler handler);
  // Enable the timer, restarting its count if it was off; lifts the hold inside its handler.
  void timerOn();
  // Disable the timer and drop a queued tick.
  void timerOff();
  // One empty step: runs the oldest queued event's handler, if any.
  void pollEvents();
  // `count` empty steps (each as pollEvents); 0 or less does nothing.
  void emptySteps(std::int64_t count);
  // Stop at once, nothing saved.
  [[noreturn]] void endProgram();

  // --- files (current directory of the program) ------------------------------------------------
  // The file's first maxReadBytes; nothing when it cannot be read or is no regular file (a pipe
  // or device is not opened), or when a link leads where replaceFile would not follow it.
  std::optional<std::string> readFile(std::string_view name);
  // Create the file, empty, when missing; true when it is a regular file then.
  bool touchFile(std::string_view name);
  // Replace the content whole, atomically (temporary file, flush, rename), keeping its owner, group,
  // mode, ACLs and extended attributes; a file with other hard links or another owner, or whose
  // metadata a new file cannot get, is rewritten in place so that its last number is the old or the
  // new at every moment (in_place_rewrite.h). A save honours a lock on the file (flock or fcntl)
  // for a few milliseconds, then fails; a read never waits. Links are followed as link_target.h
  // says, reads and saves alike. False with the reason; true with `reason` empty or, the first
  // time in the run, saying what the file could not keep (setgid cleared by another user's write).
  bool replaceFile(std::string_view name, std::string_view bytes, std::string& reason);

  // --- host side: all free of steps ------------------------------------------------------------
  void pressKey(KeyPress key);           // a key from the keyboard
  bool buffers(KeyPress key) const;      // the press would go to the key buffer (not an event)
  void requestEnd(const char* reason);   // end the program at the next step
  void requestSync();                    // call the host's sync at the next step
  void syncWhenKeyRoom();                // call it at the step after a buffered key is taken or an F-key enabled
  void setDirectory(std::string path);   // where files live
  bool takeTone(Tone& tone);             // oldest started tone not yet taken
  void takeDirtyArea(DirtyArea& into);   // merge what was written since the last call into `into`
  bool takePaletteChange();              // palette changed since the last call

  // --- inspection: free of steps ---------------------------------------------------------------
  int screenMode() const { return mode_; }
  int width() const { return width_; }
  int height() const { return height_; }
  int textRows() const { return textRows_; }
  int textColumns() const { return textColumns_; }
  int cellHeight() const { return cellHeight_; }
  int textColour() const { return textColour_; }
  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }
  std::uint8_t pixel(int x, int y) const;  // palette index; 0 off the screen
  const std::uint8_t* pixels() const { return screen_.data(); }
  const std::array<std::uint32_t, 256>& palette() const { return palette_; }  // 0xRRGGBB
  Steps now() const { return now_; }
  Steps stepsPerSecond() const { return stepsPerSecond_; }
  double seconds() const { return double(now_) / double(stepsPerSecond_); }
  Steps toSteps(double seconds) const;   // nearest step count; 0 for none or less, at most neverSteps
  bool keyEnabled(int k) const;          // presses of F-key k are events
  Handler keyHandler(int k) const;       // what F-key k is bound to
  bool timerEnabled() const;             // the timer ticks
  Handler timerHandler() const;          // what the timer is bound to
  int keysWaiting() const { return keyCount_; }  // keys in the buffer
  bool readingLine() const { return readingLine_; }  // readLine waits for its answer

 private:
  struct EventSlot {
    Handler handler = nullptr;
    bool enabled = false;
    bool queued = false;
    bool held = false;
    std::uint64_t order = 0;  // when it was queued; the oldest runs first
  };
  static constexpr int timerSlot = functionKeyCount;  // slots 0..6 are F1..F7

  // Start of every operation: one step, the due work, the events.
  void begin() {
    ++now_;
    if (now_ >= due_) reachDue();
    if (ready_ != 0 && serviceBlock_ == 0) service();
  }
  void charge(std::int64_t pixels) { now_ += pixels / 16; }  // drawing's extra steps
  KeyPress popKey();           // the oldest buffered key; the buffer must not be empty
  std::string takeKey();       // the oldest buffered key as readKey gives it
  void idleTo(Steps target);   // let the host sleep (or jump) up to target; no service
  void reachDue();             // host sync, timer ticks, requested end
  void service();              // run the oldest ready event
  void updateDue();            // due_ from the host and the timer
  void queueEvent(int slot);   // one occurrence, kept if already queued
  void refreshReady();         // ready_ from the slots
  void waitUntil(Steps deadline, bool keyEnds);  // jump or sleep; no service
  void tickTimer();
  std::uint8_t ink(int colour) const;  // the palette index a colour draws as in this mode
  bool putPixel(std::int64_t x, std::int64_t y, std::uint8_t index);  // inside the clip only; true if written
  void markRows(int top, int bottom);  // whole rows
  // On the screen; here, so that drawing a pixel needs no call to mark it.
  void markArea(std::int64_t top, std::int64_t bottom, std::int64_t left, std::int64_t right) {
    dirty_.mark(int(top), int(bottom), int(left), int(right));
  }
  struct Point { std::int64_t x, y; };
  Point mapPoint(float x, float y) const;  // world or viewport-relative to screen pixels
  std::int64_t mapRadius(float radius) const;  // in pixels, scaled like x by the world window
  void drawSpan(int y, int x1, int x2, std::uint8_t index);  // an already clipped row span
  std::int64_t fillRect(Point topLeft, Point bottomRight, std::uint8_t index);  // clipped; pixels written
  std::int64_t outlineRect(Point topLeft, Point bottomRight, std::uint8_t index);  // the same, edges only
  void clipToScreen();         // clip to the whole screen, screen coordinates
  void paintCell(int row, int column, unsigned char ch);
  void newLine();
  void scrollUp();
  void traceText(std::string_view text, bool newline);
  void wakeForKeyRoom();       // the sync the host asked for with syncWhenKeyRoom

  Host& host_;
  Steps stepsPerSecond_;
  Steps now_ = 0;
  Steps due_ = 0;
  Steps hostDue_ = 0;
  const char* endReason_ = nullptr;

  // display
  int mode_ = 0;
  int width_ = 0, height_ = 0;
  int textRows_ = 0, textColumns_ = 0, cellHeight_ = 0;
  int maxColour_ = 255;
  std::vector<std::uint8_t> screen_;
  std::array<std::uint32_t, 256> palette_{};
  bool paletteChanged_ = false;
  DirtyArea dirty_;
  int clipLeft_ = 0, clipTop_ = 0, clipRight_ = -1, clipBottom_ = -1;
  int originX_ = 0, originY_ = 0;
  bool worldSet_ = false;
  float worldX1_ = 0, worldY1_ = 0, worldX2_ = 0, worldY2_ = 0;
  std::vector<std::uint32_t> fillStack_;  // reused by floodFill
  std::vector<std::uint8_t> fillSeen_;    // == fillGeneration_: claimed by the current fill
  std::uint8_t fillGeneration_ = 0;

  // text
  int textColour_ = 15;
  int cursorRow_ = 1, cursorColumn_ = 1;

  // keyboard
  std::array<KeyPress, keyBufferSize> keys_{};
  int keyHead_ = 0, keyCount_ = 0;
  bool keySignal_ = false;  // a press came since the current wait began
  bool syncOnKeyRoom_ = false;  // the host waits to press a key
  bool readingLine_ = false;    // inside readLine

  // random
  std::uint64_t randomState_ = 0;

  // sound
  Steps toneEnd_ = 0;
  static constexpr int toneQueueSize = 64;
  std::array<Tone, toneQueueSize> tones_{};
  int toneHead_ = 0, toneCount_ = 0;

  // events
  void* handlerContext_ = nullptr;
  std::array<EventSlot, functionKeyCount + 1> slots_{};
  std::uint64_t nextOrder_ = 0;
  unsigned ready_ = 0;        // bit per slot: queued, enabled, not held
  int serviceBlock_ = 0;      // inside readLine, waits, tone
  Steps timerPeriod_ = 0;
  Steps timerNext_ = 0;
  bool eventSignal_ = false;  // an enabled event came since the current wait began

  // files
  std::string directory_ = ".";
  bool toldKeptLess_ = false;  // a save has said what its file could not keep

  friend struct ServiceBlock;
};

}  // namespace lw
