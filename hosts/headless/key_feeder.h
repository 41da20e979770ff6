// The script's keys, pressed in turn: one that would find the key buffer full waits for the first
// step with room, so that typed text is never lost however long it is. Meanwhile the virtual clock
// jumps as in any wait: the machine calls back only when it takes a key or enables an F-key.
#pragma once

#include <deque>

#include "hosts/headless/replay_script.h"
#include "hosts/headless/trace_writer.h"

namespace lw {

class KeyFeeder {
 public:
  // Feeds at every sync of the host, which must outlive the feeder.
  explicit KeyFeeder(TracingHost& host);
  ~KeyFeeder() { host_.atEverySync({}); }
  KeyFeeder(const KeyFeeder&) = delete;
  KeyFeeder& operator=(const KeyFeeder&) = delete;

  // Press the keys of these codes (see keyCode) now, in turn, after those still waiting; the bytes
  // must outlive the feeder.
  void add(Platform& pf, std::string_view codes);
  // Keys still waiting for room.
  std::size_t waiting() const { return waiting_; }

 private:
  void feed(Platform& pf);

  // The rest of one action's keys: a few words however long its text.
  struct Run {
    std::string_view codes;
    std::size_t next;
  };

  TracingHost& host_;
  std::deque<Run> runs_;
  std::size_t waiting_ = 0;
};

}  // namespace lw
