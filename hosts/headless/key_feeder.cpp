/*
 * Presses the script's keys in order, as far as the key buffer allows. add() queues a run of codes
 * and feed() works from the front, stopping at a key that lacks room until a later sync calls it
 * again.
 */
#include "hosts/headless/key_feeder.h"

namespace lw {

KeyFeeder::KeyFeeder(TracingHost& host) : host_(host) {
  host_.atEverySync([this](Platform& pf) { feed(pf); });
}

void KeyFeeder::add(Platform& pf, std::string_view codes) {
  if (codes.empty()) return;
  // The script keeps its actions' codes one after the other: keys piling up take one run.
  if (!runs_.empty() && runs_.back().codes.data() + runs_.back().codes.size() == codes.data()) {
    runs_.back().codes = std::string_view(runs_.back().codes.data(), runs_.back().codes.size() + codes.size());
  } else {
    runs_.push_back({codes, 0});
  }
  waiting_ += codes.size();
  feed(pf);
}

void KeyFeeder::feed(Platform& pf) {
  while (!runs_.empty()) {
    Run& run = runs_.front();
    const ScriptKey key = keyOfCode(run.codes[run.next]);
    // A key that does not go into the buffer is pressed even when that is full, but still after
    // the keys before it.
    if (pf.buffers(key.press) && pf.keysWaiting() >= keyBufferSize) {
      pf.syncWhenKeyRoom();
      return;
    }
    host_.traceKey(pf, key.name);
    pf.pressKey(key.press);
    --waiting_;
    if (++run.next == run.codes.size()) runs_.pop_front();
  }
}

}  // namespace lw
