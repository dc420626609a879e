// The programs in windows of their own on a desktop, as a user meets them: closed
// with the window's close button or Ctrl-C, and the calculator stepping aside for
// the programs it starts, whose windows open in its place.
#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/x_screen.hpp"
#include "tests/support/patience.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/scratch_directory.hpp"

namespace e2e {
namespace {

using test_support::Eventually;
using test_support::kWelcomeKey;
using test_support::ReadAll;
using test_support::RunHeadless;
using test_support::ScratchDirectory;
using test_support::SnapshotsOf;

// The program's exit status, once it has ended and written it; "" on time-out.
std::string WaitForStatus(const ScratchDirectory& dir) {
  std::string status;
  Eventually([&] { return !(status = ReadAll(dir.File("status"))).empty(); });
  return status;
}

TEST(ProgramsInWindows, ClosingTheWindowOrCtrlCEndsTheProgramWithStatus130) {
  if (!XScreen::Available()) GTEST_SKIP() << "Xvfb, xterm, xdotool or ImageMagick is not installed";
  for (const char* how : {"the close button", "Ctrl-C"}) {
    ScratchDirectory dir;
    XScreen x;
    ASSERT_TRUE(x.Running());
    x.Start(dir.path(), "sh -c '" + InWindow("chart") + "; echo $? > status'");
    const std::string window = x.WaitForWindow("chart");
    ASSERT_NE(window, "") << how;
    if (std::string(how) == "Ctrl-C") {
      x.Keys(window, {"ctrl+c"});
    } else {
      x.Close(window);
    }
    EXPECT_EQ(WaitForStatus(dir), "130\n") << how;
  }
}

TEST(ProgramsInWindows, TheHelpOpensInTheCalculatorsPlaceWhileTheCalculatorStepsAside) {
  if (!XScreen::Available()) GTEST_SKIP() << "Xvfb, xterm, xdotool or ImageMagick is not installed";
  ScratchDirectory dir;
  const auto page = SnapshotsOf(RunHeadless(dir.path(), "hygromap", "<Snap>" + kWelcomeKey, {{"HYG_SCREEN_ATTRS", "1"}}), "hyglogo");
  ASSERT_FALSE(page.empty());
  XScreen x;
  ASSERT_TRUE(x.Running());
  x.Start(dir.path(), InWindow("hygromap"));
  const std::string welcome = x.WaitForWindow("hyglogo");
  ASSERT_NE(welcome, "");
  EXPECT_EQ(x.VisibleWindow("hygromap"), "") << "the calculator shows before its welcome page has gone";
  // A key typed while the page is still being drawn is not the one it waits for.
  ASSERT_TRUE(x.WaitForPicture(welcome, TextScreenPicture(page[0]))) << "the welcome page";
  x.Keys(welcome, {"space"});
  const std::string calculator = x.WaitForWindow("hygromap");
  ASSERT_NE(calculator, "");
  // The user moves the calculator and makes it larger; the help follows.
  x.Place(calculator, 40, 30, 900, 700);
  const std::string place = x.Geometry(calculator);
  x.Keys(calculator, {"h", "Return"});
  const std::string help = x.WaitForWindow("hyghelp");
  ASSERT_NE(help, "");
  EXPECT_EQ(x.Geometry(help), place);
  EXPECT_EQ(x.VisibleWindow("hygromap"), "") << "two programs show at once";
  x.Keys(help, {"Escape"});
  EXPECT_EQ(x.WaitForWindow("hygromap"), calculator);
  EXPECT_EQ(x.VisibleWindow("hyghelp"), "");
}

}  // namespace
}  // namespace e2e
