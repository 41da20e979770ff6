/*
 * Queues pointers to script keys and presses them oldest first, stopping at one without room and
 * resuming at a later sync.
 */
#include "hosts/headless/key_feeder.h"

namespace lw {

KeyFeeder::KeyFeeder(TracingHost& host) : host_(host) {
  host_.atEverySync([this](Platform& pf) { feed(pf); });
}

void KeyFeeder::add(Platform& pf, const std::vector<ScriptKey>& keys) {
  for (const ScriptKey& key : keys) waiting_.push_back(&key);
  feed(pf);
}

void KeyFeeder::feed(Platform& pf) {
  while (!waiting_.empty()) {
    const ScriptKey& key = *waiting_.front();
    // A key that needs no buffer room passes even when the buffer is full.
    if (pf.buffers(key.press) && pf.keysWaiting() >= keyBufferSize) {
      pf.syncWhenKeyRoom();
      return;
    }
    host_.traceKey(pf, key.name);
    pf.pressKey(key.press);
    waiting_.pop_front();
  }
}

}  // namespace lw
