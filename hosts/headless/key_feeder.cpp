#include "hosts/headless/key_feeder.h"

namespace lw {

KeyFeeder::KeyFeeder(TracingHost& host) : host_(host) {
  host_.atEverySync([this](Platform& pf) { feed(pf); });
}

void KeyFeeder::add(Platform& pf, const KeyCodes& keys) {
  if (keys.codes.empty()) return;
  runs_.push_back({&keys.codes, 0});
  waiting_ += keys.codes.size();
  feed(pf);
}

void KeyFeeder::feed(Platform& pf) {
  while (!runs_.empty()) {
    Run& run = runs_.front();
    const ScriptKey key = keyOfCode((*run.codes)[run.next]);
    if (pf.buffers(key.press) && pf.keysWaiting() >= keyBufferSize) {
      pf.syncWhenKeyRoom();
      return;
    }
    host_.traceKey(pf, key.name);
    pf.pressKey(key.press);
    --waiting_;
    if (++run.next == run.codes->size()) runs_.pop_front();
  }
}

}  // namespace lw
