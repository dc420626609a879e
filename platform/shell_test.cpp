#include "platform/shell.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "platform/keyboard.hpp"
#include "platform/pc.hpp"
#include "tests/support/scratch_directory.hpp"

namespace platform {
namespace {

using test_support::ReadAll;
using test_support::WriteAll;

// Each test runs in a scratch directory of its own.
using DosCopy = test_support::InScratchDirectory;

TEST_F(DosCopy, JoinsSourcesUpToTheirEndMarksAndEndsWithOne) {
  WriteAll("HYGROMAP.RPT", "one\r\n\x1a");
  WriteAll("HYGtmp.1", "two\r\n\x1aignored");
  ASSERT_TRUE(DosTextCopy({"hygromap.rpt", "HYGtmp.1"}, "hygromap.rpt"));
  EXPECT_EQ(ReadAll("HYGROMAP.RPT"), "one\r\ntwo\r\n\x1a");
  EXPECT_FALSE(std::filesystem::exists("hygromap.rpt"));  // the existing name is kept, as on DOS
}

TEST_F(DosCopy, MissingFirstSourceGivesTheSecondAlone) {
  WriteAll("HYGtmp.1", "entry\r\n");
  ASSERT_TRUE(DosTextCopy({"hygromap.rpt", "HYGtmp.1"}, "hygromap.rpt"));
  EXPECT_EQ(ReadAll("hygromap.rpt"), "entry\r\n\x1a");
}

TEST_F(DosCopy, NoSourceLeavesTheDestinationAlone) {
  WriteAll("dest", "kept");
  EXPECT_FALSE(DosTextCopy({"a", "b"}, "dest"));
  EXPECT_EQ(ReadAll("dest"), "kept");
}

TEST_F(DosCopy, AFailedReplacementLeavesTheDestinationAndNoStrayFile) {
  std::filesystem::create_directory("dest");  // a directory cannot be replaced by the copy
  WriteAll("dest/kept", "x");
  WriteAll("src", "more");
  EXPECT_FALSE(DosTextCopy({"src"}, "dest"));
  EXPECT_EQ(ReadAll("dest/kept"), "x");
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(".")) entries += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(entries, 1) << "only src is left";
}

using ShellRunner = test_support::InScratchDirectory;

TEST_F(ShellRunner, LogsCommandLinesAndRunsCopyAndDel) {
  setenv("HYG_SHELL_LOG", "shell.log", 1);
  ScriptedKeys keys;
  Pc pc("test", keys);
  WriteAll("HYGtmp.1", "x");
  EXPECT_EQ(pc.Shell("copy hygromap.rpt+HYGtmp.1 hygromap.rpt"), 0);
  EXPECT_EQ(pc.Shell("del HYGtmp.1"), 0);
  EXPECT_NE(pc.Shell("no-such-program-anywhere /s"), 0);
  unsetenv("HYG_SHELL_LOG");
  EXPECT_FALSE(std::filesystem::exists("HYGtmp.1"));
  EXPECT_EQ(ReadAll("hygromap.rpt"), "x\x1a");
  EXPECT_EQ(ReadAll("shell.log"), "copy hygromap.rpt+HYGtmp.1 hygromap.rpt\ndel HYGtmp.1\nno-such-program-anywhere /s\n");
}

TEST_F(ShellRunner, FindsProgramsOnThePathWithoutRegardToCase) {
  ScriptedKeys keys;
  Pc pc("test", keys);
  EXPECT_EQ(pc.Shell("TRUE"), 0);
  EXPECT_EQ(pc.Shell("False"), 1);
}

TEST_F(ShellRunner, ListShowsTheFileInTheViewerUntilQ) {
  WriteAll("HYGROMAP.RPT", "32.000 \xF8""F\r\n\x1a");
  ScriptedKeys keys("q");
  Pc pc("test", keys);
  EXPECT_EQ(pc.Shell("List HYGROMAP.RPT"), 0);
  EXPECT_TRUE(keys.empty());
}

}  // namespace
}  // namespace platform
