// Real pixels as a user sees them: the charts as sixel images in xterm (a VT340),
// the same screens still in braille in tmux, and the programs in a window; every
// picture compared with the headless one, scaled as the presenters scale it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/e2e/x_screen.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/scratch_directory.hpp"
#include "tests/support/screen_text.hpp"
#include "tests/support/tmux_session.hpp"

namespace e2e {
namespace {

using test_support::BrailleCells;
using test_support::Program;
using test_support::ProgramRun;
using test_support::Rows;
using test_support::RunHeadless;
using test_support::ScratchDirectory;
using test_support::SnapshotsOf;
using test_support::TmuxSession;

// The keys that lead to each chart, for a key script and for xdotool.
const std::string kChartProgramScript = "2\n\n<Snap><Right><Right><Right><Up><Up><Snap>";
const std::vector<std::string> kChartProgramKeys = {"2", "Return", "Return"};
const std::vector<std::string> kChartCursorKeys = {"Right", "Right", "Right", "Up", "Up"};
const std::string kSiChartScript = "<Snap> <Snap>u\nc\n<Snap>";
const std::vector<std::string> kSiChartKeys = {"u", "Return", "c", "Return"};

Image HeadlessPicture(const ScratchDirectory& dir, const std::string& png) { return ReadImage(dir.File(png)); }

std::string InXterm(const std::string& program) {
  // A VT340 of 120x40 cells of 6x13 pixels: room for 640x480 above the last line.
  return "xterm -ti vt340 -geometry 120x40+0+0 -title sixel -e env LANG=C.UTF-8 " + Program(program);
}

// The chart program's chart started with command on a desktop, in the window
// named window (a terminal's, or its own): as first drawn, then with the cursor
// moved by keys.
void ExpectTheChartProgramsPictures(const std::string& command, const std::string& windowName, bool inATerminal) {
  ScratchDirectory dir;
  RunHeadless(dir.path(), "chart", kChartProgramScript);
  XScreen x;
  ASSERT_TRUE(x.Running());
  x.Start(dir.path(), command);
  const std::string window = x.WaitForWindow(windowName);
  ASSERT_NE(window, "");
  if (inATerminal) {
    ASSERT_TRUE(x.WaitForKeyboard("chart")) << "the menu does not wait for a choice";
  }
  x.Keys(window, kChartProgramKeys);
  EXPECT_TRUE(x.WaitForPicture(window, HeadlessPicture(dir, "chart-1.png"))) << "the chart as first drawn";
  x.Keys(window, kChartCursorKeys);
  EXPECT_TRUE(x.WaitForPicture(window, HeadlessPicture(dir, "chart-2.png"))) << "the cursor moved";
}

TEST(PixelsInXterm, TheChartProgramsChartIsShownPixelForPixelAsSixels) {
  if (!XScreen::Available()) GTEST_SKIP() << "Xvfb, xterm, xdotool or ImageMagick is not installed";
  ExpectTheChartProgramsPictures(InXterm("chart"), "sixel", true);
}

TEST(PixelsInXterm, TheSiChartIsShownPixelForPixelAsSixels) {
  if (!XScreen::Available()) GTEST_SKIP() << "Xvfb, xterm, xdotool or ImageMagick is not installed";
  ScratchDirectory dir;
  RunHeadless(dir.path(), "hygromap", kSiChartScript);
  XScreen x;
  ASSERT_TRUE(x.Running());
  x.Start(dir.path(), InXterm("hygromap"));
  const std::string window = x.WaitForWindow("sixel");
  ASSERT_NE(window, "");
  ASSERT_TRUE(x.WaitForKeyboard("hyglogo")) << "the welcome page does not wait for a key";
  x.Keys(window, {"space"});
  ASSERT_TRUE(x.WaitForKeyboard("hygromap")) << "the main screen does not wait for a key";
  x.Keys(window, kSiChartKeys);
  EXPECT_TRUE(x.WaitForPicture(window, HeadlessPicture(dir, "hygromap-2.png")));
}

TEST(PixelsInTmux, TheChartProgramsChartStaysBrailleWhereTheTerminalShowsNoImages) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  ScratchDirectory dir;
  TmuxSession terminal(dir.path(), Program("chart"));
  ASSERT_TRUE(terminal.WaitFor("ENTER CHOICE"));
  terminal.SendKeys({"2", "Enter"});
  ASSERT_TRUE(terminal.WaitFor("continue"));
  terminal.SendKeys({"Enter"});
  ASSERT_TRUE(terminal.WaitFor("TEMPERATURE F"));
  EXPECT_GT(BrailleCells(terminal.SettledScreen("chart")), 200);
}

TEST(PixelsInTmux, TheSiChartStaysBrailleWhereTheTerminalShowsNoImages) {
  if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
  ScratchDirectory dir;
  TmuxSession terminal(dir.path(), Program("hygromap"), 30);
  ASSERT_TRUE(terminal.WaitFor("maintainers"));
  terminal.SendKeys({" "});
  ASSERT_TRUE(terminal.WaitFor("[HYGROMAP]"));
  terminal.SendKeys({"u", "Enter", "c", "Enter"});
  // The menu's help line names the chart too: wait for the chart's own last line,
  // then for the chart drawn whole.
  ASSERT_TRUE(terminal.WaitFor("Press <Esc> to exit"));
  EXPECT_GT(BrailleCells(terminal.SettledScreen("hygromap")), 200);
}

TEST(PixelsInAWindow, WelcomeMainScreenAndSiChartMatchTheHeadlessScreens) {
  if (!XScreen::Available()) GTEST_SKIP() << "Xvfb, xterm, xdotool or ImageMagick is not installed";
  ScratchDirectory dir;
  const ProgramRun run = RunHeadless(dir.path(), "hygromap", kSiChartScript, {{"HYG_SCREEN_ATTRS", "1"}});
  const auto welcome = SnapshotsOf(run, "hyglogo");
  const auto calculator = SnapshotsOf(run, "hygromap");
  ASSERT_GE(welcome.size(), 1u);
  ASSERT_GE(calculator.size(), 2u);
  XScreen x;
  ASSERT_TRUE(x.Running());
  x.Start(dir.path(), InWindow("hygromap"));
  const std::string welcomeWindow = x.WaitForWindow("hyglogo");
  ASSERT_NE(welcomeWindow, "");
  EXPECT_TRUE(x.WaitForPicture(welcomeWindow, TextScreenPicture(welcome[0]))) << "the welcome page";
  x.Keys(welcomeWindow, {"space"});
  const std::string window = x.WaitForWindow("hygromap");
  ASSERT_NE(window, "");
  EXPECT_TRUE(x.WaitForPicture(window, TextScreenPicture(calculator[0]))) << "the main screen";
  x.Keys(window, kSiChartKeys);
  EXPECT_TRUE(x.WaitForPicture(window, HeadlessPicture(dir, "hygromap-2.png"))) << "the SI chart";
}

TEST(PixelsInAWindow, KeysMoveTheChartCursor) {
  if (!XScreen::Available()) GTEST_SKIP() << "Xvfb, xterm, xdotool or ImageMagick is not installed";
  ExpectTheChartProgramsPictures(InWindow("chart"), "chart", false);
}

}  // namespace
}  // namespace e2e
