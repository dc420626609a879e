/*
 * Turns folders of key files into a sorted list of test cases, and runs one case by comparing the
 * program's snapshots with the stored screen. Listing only derives the screen's path; whether that
 * file exists is checked when the case runs, so a forgotten one fails its own test.
 */
#include "tests/support/screen_script.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <tuple>

#include "tests/support/run_program.hpp"
#include "tests/support/scratch_directory.hpp"

namespace test_support {
namespace {

namespace fs = std::filesystem;

// A test name of letters, digits and '_' from a snake_case file name.
std::string TestName(const std::string& program, const std::string& stem) {
  std::string name = program + "_" + stem;
  // For example, "calc" and "long-division" give "calc_long_division". The cast is needed because
  // isalnum is undefined for negative char values.
  std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
  return name;
}

std::string KeysOf(const std::string& path) {
  std::string keys = ReadAll(path);
  // Only one line end is taken off, so a script that must finish with Enter ends in two: "5\n\n"
  // types 5 and Enter.
  if (!keys.empty() && keys.back() == '\n') keys.pop_back();
  return keys;
}

}  // namespace

std::vector<ScreenScript> ScreenScriptsIn(const std::string& dir) {
  std::vector<ScreenScript> scripts;
  for (const auto& folder : fs::directory_iterator(dir)) {
    if (!folder.is_directory()) continue;
    const std::string program = folder.path().filename().string();
    for (const auto& file : fs::directory_iterator(folder.path())) {
      if (file.path().extension() != ".keys") continue;
      fs::path screen = file.path();
      screen.replace_extension(".screen");
      scripts.push_back({TestName(program, file.path().stem().string()), program, file.path().string(), screen.string()});
    }
  }
  // Directory iteration has no set order; sorting keeps the test list the same from run to run.
  std::sort(scripts.begin(), scripts.end(), [](const ScreenScript& a, const ScreenScript& b) {
    return std::tie(a.program, a.name) < std::tie(b.program, b.name);
  });
  return scripts;
}

void ExpectScreens(const ScreenScript& script) {
  ASSERT_TRUE(fs::is_regular_file(script.screen)) << script.screen << " is missing";
  const ScratchDirectory dir;
  const ProgramRun run =
      RunHeadless(dir.path(), {script.program, KeysOf(script.keys), {{"HYG_CLOCK", "2026-12-22T09:08:07"}}});
  std::string shown;
  for (const std::string& snapshot : run.snapshots) shown += snapshot;
  const std::vector<std::string> expected = Lines(ReadAll(script.screen));
  const std::vector<std::string> actual = Lines(shown);
  const std::size_t common = std::min(expected.size(), actual.size());
  // The lines both sides have are compared before the counts, so a missing or extra row is
  // reported where the texts first part rather than as a bare difference in length. With 25 lines
  // against 26, the first 25 are checked first.
  for (std::size_t i = 0; i < common; ++i)
    ASSERT_EQ(actual[i], expected[i]) << "line " << i + 1 << " of " << script.screen;
  ASSERT_EQ(actual.size(), expected.size()) << "lines of " << script.screen;
}

}  // namespace test_support
