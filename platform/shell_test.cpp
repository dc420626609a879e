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
  static void put(const std::string& name, const std::string& bytes) { std::ofstream(name, std::ios::binary) << bytes; }
  static std::string get(const std::string& name) {
    std::string content;
    readFile(name, content);
    return content;
  }

  std::filesystem::path old_, dir_;
};

using DosCopy = InScratchDirectory;

TEST_F(DosCopy, JoinsSourcesUpToTheirEndMarksAndEndsWithOne) {
  put("HYGROMAP.RPT", "one\r\n\x1a");
  put("HYGtmp.1", "two\r\n\x1aignored");
  ASSERT_TRUE(dosTextCopy({"hygromap.rpt", "HYGtmp.1"}, "hygromap.rpt"));
  EXPECT_EQ(get("HYGROMAP.RPT"), "one\r\ntwo\r\n\x1a");
  EXPECT_FALSE(std::filesystem::exists("hygromap.rpt"));  // the existing name is kept, as on DOS
}

TEST_F(DosCopy, MissingFirstSourceGivesTheSecondAlone) {
  put("HYGtmp.1", "entry\r\n");
  ASSERT_TRUE(dosTextCopy({"hygromap.rpt", "HYGtmp.1"}, "hygromap.rpt"));
  EXPECT_EQ(get("hygromap.rpt"), "entry\r\n\x1a");
}

TEST_F(DosCopy, NoSourceLeavesTheDestinationAlone) {
  put("dest", "kept");
  EXPECT_FALSE(dosTextCopy({"a", "b"}, "dest"));
  EXPECT_EQ(get("dest"), "kept");
}

TEST_F(DosCopy, AFailedReplacementLeavesTheDestinationAndNoStrayFile) {
  std::filesystem::create_directory("dest");  // a directory cannot be replaced by the copy
  put("dest/kept", "x");
  put("src", "more");
  EXPECT_FALSE(dosTextCopy({"src"}, "dest"));
  EXPECT_EQ(get("dest/kept"), "x");
  int entries = 0;
  for (const auto& entry : std::filesystem::directory_iterator(".")) entries += entry.is_regular_file() ? 1 : 0;
  EXPECT_EQ(entries, 1) << "only src is left";
}

using ShellRunner = InScratchDirectory;

TEST_F(ShellRunner, LogsCommandLinesAndRunsCopyAndDel) {
  setenv("HYG_SHELL_LOG", "shell.log", 1);
  ScriptedKeys keys;
  Pc pc("test", keys);
  put("HYGtmp.1", "x");
  EXPECT_EQ(pc.shell("copy hygromap.rpt+HYGtmp.1 hygromap.rpt"), 0);
  EXPECT_EQ(pc.shell("del HYGtmp.1"), 0);
  EXPECT_NE(pc.shell("no-such-program-anywhere /s"), 0);
  unsetenv("HYG_SHELL_LOG");
  EXPECT_FALSE(std::filesystem::exists("HYGtmp.1"));
  EXPECT_EQ(get("hygromap.rpt"), "x\x1a");
  EXPECT_EQ(get("shell.log"), "copy hygromap.rpt+HYGtmp.1 hygromap.rpt\ndel HYGtmp.1\nno-such-program-anywhere /s\n");
}

TEST_F(ShellRunner, FindsProgramsOnThePathWithoutRegardToCase) {
  ScriptedKeys keys;
  Pc pc("test", keys);
  EXPECT_EQ(pc.shell("TRUE"), 0);
  EXPECT_EQ(pc.shell("False"), 1);
}

TEST_F(ShellRunner, ListShowsTheFileInTheViewerUntilQ) {
  put("HYGROMAP.RPT", "32.000 \xF8""F\r\n\x1a");
  ScriptedKeys keys("q");
  Pc pc("test", keys);
  EXPECT_EQ(pc.shell("List HYGROMAP.RPT"), 0);
  EXPECT_TRUE(keys.empty());
}

}  // namespace
}  // namespace platform
