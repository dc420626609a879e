#include "platform/shell.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/cp437.hpp"
#include "platform/dos_files.hpp"
#include "platform/internal/presenter.hpp"
#include "platform/keyboard.hpp"
#include "platform/pc.hpp"
#include "platform/textfile.hpp"
#include "tests/support/scratch_directory.hpp"

namespace platform {
namespace {

using namespace charset::cp437_literals;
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

// "copy A+B A", as Sv appends its entry to the report.
using DosAppend = test_support::InScratchDirectory;

TEST_F(DosAppend, TheOldTextEndsAtItsFirstEndMarkWhateverFollowsIt) {
  struct Case {
    const char* report;
    const char* expected;
  } const cases[] = {
      {"one\r\n\x1a", "one\r\ntwo\r\n\x1a"},
      {"one\r\n", "one\r\ntwo\r\n\x1a"},                     // no end mark yet
      {"one\r\n\x1ahidden\r\n", "one\r\ntwo\r\n\x1a"},       // text behind the mark, as a save stopped part way leaves
      {"one\r\n\x1ahidden\r\n\x1a", "one\r\ntwo\r\n\x1a"},  // a mark at the very end too: the first still ends the text
      {"", "two\r\n\x1a"},
  };
  for (const Case& c : cases) {
    WriteAll("hygromap.rpt", c.report);
    WriteAll("HYGtmp.1", "two\r\n\x1a" "ignored");
    ASSERT_TRUE(DosTextCopy({"hygromap.rpt", "HYGtmp.1"}, "hygromap.rpt")) << c.report;
    EXPECT_EQ(ReadAll("hygromap.rpt"), c.expected) << c.report;
  }
}

// Bytes this process has read from files so far (the kernel's count of every read).
long long BytesRead() {
  std::ifstream io("/proc/self/io");
  std::string field;
  long long bytes = -1;
  while (io >> field >> bytes)
    if (field == "rchar:") return bytes;
  return -1;
}

// A report is read up to its first end mark once: at start-up (the trim) or at the
// first save into it. Saves into the report as this process left it read none of it;
// one that anybody else changed is read again, and its first end mark ends its text.
TEST_F(DosAppend, AReportIsReadOnceUnlessAnotherWriterChangesIt) {
  if (BytesRead() < 0) GTEST_SKIP() << "no /proc/self/io";
  const std::string old(1 << 20, 'o');
  WriteAll("hygromap.rpt", old + "\x1a");
  const auto readBy = [](const auto& step) {
    const long long before = BytesRead();
    step();
    return BytesRead() - before;
  };
  const auto save = [] {
    WriteAll("HYGtmp.1", "two\r\n");
    ASSERT_TRUE(DosTextCopy({"hygromap.rpt", "HYGtmp.1"}, "hygromap.rpt"));
  };
  EXPECT_GE(readBy([] { TrimBehindEndMark("hygromap.rpt"); }), 1 << 20) << "start-up reads the report";
  EXPECT_LT(readBy(save), 1 << 16) << "a save after start-up";
  EXPECT_LT(readBy(save), 1 << 16) << "the next save";
  EXPECT_EQ(ReadAll("hygromap.rpt"), old + "two\r\ntwo\r\n\x1a");

  {  // another program marks the end of the text early, size and modification time as they were
    struct stat before {};
    ASSERT_EQ(stat("hygromap.rpt", &before), 0);
    std::fstream report("hygromap.rpt", std::ios::in | std::ios::out | std::ios::binary);
    report.seekp(10);
    report.put(kEndOfFile);
    report.close();
    const timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, "hygromap.rpt", times, 0), 0);
  }
  save();
  EXPECT_EQ(ReadAll("hygromap.rpt"), old.substr(0, 10) + "two\r\n\x1a") << "a report changed by another writer";
  EXPECT_LT(readBy(save), 1 << 16);
  EXPECT_EQ(ReadAll("hygromap.rpt"), old.substr(0, 10) + "two\r\ntwo\r\n\x1a");
}

