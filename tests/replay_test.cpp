// The replay tool: its script, its trace and its outputs, run in process.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "hosts/headless/replay_run.h"
#include "hosts/headless/replay_script.h"
#include "hosts/headless/trace_writer.h"
#include "platform/keys.h"
#include "tests/support/recording_host.h"
#include "tests/support/temp_dir.h"

namespace lw {
namespace {

namespace fs = std::filesystem;

using test::TempDir;

// Binary mode keeps the bytes of a PNG or PGM as they are. A file that cannot be opened gives an
// empty string and no error, so the tests that compare two files check first that they are not
// empty.
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// A newline at the end of the text adds no empty line, so the last element of a trace is its end
// record.
std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> found;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) found.push_back(line);
  return found;
}

// For scripts that must be right: a parse error fails the test with its line and reason, and a
// default script is returned so that the caller can go on without an empty optional.
ReplayScript parsed(std::string_view text) {
  ScriptError error;
  std::optional<ReplayScript> script = parseScript(text, error);
  EXPECT_TRUE(script.has_value()) << error.line << ": " << error.reason;
  return script.value_or(ReplayScript{});
}

// An action does not hold its keys itself: the script gives the bytes for it, one code a key, and
// each code is turned back into a name and a key press. The action must therefore come from the
// same script.
std::vector<ScriptKey> keysOf(const ReplayScript& script, const ScriptAction& action) {
  EXPECT_EQ(action.kind, ActionKind::Keys);
  std::vector<ScriptKey> keys;
  for (char code : script.bytesOf(action)) keys.push_back(keyOfCode(code));
  return keys;
}

// The script with each "@/" standing for the directory.
std::string inDir(const TempDir& dir, std::string script) {
  const std::string prefix = dir.path.string() + "/";
  // The search goes on behind the inserted prefix, so a directory whose own path holds "@/" is not
  // replaced again without end.
  for (std::size_t at = script.find("@/"); at != std::string::npos; at = script.find("@/", at + prefix.size()))
    script.replace(at, 2, prefix);
  return script;
}

// Runs the script with the trace and the screenshots in `dir`; the program's directory too.
struct Outcome {
  int status = -1;
  std::string messages;
  std::vector<std::string> trace;
};

// One whole run in process: fill in the directory, parse, run, then collect status, messages and
// trace. The program's own files and the trace share the test's directory, and shots join them
// where the script says "@/".
Outcome replay(const TempDir& dir, const std::string& script, bool withTrace = true, StartChoices start = {}) {
  const std::string text = inDir(dir, script);
  ReplayOptions options;
  options.start = std::move(start);
  options.directory = dir.path.string();
  if (withTrace) options.tracePath = dir.file("trace.json");
  std::ostringstream err;
  Outcome run;
  run.status = runReplay(parsed(text), options, err);
  run.messages = err.str();
  // Read only after runReplay has returned, as the trace is put in place at the end of a run. A
  // run that failed to write it gives no lines here.
  if (withTrace) run.trace = lines(readAll(dir.file("trace.json")));
  return run;
}

using test::sameKey;

TEST(ReplayScript, ReadsEveryKindOfLine) {
  // Besides each command, the script holds what must not matter: a comment, an empty line, blanks
  // before a command and a carriage return at a line's end. Two shots at the same time are
  // allowed, as times may repeat but not go back.
  ReplayScript s = parsed(
      "# a comment\n"
      "\n"
      "  start 2024-02-29 23:59:58\r\n"
      "rate 1000\n"
      "at 1 key F2\n"
      "at 1.5 type  two  words \n"
      "at 2 shot out/x.PGM\n"
      "at 2 shot y.png\n"
      "until 7.25\n");
  EXPECT_EQ(s.start.year, 2024);
  EXPECT_EQ(s.start.month, 2);
  EXPECT_EQ(s.start.day, 29);
  EXPECT_EQ(s.start.hour, 23);
  EXPECT_EQ(s.start.minute, 59);
  EXPECT_EQ(s.start.second, 58);
  EXPECT_EQ(s.stepsPerSecond, 1000);
  ASSERT_EQ(s.actions.size(), 4u);
  EXPECT_EQ(s.actions[0].seconds, 1.0);
  ASSERT_EQ(keysOf(s, s.actions[0]).size(), 1u);
  EXPECT_EQ(keysOf(s, s.actions[0])[0].name, "F2");
  EXPECT_TRUE(sameKey(keysOf(s, s.actions[0])[0].press, test::functionKeyPress(2)));
  // The text is the rest of the line after one blank, its own spaces kept.
  std::string typed;
  for (const ScriptKey& key : keysOf(s, s.actions[1])) typed += key.press.ch;
  EXPECT_EQ(typed, " two  words ");
  EXPECT_EQ(keysOf(s, s.actions[1])[0].name, "Space") << "a typed blank is traced as the Space key";
  EXPECT_TRUE(sameKey(keysOf(s, s.actions[1])[0].press, KeyPress{' ', 0}));
  // The ending decides the format whatever its case, while the path keeps its spelling: x.PGM is a
  // PGM and still written as x.PGM.
  const Shot pgm = s.shotOf(s.actions[2]);
  EXPECT_EQ(pgm.path, "out/x.PGM");
  EXPECT_EQ(pgm.format, ShotFormat::Pgm);
  EXPECT_EQ(s.shotOf(s.actions[3]).format, ShotFormat::Png);
  EXPECT_EQ(s.untilSeconds, 7.25);
}

