// No events are serviced while one of these lives (readLine, waits, tone).
#pragma once

#include "platform/platform.h"

namespace lw {

struct ServiceBlock {
  explicit ServiceBlock(Platform& pf) : pf_(pf) { ++pf_.serviceBlock_; }
  ~ServiceBlock() { --pf_.serviceBlock_; }
  ServiceBlock(const ServiceBlock&) = delete;
  ServiceBlock& operator=(const ServiceBlock&) = delete;

 private:
  Platform& pf_;
};

}  // namespace lw
