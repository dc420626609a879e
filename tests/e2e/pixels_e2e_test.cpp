// Real pixels as a user sees them: the charts as sixel images in xterm (a VT340),
// the same screens still in braille in tmux, and the programs in a window; every
// picture compared with the headless one, scaled as the presenters scale it.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "platform/cp437.hpp"
#include "platform/font.hpp"
#include "platform/internal/palette.hpp"
#include "tests/e2e/x_screen.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/scratch_directory.hpp"
#include "tests/support/screen_text.hpp"
#include "tests/support/tmux_session.hpp"

namespace e2e {
namespace {

using test_support::BrailleCells;
using test_support::Characters;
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

// A text snapshot (with its attribute rows) drawn as the VGA showed it in 8x16
// glyphs; the text cursor's cell is left out of comparisons.
Image TextScreenPicture(const std::string& snapshot) {
  const std::vector<std::string> rows = Rows(snapshot);
  Image screen{640, 400, std::vector<std::uint8_t>(640 * 400 * 3), std::vector<bool>(640 * 400)};
  int cursorRow = 0, cursorCol = 0;
  std::sscanf(snapshot.substr(snapshot.find("cursor ")).c_str(), "cursor %d,%d", &cursorRow, &cursorCol);
  for (int row = 0; row < 25; ++row) {
    const std::u32string text = Characters(rows[static_cast<std::size_t>(row)]);
    const std::string& attributes = rows[static_cast<std::size_t>(25 + row)];
    for (int col = 0; col < 80; ++col) {
      const char32_t ch = col < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(col)] : U' ';
      const int attr = std::stoi(attributes.substr(static_cast<std::size_t>(col * 2), 2), nullptr, 16);
      const std::uint8_t* glyph = platform::Glyph8x16(platform::UnicodeToCp437(ch).value_or(' '));
      const bool cursor = row + 1 == cursorRow && col + 1 == cursorCol;
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) {
          const int colour = (glyph[y] & (0x80 >> x)) ? attr & 15 : (attr >> 4) & 7;
          const std::size_t i = static_cast<std::size_t>((row * 16 + y) * 640 + col * 8 + x);
          const platform::Rgb rgb = platform::kPcColours[static_cast<std::size_t>(colour)];
          screen.rgb[i * 3] = rgb.r;
          screen.rgb[i * 3 + 1] = rgb.g;
          screen.rgb[i * 3 + 2] = rgb.b;
          screen.ignored[i] = cursor;
        }
    }
  }
  return screen;
}

std::string InXterm(const std::string& program) {
  // A VT340 of 120x40 cells of 6x13 pixels: room for 640x480 above the last line.
  return "xterm -ti vt340 -geometry 120x40+0+0 -title sixel -e env LANG=C.UTF-8 " + Program(program);
}

// The chart program's chart started with command on a desktop, in the window
// named window: as first drawn, then with the cursor moved by keys.
void ExpectTheChartProgramsPictures(const std::string& command, const std::string& windowName) {
  ScratchDirectory dir;
  RunHeadless(dir.path(), "chart", kChartProgramScript);
  XScreen x;
  ASSERT_TRUE(x.Running());
  x.Start(dir.path(), command);
  const std::string window = x.WaitForWindow(windowName);
  ASSERT_NE(window, "");
  x.Keys(window, kChartProgramKeys);
  EXPECT_TRUE(x.WaitForPicture(window, HeadlessPicture(dir, "chart-1.png"))) << "the chart as first drawn";
  x.Keys(window, kChartCursorKeys);
  EXPECT_TRUE(x.WaitForPicture(window, HeadlessPicture(dir, "chart-2.png"))) << "the cursor moved";
}

TEST(PixelsInXterm, TheChartProgramsChartIsShownPixelForPixelAsSixels) {
  if (!XScreen::Available()) GTEST_SKIP() << "Xvfb, xterm, xdotool or ImageMagick is not installed";
  ExpectTheChartProgramsPictures(InXterm("chart"), "sixel");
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
  x.Keys(window, {"space"});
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
  EXPECT_GT(BrailleCells(terminal.Screen()), 200);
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
  // then for the dots that are drawn after its titles.
  ASSERT_TRUE(terminal.WaitFor("Press <Esc> to exit"));
  int braille = 0;
  for (int i = 0; i < 200 && (braille = BrailleCells(terminal.Screen())) <= 200; ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_GT(braille, 200);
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
  ExpectTheChartProgramsPictures(InWindow("chart"), "chart");
}

}  // namespace
}  // namespace e2e