TEST(ReplayScript, DefaultsAndTheEndTenSecondsAfterTheLastAt) {
  ReplayScript none = parsed("");
  EXPECT_EQ(none.start.year, 2000);
  EXPECT_EQ(none.start.month, 1);
  EXPECT_EQ(none.start.day, 1);
  EXPECT_EQ(none.start.hour, 0);
  EXPECT_EQ(none.stepsPerSecond, defaultStepsPerSecond);
  // With no at line the ten seconds count from 0.
  EXPECT_EQ(none.untilSeconds, 10.0);
  EXPECT_EQ(parsed("at 2 key a\nat 3.5 key b\n").untilSeconds, 13.5);
}

TEST(ReplayScript, NamesKeysAsTheKeyboardGivesThem) {
  struct Case {
    // Columns: the name in the script, the character and scan code it presses, and the name in the
    // trace. Keys without a character have 0 there and are told apart by scan code; Shift alone
    // has neither. Names of several letters are taken in any case, as "enter", "RIGHT" and "f10"
    // show.
    const char* name;
    KeyPress press;
    const char* traced;
  } cases[] = {{"a", {'a', 0}, "a"},           {"7", {'7', 0}, "7"},
               {"#", {'#', 0}, "#"},           {"Esc", {keyEscape, 0}, "Esc"},
               {"enter", {keyEnter, 0}, "Enter"}, {"Backspace", {keyBackspace, 0}, "Backspace"},
               {"Tab", {keyTab, 0}, "Tab"},     {"space", {' ', 0}, "Space"},
               {"Shift", {0, 0}, "Shift"},      {"Up", {0, scanUp}, "Up"},
               {"Down", {0, scanDown}, "Down"}, {"Left", {0, scanLeft}, "Left"},
               {"RIGHT", {0, scanRight}, "Right"}, {"F1", {0, scanFunction(1)}, "F1"},
               {"f10", {0, scanFunction(10)}, "F10"}};
  for (const Case& c : cases) {
    std::optional<ScriptKey> key = scriptKey(c.name);
    ASSERT_TRUE(key.has_value()) << c.name;
    EXPECT_TRUE(sameKey(key->press, c.press)) << c.name;
    EXPECT_EQ(key->name, c.traced) << "one spelling in the trace, however the script wrote it";
  }
  // Function keys go from F1 to F10 without a leading zero. The accented letter is one character
  // but two bytes, and is refused as a name like "ab" is.
  for (const char* unknown : {"", " ", "F0", "F11", "F01", "Ctrl", "ab", "\xc3\xa9", "\x01"})
    EXPECT_FALSE(scriptKey(unknown).has_value()) << unknown;
}

