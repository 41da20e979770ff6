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
constexpr unsigned char firstVisibleByte = 0x20, deleteByte = 0x7F;
constexpr std::size_t escapeBytes = 5;  // "\xNN" and its NUL

// A control byte in a message is shown as \xNN: a NUL would cut the line short, others garble it.
std::string visible(std::string_view text) {
  std::string out;
  for (char c : text) {
    auto byte = static_cast<unsigned char>(c);
    if (byte >= firstVisibleByte && byte != deleteByte) {
      out += c;
    } else {
      std::array<char, escapeBytes> escape{};
      std::snprintf(escape.data(), escape.size(), "\\x%02X", byte);
      out += escape.data();
    }
  }
  return out;
}

// On the console and on the page, in the same words.
void tell(const UsageError& error) {
  std::string line = "lumenwatch: " + visible(error.message);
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
