#include "platform/shell.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/keyboard.hpp"
#include "platform/pc.hpp"
#include "platform/textfile.hpp"

namespace platform {
namespace {

// Each test runs in a directory of its own.
class InScratchDirectory : public testing::Test {
 protected:
  void SetUp() override {
    old_ = std::filesystem::current_path();
    dir_ = std::filesystem::path(testing::TempDir()) /
           ("shell-" + std::to_string(getpid()) + "-" + testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    std::filesystem::current_path(old_);
    std::filesystem::remove_all(dir_);
  }
  static void Put(const std::string& name, const std::string& bytes) { std::ofstream(name, std::ios::binary) << bytes; }
  static std::string Get(const std::string& name) {
    std::string content;
    ReadFile(name, content);
    return content;
  }

  std::filesystem::path old_, dir_;
};

using DosCopy = InScratchDirectory;

TEST_F(DosCopy, JoinsSourcesUpToTheirEndMarksAndEndsWithOne) {
  Put("HYGROMAP.RPT", "one\r\n\x1a");
  Put("HYGtmp.1", "two\r\n\x1aignored");
  ASSERT_TRUE(DosTextCopy({"hygromap.rpt", "HYGtmp.1"}, "hygromap.rpt"));
  EXPECT_EQ(Get("HYGROMAP.RPT"), "one\r\ntwo\r\n\x1a");
  EXPECT_FALSE(std::filesystem::exists("hygromap.rpt"));  // the existing name is kept, as on DOS
}

TEST_F(DosCopy, MissingFirstSourceGivesTheSecondAlone) {
  Put("HYGtmp.1", "entry\r\n");
  ASSERT_TRUE(DosTextCopy({"hygromap.rpt", "HYGtmp.1"}, "hygromap.rpt"));
  EXPECT_EQ(Get("hygromap.rpt"), "entry\r\n\x1a");
}

TEST_F(DosCopy, NoSourceLeavesTheDestinationAlone) {
  Put("dest", "kept");
  EXPECT_FALSE(DosTextCopy({"a", "b"}, "dest"));
  EXPECT_EQ(Get("dest"), "kept");
}

TEST_F(DosCopy, AFailedReplacementLeavesTheDestinationAndNoStrayFile) {
  std::filesystem::create_directory("dest");  // a directory cannot be replaced by the copy
  Put("dest/kept", "x");
  Put("src", "more");
  EXPECT_FALSE(DosTextCopy({"src"}, "dest"));
  EXPECT_EQ(Get("dest/kept"), "x");
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(".")) entries += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(entries, 1) << "only src is left";
}

using ShellRunner = InScratchDirectory;

TEST_F(ShellRunner, LogsCommandLinesAndRunsCopyAndDel) {
  setenv("HYG_SHELL_LOG", "shell.log", 1);
  ScriptedKeys keys;
  Pc pc("test", keys);
  Put("HYGtmp.1", "x");
  EXPECT_EQ(pc.Shell("copy hygromap.rpt+HYGtmp.1 hygromap.rpt"), 0);
  EXPECT_EQ(pc.Shell("del HYGtmp.1"), 0);
  EXPECT_NE(pc.Shell("no-such-program-anywhere /s"), 0);
  unsetenv("HYG_SHELL_LOG");
  EXPECT_FALSE(std::filesystem::exists("HYGtmp.1"));
  EXPECT_EQ(Get("hygromap.rpt"), "x\x1a");
  EXPECT_EQ(Get("shell.log"), "copy hygromap.rpt+HYGtmp.1 hygromap.rpt\ndel HYGtmp.1\nno-such-program-anywhere /s\n");
}

TEST_F(ShellRunner, FindsProgramsOnThePathWithoutRegardToCase) {
  ScriptedKeys keys;
  Pc pc("test", keys);
  EXPECT_EQ(pc.Shell("TRUE"), 0);
  EXPECT_EQ(pc.Shell("False"), 1);
}

TEST_F(ShellRunner, ListShowsTheFileInTheViewerUntilQ) {
  Put("HYGROMAP.RPT", "32.000 \xF8""F\r\n\x1a");
  ScriptedKeys keys("q");
  Pc pc("test", keys);
  EXPECT_EQ(pc.Shell("List HYGROMAP.RPT"), 0);
  EXPECT_TRUE(keys.empty());
}

}  // namespace
}  // namespace platform
