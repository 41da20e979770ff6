/*
 * Passes the address's parameters through takeStartOption one by one, then checks the resulting
 * choices together. Complaints go to stderr and never stop the start.
 */
#include "hosts/web/page_start.h"

#include <array>
#include <cstdio>
#include <string>

#include "hosts/web/page.h"

namespace lw {

namespace {
// The address's names for the options, as the window's options name them.
struct PageOption {
  const char* parameter;
  const char* option;
};
constexpr std::array<PageOption, 2> pageOptions{{{"face", "--face"}, {"alarm", "--alarm"}}};
constexpr std::size_t maxValueBytes = 64;

void tell(const UsageError& error) { std::fprintf(stderr, "lumenwatch: %s\n", error.message.c_str()); }
}  // namespace

StartChoices startChoicesOfPage() {
  StartChoices choices;
  for (const PageOption& o : pageOptions) {
    std::array<char, maxValueBytes> value{};
    // A missing parameter leaves its choice at the default.
    if (!lw_start_option(o.parameter, value.data(), int(value.size()))) continue;
    UsageError error;
    if (takeStartOption({o.option, value.data()}, choices, error) == OptionUse::Refused) tell(error);
  }
  UsageError error;
  if (!checkStartChoices(choices, error)) {
    tell(error);
    // The check looks at the choices as a whole; dropping the alarm leaves the face as chosen.
    choices.alarm.reset();
  }
  return choices;
}

}  // namespace lw