TEST_F(DosAppend, WritesIntoTheFileTheNameLeadsToKeepingLinksOwnerAndMode) {
  std::filesystem::create_directory("shared");
  WriteAll("shared/hygromap.rpt", "one\r\n\x1a");
  chmod("shared/hygromap.rpt", 0640);
  const bool superuser = geteuid() == 0;
  if (superuser) {
    ASSERT_EQ(chown("shared/hygromap.rpt", 65534, 65534), 0);  // another user's report
  }
  std::filesystem::create_symlink("shared/hygromap.rpt", "hygromap.rpt");
  std::filesystem::create_hard_link("shared/hygromap.rpt", "shared/second-name");
  WriteAll("HYGtmp.1", "two\r\n");
  ASSERT_TRUE(DosTextCopy({"hygromap.rpt", "HYGtmp.1"}, "hygromap.rpt"));
  EXPECT_TRUE(std::filesystem::is_symlink("hygromap.rpt"));
  EXPECT_EQ(ReadAll("shared/second-name"), "one\r\ntwo\r\n\x1a");
  EXPECT_EQ(std::filesystem::hard_link_count("shared/hygromap.rpt"), 2u);
  struct stat report {};
  ASSERT_EQ(stat("shared/hygromap.rpt", &report), 0);
  EXPECT_EQ(report.st_mode & 07777, 0640u);
  if (superuser) {
    EXPECT_EQ(report.st_uid, 65534u) << "the owner stays";
  }
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator("shared"), {}), 2) << "no copy left beside it";
}

// A link to a shared report is followed when its owner is the user or the report's
// owner; one that another user planted (in a shared directory) is not, neither by a
// save nor by the start-up's trim. Owners other than the user's need the superuser.
TEST_F(DosAppend, FollowsALinkOnlyOfTheUserOrOfTheReportsOwner) {
  if (geteuid() != 0) GTEST_SKIP() << "links of other users need the superuser";
  struct Case {
    const char* name;
    uid_t linkOwner, reportOwner;
    bool followed;
  };
  const uid_t user = geteuid(), other = 65534, third = 65533;
  const std::vector<Case> cases = {
      {"the user's link to another user's report", user, other, true},
      {"the report owner's link", other, other, true},
      {"another user's link to the user's file", other, user, false},
      {"a third user's link to another user's report", third, other, false},
  };
  for (const Case& c : cases) {
    std::filesystem::remove_all("shared");
    std::filesystem::remove("hygromap.rpt");
    std::filesystem::create_directory("shared");
    WriteAll("shared/report", "one\r\n\x1a" "behind");
    ASSERT_EQ(chown("shared/report", c.reportOwner, c.reportOwner), 0);
    std::filesystem::create_symlink("shared/report", "hygromap.rpt");
    ASSERT_EQ(lchown("hygromap.rpt", c.linkOwner, c.linkOwner), 0);
    TrimBehindEndMark("hygromap.rpt");
    WriteAll("HYGtmp.1", "two\r\n");
    EXPECT_EQ(DosTextCopy({"hygromap.rpt", "HYGtmp.1"}, "hygromap.rpt"), c.followed) << c.name;
    EXPECT_EQ(ReadAll("shared/report"), c.followed ? "one\r\ntwo\r\n\x1a" : "one\r\n\x1a" "behind") << c.name;
    EXPECT_TRUE(std::filesystem::is_symlink("hygromap.rpt")) << c.name;
  }
}

TEST_F(DosAppend, RefusesAnythingButARegularFileThatMayBeWritten) {
  const auto makeDirectory = [] { std::filesystem::create_directory("hygromap.rpt"); };
  const auto makeFifo = [] { mkfifo("hygromap.rpt", 0644); };
  const auto linkToZeros = [] { std::filesystem::create_symlink("/dev/zero", "hygromap.rpt"); };
  const auto makeReadOnly = [] {  // read-only to its owner, the superuser too, as on DOS
    WriteAll("hygromap.rpt", "one\r\n\x1a");
    chmod("hygromap.rpt", 0444);
  };
  for (const auto& make : {+makeDirectory, +makeFifo, +linkToZeros, +makeReadOnly}) {
    std::filesystem::remove_all("hygromap.rpt");
    make();
    const auto before = std::filesystem::symlink_status("hygromap.rpt").type();
    WriteAll("HYGtmp.1", "two\r\n");
    EXPECT_FALSE(DosTextCopy({"hygromap.rpt", "HYGtmp.1"}, "hygromap.rpt"));
    EXPECT_EQ(std::filesystem::symlink_status("hygromap.rpt").type(), before);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), {}), 2) << "nothing written beside it";
  }
  EXPECT_EQ(ReadAll("hygromap.rpt"), "one\r\n\x1a");
}

