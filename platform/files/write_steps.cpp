/*
 * Keeps one process-wide hook and hands it each announced step; without one, nothing happens.
 */
#include "platform/files/write_steps.h"

namespace lw {

namespace {
WriteStepHook installed = nullptr;
}  // namespace

void setWriteStepHook(WriteStepHook hook) { installed = hook; }

void beforeWriteStep(const WriteStepAt& at) {
  if (installed != nullptr) installed(at);
}

}  // namespace lw