TEST(ReplayScript, RejectsABadLineWithItsNumberAndReason) {
  struct Case {
    const char* script;
    int line;
    const char* reason;
  } cases[] = {
      {"at 1 key Foo", 1, "unknown key 'Foo'"},
      {"at 1 key", 1, "key needs a key name"},
      {"at 1 key a b", 1, "unexpected 'b'"},
      {"\n# fine\nat x key a", 3, "bad time 'x'"},
      {"at -1 key a", 1, "bad time"},
      {"at 1e3 key a", 1, "bad time"},
      {"at 1.2.3 key a", 1, "bad time"},
      {"at . key a", 1, "bad time"},
      {"at 2000000000 key a", 1, "bad time"},
      {"at 2 key a\nat 1.5 key b", 2, "before"},
      {"at 2 key a\nuntil 1", 2, "before"},
      {"until 5\nat 6 key a", 2, "at after until"},
      {"until 5\nuntil 6", 2, "twice"},
      {"until 5 6", 1, "unexpected '6'"},
      {"start 2023-02-29 00:00:00", 1, "bad start"},
      {"start 2024-13-01 00:00:00", 1, "bad start"},
      {"start 2024-04-31 00:00:00", 1, "bad start"},
      {"start 2024-01-01 24:00:00", 1, "bad start"},
      {"start 2024-01-01 00:60:00", 1, "bad start"},
      {"start 2024-1-01 00:00:00", 1, "bad start"},
      {"start 2024-01-01", 1, "bad start"},
      {"start 2024-01-01 00:00:00\nstart 2024-01-01 00:00:00", 2, "twice"},
      {"rate 0", 1, "bad rate"},
      {"rate 1.5", 1, "bad rate"},
      {"rate -5", 1, "bad rate"},
      {"rate 1000000001", 1, "bad rate"},
      {"rate 99999999999999999999", 1, "bad rate"},
      {"rate 10 20", 1, "unexpected"},
      {"rate 10\nrate 10", 2, "twice"},
      {"jump 5", 1, "unknown command 'jump'"},
      {"at 1 press a", 1, "unknown action 'press'"},
      {"at 1", 1, "unknown action"},
      {"at 1 shot x.jpg", 1, "must end in .png or .pgm"},
      {"at 1 shot", 1, "shot needs a file name"},
      {"at 1 type", 1, "type needs text"},
      {"at 1 type caf\xc3\xa9", 1, "cannot type"},
      {"\nat 1 shot tab\there.png", 2, "control character of code 9"},
      {"at 1 shot a\x1b[2J.png", 1, "control character of code 27"},
      {"at 1 shot del\x7f.pgm", 1, "control character of code 127"},
  };
  for (const Case& c : cases) {
    ScriptError error;
    EXPECT_FALSE(parseScript(c.script, error).has_value()) << c.script;
    EXPECT_EQ(error.line, c.line) << c.script;
    EXPECT_NE(error.reason.find(c.reason), std::string::npos) << c.script << " -> " << error.reason;
  }
  ScriptError error;
  // The length is given explicitly, less the literal's own closing NUL: taken as a C string the
  // script would end at "shot a", and the control character would never be seen.
  constexpr char withNul[] = "at 0 key a\nat 1 shot a\0b.png";
  EXPECT_FALSE(parseScript(std::string_view(withNul, sizeof withNul - 1), error).has_value());
  EXPECT_EQ(error.line, 2);
  EXPECT_NE(error.reason.find("control character of code 0"), std::string::npos) << error.reason;
}

TEST(TraceWriter, EscapesTextIntoValidJson) {
  // Each byte is taken as a code point of its own, not as UTF-8: the single byte e9 comes out as
  // the two bytes c3 a9. DEL is escaped too, though JSON would allow it bare.
  struct Case {
    const char* text;
    const char* json;
  } cases[] = {{"plain", "\"plain\""},        {"a\"b", "\"a\\\"b\""},     {"back\\slash", "\"back\\\\slash\""},
               {"\n\t\r", "\"\\n\\t\\r\""},   {"\x01\x1f\x7f", "\"\\u0001\\u001f\\u007f\""},
               {"\xe9", "\"\xc3\xa9\""},      {"", "\"\""}};
  for (const Case& c : cases) EXPECT_EQ(jsonString(c.text), c.json) << c.text;
  EXPECT_EQ(jsonString(std::string_view("a\0b", 3)), "\"a\\u0000b\"");
}