TEST_F(DosAppend, AnAppendStoppedByTheFileSizeLimitLeavesTheOldText) {
  WriteAll("hygromap.rpt", std::string(3000, 'o') + "\r\n\x1a");
  WriteAll("HYGtmp.1", std::string(3000, 'n') + "\r\n");
  std::signal(SIGXFSZ, SIG_IGN);  // the write fails instead of ending the program
  rlimit limit{};
  getrlimit(RLIMIT_FSIZE, &limit);
  const rlimit small{4096, limit.rlim_max};
  setrlimit(RLIMIT_FSIZE, &small);
  const bool copied = DosTextCopy({"hygromap.rpt", "HYGtmp.1"}, "hygromap.rpt");
  setrlimit(RLIMIT_FSIZE, &limit);
  EXPECT_FALSE(copied);
  EXPECT_EQ(ReadAll("hygromap.rpt"), std::string(3000, 'o') + "\r\n\x1a");
}

TEST_F(DosAppend, TrimmingTakesAwayOnlyWhatLiesBehindTheFirstEndMark) {
  const std::pair<const char*, const char*> cases[] = {
      {"one\r\n\x1a" "two\r\n----- Da", "one\r\n\x1a"},  // a save stopped part way
      {"one\r\ntwo\r\n", "one\r\ntwo\r\n"},              // stopped after the entry, before its mark
      {"one\r\n\x1a", "one\r\n\x1a"},
      {"one\r\n\x1ajunk\r\n\x1a", "one\r\n\x1a"},  // another mark at the very end
  };
  for (const auto& [report, trimmed] : cases) {
    WriteAll("HYGROMAP.RPT", report);
    TrimBehindEndMark("hygromap.rpt");
    EXPECT_EQ(ReadAll("HYGROMAP.RPT"), trimmed);
  }
}

TEST_F(DosAppend, BothSpellingsPresentEveryAskerGetsTheSameFile) {
  WriteAll("hygromap.rpt", "lower\r\n\x1a");
  WriteAll("HYGROMAP.RPT", "upper\r\n\x1a");
  EXPECT_EQ(DosFileName("hygromap.rpt"), "HYGROMAP.RPT");
  EXPECT_EQ(DosFileName("HYGROMAP.RPT"), "HYGROMAP.RPT");
  EXPECT_EQ(DosFileName("Hygromap.Rpt"), "HYGROMAP.RPT");
  EXPECT_EQ(DosFileName("absent.txt"), "absent.txt");
}

using RecordFile = test_support::InScratchDirectory;

TEST_F(RecordFile, OpensOnlyARegularFileAndNeverThroughALink) {
  WriteAll("victim", "kept");
  const auto plantLink = [] { std::filesystem::create_symlink("victim", "CHARTLIS.LIS"); };
  const auto makeFifo = [] { mkfifo("CHARTLIS.LIS", 0644); };  // opening it must not wait for a reader
  const auto makeDirectory = [] { std::filesystem::create_directory("CHARTLIS.LIS"); };
  for (const auto& make : {+plantLink, +makeFifo, +makeDirectory}) {
    std::filesystem::remove("CHARTLIS.LIS");
    make();
    TextFile file("CHARTLIS.LIS");
    EXPECT_FALSE(file.good());
    file.Line("written");
    EXPECT_FALSE(file.Close());
  }
  EXPECT_EQ(ReadAll("victim"), "kept");
}

TEST_F(RecordFile, AnExistingRecordIsEmptiedAndEachLineReachesTheFileAtOnce) {
  WriteAll("CHARTLIS.LIS", "an older session\r\n");
  TextFile file("CHARTLIS.LIS");
  ASSERT_TRUE(file.good());
  file.Line(" FOR DRY BULB");
  EXPECT_EQ(ReadAll("CHARTLIS.LIS"), " FOR DRY BULB\r\n") << "before the file is closed";
  EXPECT_TRUE(file.Close());
}

TEST_F(RecordFile, AScratchFileTakesThePlaceOfWhateverHeldItsNameInAnySpelling) {
  WriteAll("victim", "kept");
  std::filesystem::create_symlink("victim", "HYGtmp.1");
  WriteAll("HYGTMP.1", "planted entry\r\n");
  {
    TextFile file("HYGtmp.1", TextFile::Creation::Exclusive);
    ASSERT_TRUE(file.good());
    file.Line("entry");
  }
  EXPECT_FALSE(std::filesystem::is_symlink("HYGtmp.1"));
  EXPECT_EQ(ReadAll("HYGtmp.1"), "entry\r\n");
  EXPECT_FALSE(std::filesystem::exists("HYGTMP.1"));
  EXPECT_EQ(ReadAll("victim"), "kept");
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
  WriteAll("HYGROMAP.RPT", std::string("32.000 °F\r\n"_cp437) + kEndOfFile);
  ScriptedKeys keys("q");
  Pc pc("test", keys);
  EXPECT_EQ(pc.Shell("List HYGROMAP.RPT"), 0);
  EXPECT_TRUE(keys.empty());
}

