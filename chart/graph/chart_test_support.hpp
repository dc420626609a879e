#pragma once
// A chart on a test PC: drawn as the chart starts, keys typed into a script, the record
// file in a scratch directory of its own.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chart/graph/drawing.hpp"
#include "chart/graph/key_loop.hpp"
#include "chart/graph/moves.hpp"
#include "chart/graph/session.hpp"
#include "platform/keyboard.hpp"
#include "platform/pc.hpp"
#include "platform/textfile.hpp"
#include "tests/support/scratch_directory.hpp"
#include "tests/support/screen_text.hpp"

namespace chart::graph {

// The characters of `count` cells from column COL of text line ROW (counted from the bottom),
// in the chart's own coordinates: COL from 0 at the left, ROW 0 the bottom line.
inline std::string ChartCells(const platform::Display& display, int COL, int ROW, int count) {
  return test_support::CellText(display, 25 - ROW, COL + 1, count);
}

class ChartTest : public test_support::InScratchDirectory {
 protected:
  ChartTest() {
    SetVariableRanges(session.GEOM);
    record.Set(engine::prop::P, engine::kAtmosphericPressure);
    DRWCHT(screen, session.GEOM, session.CURS);
  }

  void Press(std::uint8_t scan) { keys.Push(platform::ExtendedKey(scan)); }
  void Type(std::string_view text) { keys.Type(text); }
  int beeps() { return pc.display().beeps(); }
  Cursor& ChartCursor() { return session.CURS; }
  void PlaceCursor(std::int16_t x, std::int16_t y) { MoveCursor(screen, session.CURS, Position{x, y}); }
  std::string Cells(int COL, int ROW, int count) { return ChartCells(pc.display(), COL, ROW, count); }
  // The 15 cells from column 65 of text lines `top` down to `bottom`: the command box.
  std::vector<std::string> Box(int top, int bottom) {
    std::vector<std::string> lines;
    for (int line = top; line >= bottom; --line) lines.push_back(Cells(kBoxColumn, line, 15));
    return lines;
  }
  // Runs the key loop over the keys typed so far, then End.
  void Run() {
    Press(platform::scan::kEnd);
    RunKeyLoop(session);
  }
  // Runs the key loop until the keys run out inside it, to see the screen it waits on.
  void RunUntilKeysRunOut() { EXPECT_THROW(RunKeyLoop(session), platform::EndOfInput); }

  platform::ScriptedKeys keys;
  platform::Pc pc{"chart", keys};
  screen::DashPattern dashes;
  screen::Screen screen{pc.display(), pc.keyboard(), dashes};
  engine::PropertyRecord record;
  platform::TextFile CHARTOUT{"CHARTOUT.LIS"};
  ChartSession session{pc, screen, record, CHARTOUT};
};

}  // namespace chart::graph
