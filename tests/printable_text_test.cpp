// Input shown in messages: nothing a terminal acts on gets through, and no quote floods a screen.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "platform/printable_text.h"

namespace lw {
namespace {

TEST(PrintableText, EscapesWhatATerminalWouldActOnAndKeepsTheRest) {
  struct Case {
    std::string bytes;
    std::string shown;
  } cases[] = {
      {"plain.png", "plain.png"},
      {"\033]0;PWNED\007\033[2J", "\\u001b]0;PWNED\\u0007\\u001b[2J"},
      {std::string("a\0b", 3), "a\\u0000b"},
      {"tab\tline\nreturn\r del\x7f", "tab\\tline\\nreturn\\r del\\u007f"},
      {"caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x95\x90", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x95\x90"},  // UTF-8 stays
      {"\xff\xfe", "\\u00ff\\u00fe"},                                   // no UTF-8: the trace's code points
      {"\xc2\x9b" "31m", "\\u009b31m"},                                 // C1's CSI, in UTF-8
      {"x\xe2\x80\xae" "evil", "x\\u202eevil"},                        // right-to-left override
      {"\xe2\x80\xa8", "\\u2028"},                                      // line separator
      {"\xc0\xaf \xed\xa0\x80 \xf4\x90\x80\x80", "\\u00c0\\u00af \\u00ed\\u00a0\\u0080 \\u00f4\\u0090\\u0080\\u0080"},
      {"cut \xe2\x82", "cut \\u00e2\\u0082"},                           // a sequence cut short
      {"back\\slash", "back\\\\slash"},
  };
  for (const Case& c : cases) EXPECT_EQ(printable(c.bytes), c.shown) << c.shown;
  EXPECT_EQ(lw::quoted("it's"), "'it\\'s'");
  EXPECT_EQ(lw::quoted("Foo"), "'Foo'");
}

TEST(PrintableText, LongInputIsCutWithAnEllipsisWithinEightyBytes) {
  EXPECT_EQ(printable(std::string(80, 'a')), std::string(80, 'a')) << "80 bytes fit";
  EXPECT_EQ(printable(std::string(81, 'a')), std::string(77, 'a') + "...");
  EXPECT_EQ(printable(std::string(15 << 20, 'k')), std::string(77, 'k') + "...");
  EXPECT_EQ(lw::quoted(std::string(100, 'q')), "'" + std::string(77, 'q') + "...'");
  // Cut between characters and escapes, never inside one.
  const std::string escapes = printable(std::string(60, '\x1b'));  // 6 bytes an escape
  EXPECT_EQ(escapes, [] {
    std::string shown;
    for (int i = 0; i < 12; ++i) shown += "\\u001b";
    return shown + "...";
  }());
  std::string wide;
  for (int i = 0; i < 40; ++i) wide += "\xe2\x82\xac";  // three bytes a character
  const std::string shownWide = printable(wide);
  EXPECT_EQ(shownWide.size(), 75u + 3);
  EXPECT_EQ(shownWide.substr(75), "...");
}

// Whatever the bytes: no control byte, nothing C1 in UTF-8, never more than the limit.
TEST(PrintableText, AnyBytesComeOutShortAndInert) {
  std::mt19937 random(3);
  for (int i = 0; i < 20000; ++i) {
    std::string bytes(random() % 200, '\0');
    for (char& c : bytes) c = char(random() % 4 == 0 ? 0xc2 : random());
    const std::string shown = printable(bytes);
    ASSERT_LE(shown.size(), maxShownBytes);
    for (std::size_t k = 0; k < shown.size(); ++k) {
      const auto byte = static_cast<unsigned char>(shown[k]);
      ASSERT_TRUE(byte >= 0x20 && byte != 0x7f) << printable(bytes);
      if (byte == 0xc2 && k + 1 < shown.size()) {
        ASSERT_GT(static_cast<unsigned char>(shown[k + 1]), 0x9f) << printable(bytes);
      }
    }
  }
}

}  // namespace
}  // namespace lw