// Dos from a calculator in a window that was not started from a terminal: the
// shell runs in a terminal emulator's window, or the user is told why it cannot.
class DosFromAWindow : public test_support::InScratchDirectory, public ChildConsole {
 protected:
  DosFromAWindow() {
    std::filesystem::create_directory("bin");
    const std::string here = std::filesystem::current_path().string();
    setenv("PATH", (here + "/bin").c_str(), 1);
    setenv("SHELL", (here + "/user-shell").c_str(), 1);
    savedInput_ = dup(STDIN_FILENO);  // standard input no terminal, as from a desktop menu
    std::freopen("/dev/null", "r", stdin);
  }
  ~DosFromAWindow() override {
    setenv("PATH", path_.c_str(), 1);
    if (shell_) setenv("SHELL", shell_->c_str(), 1); else unsetenv("SHELL");
    dup2(savedInput_, STDIN_FILENO);
    close(savedInput_);
  }
  static void Script(const std::string& path, const std::string& body) {
    WriteAll(path, "#!/bin/sh\n" + body);
    chmod(path.c_str(), 0755);
  }

  ChildScreen ChildScreenKind() const override { return ChildScreen::Window; }
  void Suspend() override { ++suspended; }
  void Resume() override { ++resumed; }
  void ShellMessage(std::string_view text) override { messages.emplace_back(text); }

  int suspended = 0;
  int resumed = 0;
  std::vector<std::string> messages;

 private:
  std::string path_ = std::getenv("PATH");
  std::optional<std::string> shell_ = std::getenv("SHELL") ? std::optional<std::string>(std::getenv("SHELL")) : std::nullopt;
  int savedInput_ = -1;
};

TEST_F(DosFromAWindow, WaitsForTheShellEvenWhenTheEmulatorReturnsAtOnce) {
  // As a terminal server does: the command goes on in the background.
  Script("bin/x-terminal-emulator", "shift\n( sleep 0.2; \"$@\" ) </dev/null >/dev/null 2>&1 &\n");
  Script("user-shell", "sleep 0.3\necho ended > shell-ended\n");
  ScriptedKeys keys;
  Pc pc("test", keys);
  EXPECT_EQ(RunCommandLine(pc, *this, ""), 0);
  EXPECT_EQ(ReadAll("shell-ended"), "ended\n") << "the calculator came back before the shell ended";
  EXPECT_EQ(suspended, 1);
  EXPECT_EQ(resumed, 1);
  EXPECT_TRUE(messages.empty());
}

// The emulator's window opens with the screen's text above the shell's prompt, as
// a shell in the terminal does: the user reads how to return.
TEST_F(DosFromAWindow, ShowsTheScreensTextAboveTheShellsPrompt) {
  Script("bin/x-terminal-emulator", "shift\n\"$@\" > shown 2>&1\n");
  Script("user-shell", "echo '$ '\n");
  ScriptedKeys keys;
  Pc pc("test", keys);
  pc.display().Write("Enter EXIT to return");
  pc.display().WriteLine();
  EXPECT_EQ(RunCommandLine(pc, *this, ""), 0);
  EXPECT_EQ(ReadAll("shown"), "Enter EXIT to return\n$ \n");
}

TEST_F(DosFromAWindow, SaysWhyWhenNoTerminalCanRunTheShell) {
  Script("user-shell", "echo ran > shell-ran\n");
  ScriptedKeys keys;
  Pc pc("test", keys);
  EXPECT_EQ(RunCommandLine(pc, *this, ""), 1);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_NE(messages[0].find("x-terminal-emulator or xterm"), std::string::npos) << messages[0];
  // An emulator that fails to start the command is reported too, not waited for.
  Script("bin/xterm", "exit 1\n");
  EXPECT_NE(RunCommandLine(pc, *this, ""), 0);
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[1].find("bin/xterm"), std::string::npos) << messages[1];
  EXPECT_FALSE(std::filesystem::exists("shell-ran"));
  EXPECT_EQ(suspended, resumed);
}

}  // namespace
}  // namespace platform
