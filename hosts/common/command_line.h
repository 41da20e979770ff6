// The command lines of both programs, GNU style: long options with their values (`--scale 2` or
// `--scale=2`), operands, `--` ending the options, and messages worded the same way.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lw {

inline constexpr int exitUsage = 2;  // a bad option, operand or value

// An option a program knows, as typed ("--scale").
struct KnownOption {
  std::string_view name;
  bool takesValue = false;
};

// One option with its value, or an operand (empty name).
struct CommandArg {
  std::string_view name;
  std::string_view value;
};

// Why a command line is refused; `tryHelp` adds the line pointing at --help.
struct UsageError {
  std::string message;
  bool tryHelp = true;
};

// Split the arguments after the program name; false with the first fault.
bool splitArguments(const std::vector<std::string_view>& args, std::span<const KnownOption> known,
                    std::vector<CommandArg>& out, UsageError& error);

// The message for standard error: "program: message", then "Try 'program --help' ..." if asked.
std::string usageErrorText(std::string_view program, const UsageError& error);

// An operand the program has no place for.
UsageError unexpectedArgument(std::string_view operand);

// A value that is not what the option takes, named with both; one line.
UsageError badValue(std::string_view option, std::string_view value, std::string_view wanted);

// Two options that cannot go together, as typed ("--face 1"), and why; one line.
UsageError conflicting(std::string_view first, std::string_view second, std::string_view why);

// A whole number from min to max written in decimal digits, or nothing.
std::optional<std::int64_t> wholeNumber(std::string_view text, std::int64_t min, std::int64_t max);

// The value of a counting option; false with the reason naming the option and the value.
bool countValue(const CommandArg& arg, std::int64_t max, std::int64_t& value, UsageError& error);

}  // namespace lw
