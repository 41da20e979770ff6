#include "hosts/web/page_start.h"

#include <array>
#include <cstdio>
#include <string>
#include <string_view>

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

// On the console and on the page, in the same words.
void tell(const UsageError& error) {
  std::string line = "lumenwatch: " + error.message;
  std::fprintf(stderr, "%s\n", line.c_str());
  lw_show_refusal(line.c_str());
}
}  // namespace

StartChoices startChoicesOfPage() {
  StartChoices choices;
  for (const PageOption& o : pageOptions) {
    std::array<char, maxValueBytes> value{};
    int bytes = lw_start_option(o.parameter, value.data(), int(value.size()));
    if (bytes < 0) continue;
    // All its bytes, so that a NUL in it refuses it as any other byte that is not the option's.
    std::string_view taken(value.data(), std::size_t(bytes));
    UsageError error;
    if (takeStartOption({o.option, taken}, choices, error) == OptionUse::Refused) tell(error);
  }
  UsageError error;
  if (!checkStartChoices(choices, error)) {
    tell(error);
    choices.alarm.reset();
  }
  return choices;
}

}  // namespace lw