TEST(TraceWriter, WritesEachRecordInItsShape) {
  std::ostringstream out;
  TraceWriter trace(out);
  trace.mode(0.000001, 12);
  trace.print(0.5, 3, 34, 15, "KELMOTT SOFTWARE", true);
  trace.tone(1.25, 500, 0.5f);
  trace.key(2, "F2");
  // Times are written with six decimals and rounded, not cut: 3.1234567 becomes 3.123457.
  trace.fileWrite(3.1234567, "DIDAD.SPD", 6);
  trace.fileWriteFailed(3.5, "DIDAD.SPD", "No space left on device");
  trace.end(4, "until");
  EXPECT_EQ(out.str(),
            "{\"t\":0.000001,\"op\":\"mode\",\"mode\":12}\n"
            "{\"t\":0.500000,\"op\":\"print\",\"row\":3,\"col\":34,\"colour\":15,"
            "\"text\":\"KELMOTT SOFTWARE\",\"newline\":true}\n"
            "{\"t\":1.250000,\"op\":\"tone\",\"hz\":500,\"ticks\":0.5}\n"
            "{\"t\":2.000000,\"op\":\"key\",\"key\":\"F2\"}\n"
            "{\"t\":3.123457,\"op\":\"file\",\"action\":\"write\",\"name\":\"DIDAD.SPD\",\"bytes\":6}\n"
            "{\"t\":3.500000,\"op\":\"file\",\"action\":\"failed\",\"name\":\"DIDAD.SPD\","
            "\"reason\":\"No space left on device\"}\n"
            "{\"t\":4.000000,\"op\":\"end\",\"reason\":\"until\"}\n");
}

