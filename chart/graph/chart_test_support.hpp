#pragma once
// A chart on a test PC: drawn as the chart starts, keys typed into a script, the record
// file in a directory of its own.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "chart/graph/drawing.hpp"
#include "chart/graph/key_loop.hpp"
#include "chart/graph/moves.hpp"
#include "chart/graph/session.hpp"
#include "platform/keyboard.hpp"
#include "platform/pc.hpp"
#include "platform/textfile.hpp"

namespace chart::graph {

// The characters of `count` cells from column COL of text line ROW (counted from the bottom).
inline std::string cellText(const platform::Display& display, int COL, int ROW, int count) {
  std::string text;
  for (int c = 0; c < count; ++c) text += static_cast<char>(display.cell(25 - ROW, COL + 1 + c).ch);
  return text;
}

// Runs a test in a fresh temporary directory, the current one while it runs.
class InTemporaryDirectory : public ::testing::Test {
 protected:
  InTemporaryDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "chart-graph-XXXXXX").string();
    directory_ = mkdtemp(pattern.data());
    previous_ = std::filesystem::current_path();
    std::filesystem::current_path(directory_);
  }
  ~InTemporaryDirectory() override {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(directory_);
  }

  // The whole content of a file of the directory.
  static std::string fileText(const std::string& name) {
    std::string content;
    platform::readFile(name, content);
    return content;
  }

 private:
  std::filesystem::path directory_;
  std::filesystem::path previous_;
};

class ChartTest : public InTemporaryDirectory {
 protected:
  ChartTest() {
    setVariableRanges(session.GEOM);
    record.set(engine::prop::P, kAtmosphericPressure);
    DRWCHT(screen, session.GEOM, session.CURS);
  }

  void press(std::uint8_t scan) { keys.push(platform::extendedKey(scan)); }
  void type(std::string_view text) { keys.type(text); }
  int beeps() { return pc.display().beeps(); }
  Cursor& cursor() { return session.CURS; }
  void placeCursor(std::int16_t x, std::int16_t y) { moveCursor(screen, session.CURS, Position{x, y}); }
  std::string cells(int COL, int ROW, int count) { return cellText(pc.display(), COL, ROW, count); }
  // The 15 cells from column 65 of text lines `top` down to `bottom`: the command box.
  std::vector<std::string> box(int top, int bottom) {
    std::vector<std::string> lines;
    for (int line = top; line >= bottom; --line) lines.push_back(cells(kBoxColumn, line, 15));
    return lines;
  }
  // Runs the key loop over the keys typed so far, then End.
  void run() {
    press(screen::keys::kEnd);
    runKeyLoop(session);
  }
  // Runs the key loop until the keys run out inside it, to see the screen it waits on.
  void runUntilKeysRunOut() { EXPECT_THROW(runKeyLoop(session), platform::EndOfInput); }

  platform::ScriptedKeys keys;
  platform::Pc pc{"chart", keys};
  screen::DashPattern dashes;
  screen::Screen screen{pc.display(), pc.keyboard(), dashes};
  engine::PropertyRecord record;
  platform::TextFile CHARTOUT{"CHARTOUT.LIS"};
  ChartSession session{pc, screen, record, CHARTOUT};
};

}  // namespace chart::graph
