// Values at the edges of what the calculator holds, as a user meets them: a huge value
// kept after leaving Run, pressures no atmosphere has, and text that must stay inside
// the screen's frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/run_program.hpp"
#include "tests/support/scratch_directory.hpp"

namespace e2e {
namespace {

using test_support::ProgramRun;
using test_support::kWelcomeKey;
using test_support::ReadAll;
using test_support::Row;
using test_support::Rows;
using test_support::RunHeadless;
using test_support::ScratchDirectory;
using test_support::SnapshotsOf;

const std::string kLeftHalf = "\u258C", kRightHalf = "\u2590";
// Run, Enter past DB to PV's neighbour LH (field 9), 3e38 there, then Q on PV: the value
// is kept, and is 7e38 kJ/kg in SI, beyond a float.
const std::string kHugeLatentHeatKept = "r\n" + std::string(8, '\n') + "3e38\nq\n";

// The frame of rows 3..22 stands: its half blocks in columns 1 and 80 and nothing after.
void ExpectFrameWhole(const std::string& snapshot) {
  for (int row = 3; row <= 22; ++row) {
    const std::string line = Row(snapshot, row);
    EXPECT_EQ(line.rfind(kLeftHalf, 0), 0u) << "row " << row << ": " << line;
    ASSERT_GE(line.size(), kRightHalf.size());
    EXPECT_EQ(line.substr(line.size() - kRightHalf.size()), kRightHalf) << "row " << row << ": " << line;
  }
}

TEST(CalculatorValues, AHugeValueKeptAfterRunIsRefusedByUnitSvAndPrtAndNeverShownInfinite) {
  ScratchDirectory dir;
  const ProgramRun run = RunHeadless(dir.path(), "hygromap",
                                     kWelcomeKey + kHugeLatentHeatKept + "<Snap>u\n<Snap> s\n<Snap> p\n<Snap> n\n<Snap>",
                                     {{"HYG_PRINTER", dir.File("printer")}});
  const auto snapshots = SnapshotsOf(run, "hygromap");
  ASSERT_EQ(snapshots.size(), 6u);  // the last when the keys run out
  EXPECT_EQ(Row(snapshots[0], 15).find(kLeftHalf + "       Latent Heat of vap.(LH)   =    %30000000000000"), 0u)
      << "the value in full after %, cut at the frame";
  EXPECT_NE(Row(snapshots[1], 20).find("[ UNIT ERROR ] LH too large to convert, Press any key to continue.."),
            std::string::npos);
  EXPECT_NE(Row(snapshots[1], 7).find("\u00B0F"), std::string::npos) << "Unit kept the English units";
  EXPECT_NE(Row(snapshots[2], 20).find("[ SAVE ERROR ] LH too large to save, Press any key to continue.."),
            std::string::npos);
  EXPECT_NE(Row(snapshots[3], 20).find("[ PRINTER ERROR ] LH too large to print, Press any key to continue.."),
            std::string::npos);
  for (const auto& snapshot : snapshots) {
    EXPECT_EQ(snapshot.find("inf"), std::string::npos) << snapshot;
    ExpectFrameWhole(snapshot);
  }
  EXPECT_EQ(ReadAll(dir.File("hygromap.rpt")), "") << "nothing saved";
  EXPECT_EQ(ReadAll(dir.File("printer")), "") << "nothing printed";
  EXPECT_EQ(Row(snapshots[4], 15), kLeftHalf + "       Latent Heat of vap.(LH)   =      1075.896    BTU/Lb dry air" +
                                       std::string(12, ' ') + kRightHalf)
      << "New leaves nothing of the long line behind";
}

TEST(CalculatorValues, APressureNoAtmosphereHasIsRefusedWithItsBounds) {
  struct Case {
    const char* keys;     // from the main screen
    const char* message;  // on row 20; empty when the pressure is taken
    const char* panel;    // the pressure line afterwards
  } const cases[] = {
      {"a\n1e35\n", "[ RANGE ERROR ] Patm 3.500 to 30.000 psi, Press any key to continue..", "=     14.696    psi"},
      {"a\n1e80\n", "[ RANGE ERROR ] Patm 3.500 to 30.000 psi, Press any key to continue..", "=     14.696    psi"},
      {"a\n3.4\n", "[ RANGE ERROR ] Patm 3.500 to 30.000 psi, Press any key to continue..", "=     14.696    psi"},
      {"a\n-14.696\n", "[ RANGE ERROR ] Patm 3.500 to 30.000 psi, Press any key to continue..", "=     14.696    psi"},
      {"a\n30\n", "", "=     30.000    psi"},
      {"a\n3.5\n", "", "=      3.500    psi"},
      {"u\na\n1e35\n", "[ RANGE ERROR ] Patm 24.138 to 206.897 kPa, Press any key to continue..", "=    101.352    kPa"},
      {"u\na\n200\n", "", "=    200.000    kPa"},
  };
  for (const Case& c : cases) {
    ScratchDirectory dir;
    const auto snapshots = SnapshotsOf(RunHeadless(dir.path(), "hygromap", kWelcomeKey + c.keys + "<Snap> <Snap>"), "hygromap");
    ASSERT_EQ(snapshots.size(), 3u) << c.keys;
    const std::string& afterReply = snapshots[0];
    const std::string& afterKey = snapshots[*c.message ? 1 : 0];
    if (*c.message) {
      EXPECT_NE(Row(afterReply, 20).find(c.message), std::string::npos) << c.keys << Row(afterReply, 20);
    }
    EXPECT_NE(Row(afterKey, 19).find(c.panel), std::string::npos) << c.keys << Row(afterKey, 19);
  }
}

// At 30 psia, Run with EN 99999999 and PS 1e80: the PS, beyond what a 32-bit value
// holds, is refused as it is typed, and the field asked for again.
TEST(CalculatorValues, ANumberBeyondTheFloatRangeIsRefusedAsItIsTyped) {
  ScratchDirectory dir;
  const auto snapshots = SnapshotsOf(
      RunHeadless(dir.path(), "hygromap", kWelcomeKey + "a\n30\n r\n\n\n\n\n\n\n99999999\n1e80\n<Snap> <Snap>q\n<Snap>"),
      "hygromap");
  ASSERT_EQ(snapshots.size(), 4u);
  EXPECT_NE(Row(snapshots[0], 20).find("[ RANGE ERROR ] -3.4E+38 to 3.4E+38, Press any key to continue.."),
            std::string::npos)
      << Row(snapshots[0], 20);
  EXPECT_EQ(Row(snapshots[1], 20), kLeftHalf + std::string(78, ' ') + kRightHalf) << "the message gone, PS asked again";
  EXPECT_EQ(Row(snapshots[2], 14).find(kLeftHalf + "       Satur.Vap.Pressure (PS)"), 0u) << Row(snapshots[2], 14);
  EXPECT_EQ(Row(snapshots[2], 14).find('%'), std::string::npos) << "no huge PS stored: " << Row(snapshots[2], 14);
}

// 254 characters typed into DB's field, the most a line takes.
TEST(CalculatorFrame, TypedTextStaysOnItsRow) {
  ScratchDirectory dir;
  const auto snapshots =
      SnapshotsOf(RunHeadless(dir.path(), "hygromap", kWelcomeKey + "r\n<Snap>" + std::string(254, 'x') + "<Snap>"),
                  "hygromap");
  ASSERT_GE(snapshots.size(), 2u);
  const auto before = Rows(snapshots[0]), typed = Rows(snapshots[1]);
  EXPECT_EQ(typed[6], kLeftHalf + "       Dry-bulb Temp.     (DB)   =  ? " + std::string(40, 'x') + kRightHalf);
  for (std::size_t row = 0; row < before.size(); ++row) {
    if (row == 6) continue;  // DB's own row
    EXPECT_EQ(typed[row], before[row]) << "row " << row + 1;
  }
}

}  // namespace
}  // namespace e2e