// The trace gives the ticks as the program asked for them, at any rate.
TEST(TraceWriter, GivesTonesTheirTicksAsWritten) {
  struct Case {
    Steps rate;
    float hz, ticks;
    const char* record;
  } cases[] = {{defaultStepsPerSecond, 500, 0.5f, "\"hz\":500,\"ticks\":0.5}"},
               {defaultStepsPerSecond, 440.5f, 1, "\"hz\":440.5,\"ticks\":1}"},
               {defaultStepsPerSecond, 1000, 0.1f, "\"hz\":1000,\"ticks\":0.1}"},
               {defaultStepsPerSecond, 37, 18.2f, "\"hz\":37,\"ticks\":18.2}"},
               {10'000, 800, 2.25f, "\"hz\":800,\"ticks\":2.25}"},
               {10'000, 800, 0.1f, "\"hz\":800,\"ticks\":0.1}"},
               {1000, 800, 0.33f, "\"hz\":800,\"ticks\":0.33}"}};
  for (const Case& c : cases) {
    std::ostringstream out;
    TraceWriter trace(out);
    TracingHost host({}, &trace);
    // The tone goes through Platform at the row's rate instead of straight to the writer, so ticks
    // worked back from a length in whole steps would show up as another number, most of all at the
    // low rates.
    Platform pf(host, c.rate);
    pf.tone(c.hz, c.ticks);
    std::string text = out.str();
    EXPECT_NE(text.find("\"op\":\"tone\""), std::string::npos);
    // The expected part runs up to the closing brace, so 0.1 does not match a longer
    // 0.10000000149.
    EXPECT_NE(text.find(c.record), std::string::npos) << c.ticks << " at " << c.rate << ": " << text;
  }
}

TEST(Replay, TracesTheTitleScreenAndTheEscapeThatEndsIt) {
  TempDir dir;
  Outcome run = replay(dir, "at 1 key Esc\n");
  EXPECT_EQ(run.status, exitOk) << run.messages;
  // An assertion that stops the test, since the checks below read the first record and the last
  // two.
  ASSERT_GE(run.trace.size(), 4u);
  EXPECT_EQ(run.trace.front(), "{\"t\":0.000001,\"op\":\"mode\",\"mode\":12}");
  auto has = [&](const std::string& part) {
    return std::any_of(run.trace.begin(), run.trace.end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
  };
  EXPECT_TRUE(has("\"op\":\"print\",\"row\":3,\"col\":34,\"colour\":15,\"text\":\"KELMOTT SOFTWARE\",\"newline\":true}"));
  EXPECT_TRUE(has("\"op\":\"print\",\"row\":5,\"col\":37,\"colour\":15,\"text\":\"LUMENWATCH\",\"newline\":true}"));
  EXPECT_TRUE(has("\"op\":\"print\",\"row\":15,\"col\":36,\"colour\":10,\"text\":\" 1-VIEWPORT\",\"newline\":true}"));
  // The key is the record just before the end: once Esc is pressed the program prints and sounds
  // nothing more. The reason "program" tells this end from one that the script's until brings
  // about.
  EXPECT_EQ(run.trace[run.trace.size() - 2], "{\"t\":1.000000,\"op\":\"key\",\"key\":\"Esc\"}");
  EXPECT_NE(run.trace.back().find("\"op\":\"end\",\"reason\":\"program\"}"), std::string::npos);
}

// The key records of a trace, in order.
std::vector<std::string> tracedKeys(const std::vector<std::string>& trace) {
  std::vector<std::string> keys;
  const std::string mark = "\"op\":\"key\",\"key\":\"";
  for (const std::string& line : trace) {
    std::size_t at = line.find(mark);
    // The name lies between the mark and the last quote of the line: for a record ending in
    // "key":"F2"} that leaves the two characters F2. A name stays escaped as the trace has it.
    if (at != std::string::npos) keys.push_back(line.substr(at + mark.size(), line.rfind('"') - at - mark.size()));
  }
  return keys;
}

bool traceHas(const std::vector<std::string>& trace, const std::string& part) {
  return std::any_of(trace.begin(), trace.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// The start options press the keys a person would, each when the program comes to read it, and the
// clock does the rest: the face comes up, the alarm is set and rings at its minute.
TEST(Replay, StartOptionsPressTheKeysOfAFaceAndAnAlarm) {
  // The answers "7", "30" and "AM" typed out: F2 asks for the alarm, then each answer goes in key
  // by key with an Enter behind it. The script itself has no at line, so whatever keys the trace
  // shows come from the start options.
  const std::vector<std::string> alarmKeys{"F2", "7", "Enter", "3", "0", "Enter", "A", "M", "Enter"};
  for (int face : {1, 2}) {
    TempDir dir;
    // The clock starts at 07:29:30, so 7:30 comes 30 seconds into the run, and until 50 leaves 20
    // seconds in which the alarm can ring.
    Outcome run = replay(dir, "start 2024-05-06 07:29:30\nuntil 50\n", true,
                         StartChoices{face, AlarmAnswers{"7", "30", "AM"}});
    EXPECT_EQ(run.status, exitOk) << run.messages;
    std::vector<std::string> keys{std::to_string(face)};
    keys.insert(keys.end(), alarmKeys.begin(), alarmKeys.end());
    EXPECT_EQ(tracedKeys(run.trace), keys) << "face " << face;
    EXPECT_TRUE(traceHas(run.trace, "\"text\":\"7:30 AM\"")) << "face " << face;
    EXPECT_TRUE(traceHas(run.trace, "\"op\":\"tone\",\"hz\":500")) << "the alarm did not ring, face " << face;
    // This is what BASIC's INPUT prints for an answer it cannot take; its absence shows that each
    // answer met the question it was meant for.
    EXPECT_FALSE(traceHas(run.trace, "Redo from start"));
  }
  // A face alone: one key, and the face's set-up follows it.
  TempDir dir;
  Outcome run = replay(dir, "until 3\n", true, StartChoices{2, std::nullopt});
  EXPECT_EQ(tracedKeys(run.trace), std::vector<std::string>{"2"});
  EXPECT_TRUE(traceHas(run.trace, "\"text\":\"F1-KEY ASSIGNMENTS\""));
}

TEST(Replay, EndsAtUntilWithNothingAfterTheEnd) {
  TempDir dir;
  Outcome run = replay(dir, "until 2.5\n");
  EXPECT_EQ(run.status, exitOk) << run.messages;
  ASSERT_FALSE(run.trace.empty());
  // rfind with position 0 looks only at the start of the line, so this asks whether the record
  // begins with time 2.5, whatever decimals follow.
  EXPECT_EQ(run.trace.back().rfind("{\"t\":2.5", 0), 0u) << run.trace.back();
  EXPECT_NE(run.trace.back().find("\"op\":\"end\",\"reason\":\"until\"}"), std::string::npos);
}

// The windowed face draws stars from the generator, reads the clock and takes F-keys: all of it
// must come out the same on every run.
TEST(Replay, TheSameScriptGivesTheSameBytes) {
  const std::string script =
      "start 2024-02-29 23:59:58\n"
      "at 0.5 key 1\n"
      "at 1.5 key F5\n"
      "at 2.5 shot @/face.png\n"
      "at 2.5 shot @/face.pgm\n"
      "until 3\n";
  // A directory for each run, so the second cannot pick up files the first one left. The traces
  // can only be equal as long as no path of a shot gets into them.
  TempDir first, second;
  Outcome a = replay(first, script), b = replay(second, script);
  ASSERT_EQ(a.status, exitOk) << a.messages;
  ASSERT_EQ(b.status, exitOk) << b.messages;
  // Two runs that both did nothing would be equal as well; a trace of some length rules that out,
  // as the check for empty files does below.
  EXPECT_GT(a.trace.size(), 20u);
  EXPECT_EQ(a.trace, b.trace);
  for (const char* name : {"face.png", "face.pgm"}) {
    std::string bytes = readAll(first.file(name));
    EXPECT_FALSE(bytes.empty()) << name;
    EXPECT_EQ(bytes, readAll(second.file(name))) << name;
  }
}

// Three bytes a pixel, red, green, blue, row after row without padding. A width of 0 means that
// the file could not be decoded.
struct Rgb {
  std::vector<png_byte> bytes;
  png_uint_32 width = 0, height = 0;
};

Rgb decodePng(const std::string& path) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  Rgb rgb;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return rgb;
  // Set between the two calls: the first fills in the format of the file, the second converts to
  // the one found here, and PNG_IMAGE_SIZE depends on it.
  image.format = PNG_FORMAT_RGB;
  rgb.bytes.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.bytes.data(), 0, nullptr)) return {};
  rgb.width = image.width;
  rgb.height = image.height;
  return rgb;
}

// The PGM holds palette indices, the PNG their colours: both must show the same screen.
TEST(Replay, PngAndPgmShowTheSameScreenAtItsResolution) {
  TempDir dir;
  Outcome run = replay(dir, "at 0.5 shot @/title.png\nat 0.5 shot @/title.pgm\nuntil 1\n", false);
  ASSERT_EQ(run.status, exitOk) << run.messages;
  std::string pgm = readAll(dir.file("title.pgm"));
  const std::string header = "P5\n640 480\n255\n";
  // The header is 15 bytes and the screen 307200, one byte a pixel, so the file is exactly 307215
  // bytes. This must hold before index() may reach into it.
  ASSERT_EQ(pgm.size(), header.size() + 640u * 480u);
  ASSERT_EQ(pgm.substr(0, header.size()), header);
  // Row by row from the top: the pixel (210, 195) lies 195 * 640 + 210 = 125010 bytes behind the
  // header.
  auto index = [&](int x, int y) { return std::uint8_t(pgm[header.size() + std::size_t(y) * 640 + std::size_t(x)]); };
  EXPECT_EQ(index(210, 195), 12);  // the inner box
  EXPECT_EQ(index(207, 192), 13);  // the outer box
  EXPECT_EQ(index(0, 0), 0);

  Rgb png = decodePng(dir.file("title.png"));
  // Stops a failed decode here, before the loop below would index an empty vector.
  ASSERT_EQ(png.width, 640u);
  ASSERT_EQ(png.height, 480u);
  // A second machine that runs no program and writes no trace: it is only put into mode 12 to ask
  // for the colours that the PNG must show for each index.
  TracingHost host({}, nullptr);
  Platform palette(host);
  palette.setScreenMode(12);
  int mismatches = 0;
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) {
      std::uint32_t want = palette.palette()[index(x, y)];
      const png_byte* got = &png.bytes[(std::size_t(y) * 640 + std::size_t(x)) * 3];
      // Packed as red, green, blue from the high byte down, to compare with a palette entry in one
      // go. Differences are counted, so a wrong colour gives one failure and not thousands.
      std::uint32_t have = std::uint32_t(got[0]) << 16 | std::uint32_t(got[1]) << 8 | got[2];
      mismatches += have != want;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

// More keys than the key buffer holds arrive in turn, none lost, each traced when pressed: from one
// line, or from several at one time with a shot between them.
TEST(Replay, TypedTextLongerThanTheKeyBufferArrivesWhole) {
  const std::string text = "abcdefghijklmnopqrstuvwxyz0123456789";
  // Both scripts press the same 36 keys at the same time. The second splits them into 16, 1, 1 and
  // 18 around a shot, so the order has to hold from one action to the next and not just within a
  // line.
  const std::string scripts[] = {
      "at 0.5 type " + text + "\nuntil 1\n",
      "at 0.5 type abcdefghijklmnop\nat 0.5 key q\nat 0.5 key r\nat 0.5 shot @/mid.png\n"
      "at 0.5 type stuvwxyz0123456789\nuntil 1\n",
  };
  for (const std::string& script : scripts) {
    TempDir dir;
    Outcome run = replay(dir, script);
    ASSERT_EQ(run.status, exitOk) << run.messages;
    std::string pressed;
    std::vector<std::string> keyLines;
    for (const std::string& line : run.trace) {
      std::size_t at = line.find("\"op\":\"key\",\"key\":\"");
      if (at == std::string::npos) continue;
      // 18 is the length of the part searched for, so this is the first character of the key's
      // name, which is the whole name for these letters and digits.
      pressed += line[at + 18];
      keyLines.push_back(line);
    }
    EXPECT_EQ(pressed, text) << script;
    ASSERT_EQ(keyLines.size(), text.size()) << script;
    // As many keys as the buffer holds go in at once, at 0.5 exactly. The last key must have a
    // later time, which proves that it waited until the program had read some.
    EXPECT_EQ(keyLines[keyBufferSize - 1].rfind("{\"t\":0.500000,", 0), 0u) << script;
    EXPECT_NE(keyLines.back().rfind("{\"t\":0.500000,", 0), 0u) << keyLines.back();
  }
}

// Keys waiting for room in the buffer are a wait like any other: the clock jumps over it. Letters
// the title does not take, late, at the fastest rate: stepping through it would take for ever.
TEST(Replay, KeysWaitingForRoomJumpLikeAnyWait) {
  TempDir dir;
  const std::string text = "abcdefghijklmnopqrstuvwxyzABCDEF";
  // 10000000 seconds at 1000000000 steps each are 10^16 steps. The end is left to the default, ten
  // seconds after the at, which is time enough for the 32 keys to get in.
  Outcome run = replay(dir, "rate 1000000000\nat 10000000 type " + text + "\n");
  ASSERT_EQ(run.status, exitOk) << run.messages;
  std::size_t keys = std::count_if(run.trace.begin(), run.trace.end(), [](const std::string& line) {
    return line.find("\"op\":\"key\"") != std::string::npos;
  });
  EXPECT_EQ(keys, text.size());
}

TEST(Replay, KeepsTheProgramFilesInItsDirectoryAndTracesTheirWrites) {
  TempDir dir;
  Outcome run = replay(dir, "at 0.5 key 1\nat 1 key F3\nat 2 key 4\nuntil 3\n");
  ASSERT_EQ(run.status, exitOk) << run.messages;
  // The size on disk and the byte count in the trace are checked apart: both must say 6, so
  // neither a record without a file nor a file without a record gets by.
  EXPECT_EQ(readAll(dir.file("DIDAD.SPD")).size(), 6u);
  bool traced = std::any_of(run.trace.begin(), run.trace.end(), [](const std::string& line) {
    return line.find("\"op\":\"file\",\"action\":\"write\",\"name\":\"DIDAD.SPD\",\"bytes\":6}") != std::string::npos;
  });
  EXPECT_TRUE(traced);
}

// A file the program cannot save fails the run, once its outputs are in place: the program says
// why, once, and the trace records it.
TEST(Replay, AFailedSaveIsTracedAndFailsTheRun) {
  TempDir dir;
  // A directory under the file's name makes the save fail with "Is a directory" for any user,
  // where a missing permission would not stop root.
  fs::create_directory(dir.path / "DIDAD.SPD");
  ::testing::internal::CaptureStderr();
  Outcome run = replay(dir, "at 0.5 key 1\nat 1 key F3\nat 2 key 4\nat 2.5 shot @/face.png\nuntil 3\n");
  // The complaint about the save goes to the process's standard error and not to the stream handed
  // to runReplay, so it is captured around the run. The comparison is with the whole text: a
  // second message would fail it.
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(run.status, exitOutputFailed) << run.messages;
  EXPECT_EQ(err, "lumenwatch: could not save the graphic speed in DIDAD.SPD: Is a directory\n");
  EXPECT_EQ(std::count_if(run.trace.begin(), run.trace.end(), [](const std::string& line) {
              return line.find("\"op\":\"file\",\"action\":\"failed\",\"name\":\"DIDAD.SPD\",\"reason\":\"Is a directory\"}") !=
                     std::string::npos;
            }),
            1);
  ASSERT_FALSE(run.trace.empty());
  // The failed save did not cut the run short: it went on to its until, and the shot taken after
  // the failure is kept.
  EXPECT_NE(run.trace.back().find("\"op\":\"end\",\"reason\":\"until\""), std::string::npos);
  EXPECT_TRUE(fs::exists(dir.path / "face.png"));
}

// An output that cannot be written fails the run, names the path, and leaves no output at all:
// not the trace, not the shots taken before, not a temporary.
TEST(Replay, AnUnwritableOutputFailsAndLeavesNothingBehind) {
  // In each case a first shot succeeds before or beside the output that fails, so there is
  // something that must be taken away again. named is the path the message has to give.
  struct Case {
    const char* what;
    std::string script, tracePath, named;
  };
  TempDir dir;
  std::string missing = dir.file("missing/out.png");
  const Case cases[] = {
      {"shot in a missing directory", "at 0.5 shot @/first.png\nat 0.6 shot " + missing + "\n",
       dir.file("trace.json"), missing},
      {"trace in a missing directory", "at 0.5 shot @/first.png\n", dir.file("missing/trace.json"),
       dir.file("missing/trace.json")},
      {"trace over a directory", "at 0.5 shot @/first.png\n", dir.path.string(), dir.path.string()},
  };
  // The cases share one directory. Each has to leave it empty, and so the next starts from an
  // empty one as well.
  for (const Case& c : cases) {
    const std::string text = inDir(dir, c.script);
    ReplayOptions options;
    options.directory = dir.path.string();
    options.tracePath = c.tracePath;
    std::ostringstream err;
    EXPECT_EQ(runReplay(parsed(text + "until 1\n"), options, err), exitOutputFailed) << c.what;
    EXPECT_NE(err.str().find("cannot write " + c.named + ": "), std::string::npos) << c.what << ": " << err.str();
    EXPECT_EQ(dir.names(), std::vector<std::string>{}) << c.what;
  }
}

// Outputs go in place all together or not at all: a trace that cannot be written keeps the shots out.
TEST(Replay, ATraceThatCannotBeWrittenCommitsNoShot) {
  // On Linux /dev/full opens like any file and refuses each write with "No space left on device".
  // The trace thus fails while it is written and not when it is opened, a later point than in the
  // cases above.
  if (access("/dev/full", W_OK) != 0) GTEST_SKIP() << "no /dev/full here";
  TempDir dir;
  ReplayOptions options;
  options.directory = dir.path.string();
  options.tracePath = "/dev/full";
  std::ostringstream err;
  EXPECT_EQ(runReplay(parsed(inDir(dir, "at 0.5 shot @/a.png\nat 0.6 shot @/b.pgm\nuntil 1\n")), options, err),
            exitOutputFailed);
  EXPECT_NE(err.str().find("cannot write /dev/full: No space left on device"), std::string::npos) << err.str();
  EXPECT_EQ(dir.names(), std::vector<std::string>{});
}

// A shot the run never reached (the program ended first) fails the run: no output pretends it is whole.
TEST(Replay, AShotAfterTheProgramEndedFailsWithAWarning) {
  TempDir dir;
  // Esc at 1 ends the program, so the shot at 2 has no screen to show. The early one was taken in
  // time, yet it is not kept either.
  std::string script = inDir(dir, "at 0.5 shot @/early.png\nat 1 key Esc\nat 2 shot @/late.png\n");
  ReplayOptions options;
  options.directory = dir.path.string();
  options.tracePath = dir.file("trace.json");
  std::ostringstream err;
  EXPECT_EQ(runReplay(parsed(script), options, err), exitOutputFailed);
  EXPECT_NE(err.str().find("warning: no shot " + dir.file("late.png") + " at 2 s: the program ended at 1"),
            std::string::npos)
      << err.str();
  EXPECT_EQ(dir.names(), std::vector<std::string>{});
}

// At time 0 the program has not yet set its mode: the shot shows the machine's black start screen.
TEST(Replay, AShotBeforeTheFirstModeIsABlackScreen) {
  TempDir dir;
  ReplayOptions options;
  options.directory = dir.path.string();
  std::ostringstream err;
  EXPECT_EQ(runReplay(parsed(inDir(dir, "at 0 shot @/early.pgm\nuntil 1\n")), options, err), 0) << err.str();
  // Each pixel is index 0, at the same 640 by 480 as the title screen. The comparison is with the
  // whole file, header included, so its size is checked too.
  EXPECT_EQ(readAll(dir.file("early.pgm")), "P5\n640 480\n255\n" + std::string(640 * 480, '\0'));
}

}  // namespace
}  // namespace lw
