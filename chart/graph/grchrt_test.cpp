/*
 * Drives whole visits to the chart with scripted keys and checks what is left on the text screen,
 * in the record file and in the display's pixels. A visit ends either with End, which brings back
 * text mode and the closing note, or by running out of keys, which throws EndOfInput and leaves
 * the display as it stood at that moment. The second way is how the tests look at the banner and
 * at a freshly drawn chart.
 */
#include "chart/graph/grchrt.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "chart/graph/chart_test_support.hpp"

namespace chart::graph {
namespace {

// Each test works in a scratch directory, because GRCHRT creates CHARTOUT.LIS under a relative
// name.
class GrchrtTest : public test_support::InScratchDirectory {
 protected:
  // Runs the chart over the keys typed; the keys must end it with End.
  void RunChart(std::string_view typed) {
    keys.Type(typed);
    keys.Push(platform::ExtendedKey(platform::scan::kEnd));
    GRCHRT(pc, record, dashes);
  }
  // Screen row `row` (1-based, from the top) of the text screen, trailing blanks removed.
  std::string ScreenRow(int row) { return test_support::RowText(pc.display(), row); }

  // `keys` must stay ahead of `pc`: members are built in the order of declaration, and `pc` is
  // constructed from it.
  platform::ScriptedKeys keys;
  platform::Pc pc{"chart", keys};
  engine::PropertyRecord record;
  screen::DashPattern dashes;
};

TEST_F(GrchrtTest, BannerThenPause) {
  // With no keys typed, the wait for Enter throws at once and the banner stays on the screen.
  EXPECT_THROW(GRCHRT(pc, record, dashes), platform::EndOfInput);
  EXPECT_EQ(pc.display().mode(), platform::VideoMode::Text80x25);
  EXPECT_EQ(ScreenRow(1), std::string(53, '*'));
  EXPECT_EQ(ScreenRow(2).size(), 53u);
  EXPECT_EQ(ScreenRow(4), "* THIS PROGRAM IS A PSYCHROMETRIC CHART IN COMPUTER.*");
  EXPECT_EQ(ScreenRow(18), "* PRESS THE <End> KEY TO STOP THE PROGRAM.          *");
  EXPECT_EQ(ScreenRow(20), std::string(53, '*'));
  EXPECT_EQ(ScreenRow(21), "Pause.");
  EXPECT_EQ(ScreenRow(22), "Please press <return> to continue.");
}

// Point 3 minus itself: every known value a difference of 0.
TEST_F(GrchrtTest, SessionWritesItsRecordFileAndEnds) {
  // The pause ignores "x" and ends on Enter. P3 then defines point 3 at the cursor, D33 takes the
  // point from itself, and W writes the block.
  RunChart("x\nP3D33W");
  EXPECT_EQ(pc.display().mode(), platform::VideoMode::Text80x25);
  const std::string rule(49, '-');
  EXPECT_EQ(ScreenRow(1), rule);
  EXPECT_EQ(ScreenRow(2), "FOR A HARD-COPY OF THE RESULTS OF THIS SESSION");
  EXPECT_EQ(ScreenRow(3), "PRINT CHARTOUT.LIS");
  EXPECT_EQ(ScreenRow(4), rule);
  EXPECT_EQ(pc.display().beeps(), 0);
  const std::string zero = "  =          0.0000\r\n";
  EXPECT_EQ(test_support::ReadAll("CHARTOUT.LIS"),
            "  DIFFERENCE :  POINTS     3- 3 \r\n"
            "       1)DRY BULB T.F " + zero +
            "       2)WET BULB T.F " + zero +
            "       3)DEW POINT T.F" + zero +
            "       4)PSI @ DEW PT." + zero +
            "       5)ENTALPY BTU/#" + zero +
            "       6)ABS.HUMIDITY " + zero +
            "       7)SP. VOLUME   " + zero +
            "       8)REL. HUMIDITY" + zero +
            "             \r\n");
}

TEST_F(GrchrtTest, RecordFileIsReplacedAtTheStart) {
  {
    // The inner scope closes this file before the chart opens the same name.
    platform::TextFile old("CHARTOUT.LIS");
    old.Line("an earlier session");
  }
  RunChart("\n");
  // No W was typed, so the file is empty: the old line went when the file was opened.
  EXPECT_EQ(test_support::ReadAll("CHARTOUT.LIS"), "");
}

TEST_F(GrchrtTest, RecordFileThatCannotBeWritten) {
  // A directory of the same name makes it impossible to create the file. C and W are still typed,
  // to show that the visit carries on to End and the other closing note.
  std::filesystem::create_directory("CHARTOUT.LIS");
  keys.Type("\nCW");
  keys.Push(platform::ExtendedKey(platform::scan::kEnd));
  GRCHRT(pc, record, dashes);
  EXPECT_EQ(ScreenRow(2), "THE RESULTS OF THIS SESSION");
  EXPECT_EQ(ScreenRow(3), "COULD NOT BE WRITTEN TO FILE :CHARTOUT.LIS");
}

TEST_F(GrchrtTest, EveryVisitStartsWithoutPointsAndTheDashesCarryOn) {
  keys.Type("\n");
  EXPECT_THROW(GRCHRT(pc, record, dashes), platform::EndOfInput);  // keys out in the chart just drawn
  const std::vector<std::uint8_t> firstChart = pc.display().pixels();
  const std::int16_t gapAfterFirstChart = dashes.gap;

  // The dashed lines depend on the gap they start from, so it is set back to 0 before each visit
  // whose drawing or final gap is compared with the first.
  dashes.gap = 0;
  RunChart("\nP3");
  keys.Type("\n");
  dashes.gap = 0;
  EXPECT_THROW(GRCHRT(pc, record, dashes), platform::EndOfInput);
  EXPECT_EQ(pc.display().pixels(), firstChart);  // from the same gap, the same chart
  EXPECT_EQ(dashes.gap, gapAfterFirstChart);

  // E3 beeps because the new visit has its own empty point table; the single beep also shows that
  // none of the earlier visits sounded one.
  RunChart("\nE3");
  EXPECT_EQ(pc.display().beeps(), 1);  // point 3 of the earlier visit is not on this chart
}
}  // namespace
}  // namespace chart::graph
