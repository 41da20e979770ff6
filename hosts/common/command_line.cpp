/*
 * Splits a command line into name and value pairs in one pass, checks number values, and words the
 * faults. Splitting stops at the first fault and fills a UsageError, which usageErrorText turns
 * into the final message. The split results are views into the argument text, so that text must
 * outlive them.
 */
#include "hosts/common/command_line.h"

#include <algorithm>
#include <charconv>

#include "platform/printable_text.h"

namespace lw {

namespace {
constexpr std::string_view endOfOptions = "--";

const KnownOption* find(std::span<const KnownOption> known, std::string_view name) {
  auto it = std::find_if(known.begin(), known.end(), [&](const KnownOption& o) { return o.name == name; });
  return it == known.end() ? nullptr : &*it;
}

// A lone - is an operand, while -5 counts as an option.
bool isOption(std::string_view arg) { return arg.size() > 1 && arg.front() == '-'; }
}  // namespace

// Entries are appended to out without clearing it, and those found before a fault stay there.
bool splitArguments(const std::vector<std::string_view>& args, std::span<const KnownOption> known,
                    std::vector<CommandArg>& out, UsageError& error) {
  bool options = true;
  for (std::size_t i = 0; i < args.size(); ++i) {
    std::string_view arg = args[i];
    if (options && arg == endOfOptions) {
      options = false;
      continue;
    }
    if (!options || !isOption(arg)) {
      out.push_back({{}, arg});
      continue;
    }
    // Without an equals sign this is npos, and substr then takes the whole argument as the name.
    std::size_t equals = arg.find('=');
    std::string_view name = arg.substr(0, equals);
    const KnownOption* option = find(known, name);
    if (option == nullptr) {
      error = {"unrecognized option " + quoted(arg)};
      return false;
    }
    if (equals != std::string_view::npos) {
      if (!option->takesValue) {
        error = {"option " + quoted(name) + " doesn't allow an argument"};
        return false;
      }
      out.push_back({name, arg.substr(equals + 1)});
    } else if (option->takesValue) {
      if (i + 1 >= args.size()) {
        error = {"option " + quoted(name) + " requires an argument"};
        return false;
      }
      // The next argument becomes the value whatever it looks like, even -- or another option's
      // name, and the increment keeps the loop from reading it again.
      out.push_back({name, args[++i]});
    } else {
      out.push_back({name, {}});
    }
  }
  return true;
}

std::string usageErrorText(std::string_view program, const UsageError& error) {
  std::string text = std::string(program) + ": " + error.message + "\n";
  if (error.tryHelp) text += "Try '" + std::string(program) + " --help' for more information.\n";
  return text;
}

UsageError unexpectedArgument(std::string_view operand) {
  return {"unexpected argument " + quoted(operand)};
}

UsageError badValue(std::string_view option, std::string_view value, std::string_view wanted) {
  return {"invalid value " + quoted(value) + " for " + std::string(option) + ": " + std::string(wanted), false};
}

UsageError conflicting(std::string_view first, std::string_view second, std::string_view why) {
  return {"options " + quoted(first) + " and " + quoted(second) + " conflict: " + std::string(why), false};
}

std::optional<std::int64_t> wholeNumber(std::string_view text, std::int64_t min, std::int64_t max) {
  std::int64_t value = 0;
  // from_chars would accept a minus sign, so the text must be digits alone; a number too large for
  // 64 bits, such as 9223372036854775808, shows up in fault instead.
  bool digits = !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
  auto [end, fault] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (!digits || fault != std::errc() || end != text.data() + text.size() || value < min || value > max) {
    return std::nullopt;
  }
  return value;
}

bool countValue(const CommandArg& arg, std::int64_t max, std::int64_t& value, UsageError& error) {
  // The lower bound of 1 refuses zero, and value keeps its old content on failure.
  std::optional<std::int64_t> number = wholeNumber(arg.value, 1, max);
  if (!number) {
    error = badValue(arg.name, arg.value, "a whole number from 1 to " + std::to_string(max) + " is wanted");
    return false;
  }
  value = *number;
  return true;
}

}  // namespace lw
