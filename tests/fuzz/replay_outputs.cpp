// Every input of the replay corpus run as the harness runs it, each leaving all it made in a folder
// of its own: trace, pictures, DIDAD.SPD, and what it printed and exited with (outcome.txt), so
// that two builds (Linux and Windows) can be compared file by file.
// Usage: replay_outputs OUT_DIR CORPUS_DIR
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/headless/replay_script.h"
#include "tests/fuzz/bounded_script.h"

namespace {
namespace fs = std::filesystem;

std::string outcomeOf(const std::string& bytes, const std::string& dir) {
  lw::ScriptError error;
  std::optional<lw::ReplayScript> script = lw::parseScript(bytes, error);
  if (!script) return "script error at line " + std::to_string(error.line) + ": " + error.reason + "\n";
  std::ostringstream err;
  int status = lw::fuzz::runBounded(*script, dir, err);
  return err.str() + "exit status " + std::to_string(status) + "\n";
}
}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "Usage: replay_outputs OUT_DIR CORPUS_DIR\n";
    return 2;
  }
  std::vector<std::string> names;
  for (const fs::directory_entry& entry : fs::directory_iterator(argv[2])) {
    if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  for (const std::string& name : names) {
    std::ifstream in(fs::path(argv[2]) / name, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Relative to the current directory, so that both builds name the same paths.
    const std::string dir = std::string(argv[1]) + "/" + name;
    fs::create_directories(dir);
    std::ofstream(dir + "/outcome.txt", std::ios::binary) << outcomeOf(bytes, dir);
  }
  std::cout << names.size() << " inputs run\n";
  return names.empty() ? 1 : 0;
}
