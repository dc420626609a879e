// The report file HYGROMAP.RPT and the files beside it as users meet them: saves
// killed part way, reports of other users, names that are not regular files, links
// planted by someone who may write the folder.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <set>
#include <thread>

#include "tests/support/patience.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/scratch_directory.hpp"
#include "tests/support/tmux_session.hpp"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using test_support::HeadlessProgram;
using test_support::HeadlessRun;
using test_support::ProgramRun;
using test_support::kWelcomeKey;
using test_support::ReadAll;
using test_support::Row;
using test_support::Rows;
using test_support::RunHeadless;
using test_support::ScratchDirectory;
using test_support::Shows;
using test_support::SnapshotsOf;
using test_support::TmuxSession;
using test_support::WriteAll;

const std::map<std::string, std::string> kFixedClock = {{"HYG_CLOCK", "2026-12-22T10:00:00"}};
constexpr char kEndMark = '\x1a';
constexpr uid_t kNobody = 65534;

// Another user: the programs run as nobody, which only the superuser can arrange.
const std::vector<std::string> kAsNobody = {"setpriv", "--reuid=65534", "--regid=65534", "--clear-groups"};
// A program that waits on a FIFO or reads a device for ever fails here instead of hanging.
const std::vector<std::string> kLimitedInTime = {"timeout", "30"};

// The text as DOS programs read it: up to the first end mark.
std::string DosText(const std::string& bytes) { return bytes.substr(0, bytes.find(kEndMark)); }

std::string Repeated(const std::string& text, int times) {
  std::string result;
  for (int i = 0; i < times; ++i) result += text;
  return result;
}

// One saved entry at the fixed clock, without the end mark.
std::string OneEntry() {
  ScratchDirectory dir;
  RunHeadless(dir.path(), "hygromap", kWelcomeKey + "s\nq\n", kFixedClock);
  return DosText(ReadAll(dir.File("hygromap.rpt")));
}

// Waits (up to a minute, for a loaded machine) until the file holds more than bytes.
bool GrowsBeyond(const std::string& path, std::size_t bytes) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  std::error_code missing;
  while (fs::file_size(path, missing) <= bytes || missing) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::microseconds(500));
  }
  return true;
}

// The names in dir other than the files of the test's own runs.
std::set<std::string> FileNames(const std::string& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("run", 0) != 0 || name.find(".txt") == std::string::npos) names.insert(name);
  }
  return names;
}

TEST(ReportFile, SavesKilledAtAnyInstantLeaveOnlyWholeEntriesAndNoCopies) {
  const std::string entry = OneEntry();
  ASSERT_FALSE(entry.empty());
  ScratchDirectory dir;
  // A report of a few megabytes, so that a save that rewrites it takes long enough to be hit.
  const std::string seed = Repeated(entry, 2000);
  WriteAll(dir.File("hygromap.rpt"), seed + kEndMark);
  const HeadlessProgram saves{"hygromap", kWelcomeKey + Repeated("s\n", 400), kFixedClock};
  std::mt19937 random(20261222);
  std::uniform_int_distribution<int> delay(0, 30'000);
  std::size_t entries = 0;
  for (int round = 0; round < 40; ++round) {
    HeadlessRun run(dir.path(), saves);
    // Once this run has saved, saves follow one another: the kill falls somewhere among them.
    ASSERT_TRUE(GrowsBeyond(dir.File("hygromap.rpt"), seed.size() + (entries + 1) * entry.size()))
        << "no save in round " << round;
    std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
    run.Signal(SIGKILL);
    run.Wait();
    const std::string text = DosText(ReadAll(dir.File("hygromap.rpt")));
    ASSERT_EQ((text.size() - seed.size()) % entry.size(), 0u) << "a torn entry after kill " << round;
    const std::size_t now = (text.size() - seed.size()) / entry.size();
    ASSERT_GE(now, entries) << "entries lost after kill " << round;
    entries = now;
    ASSERT_EQ(text, seed + Repeated(entry, static_cast<int>(entries))) << "after kill " << round;
    for (const auto& name : FileNames(dir.path()))
      ASSERT_TRUE(name == "hygromap.rpt" || name == "HYGtmp.1") << name << " after kill " << round;
  }
  // The next start takes away what the last killed save left.
  RunHeadless(dir.path(), "hygromap", kWelcomeKey + "q\n");
  EXPECT_EQ(ReadAll(dir.File("hygromap.rpt")), seed + Repeated(entry, static_cast<int>(entries)) + kEndMark);
  EXPECT_EQ(FileNames(dir.path()), std::set<std::string>{"hygromap.rpt"});
}

// A disk of 64 KB of its own (tmpfs), which only the superuser can mount.
class SmallDisk {
 public:
  explicit SmallDisk(const std::string& path) : path_(path) {
    mounted_ = mount("tmpfs", path_.c_str(), "tmpfs", 0, "size=64k") == 0;
  }
  ~SmallDisk() {
    if (mounted_) umount2(path_.c_str(), MNT_DETACH);
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  bool Mounted() const { return mounted_; }

 private:
  std::string path_;
  bool mounted_ = false;
};

TEST(ReportFile, SavesOntoAFullDiskLeaveOnlyWholeEntries) {
  const std::string entry = OneEntry();
  ScratchDirectory dir;
  const std::string disk = dir.File("disk");
  fs::create_directory(disk);
  const SmallDisk small(disk);
  if (!small.Mounted()) GTEST_SKIP() << "needs the superuser, to mount a small disk";
  const std::string seed = Repeated(entry, 20);  // half the disk
  WriteAll(disk + "/hygromap.rpt", seed + kEndMark);
  // The keys and the screens stay off the small disk; each refused save waits for a key.
  const ProgramRun run = RunHeadless(dir.path(), {"hygromap", kWelcomeKey + Repeated("s\n ", 30) + "q\n",
                                                  {{"HYG_CLOCK", kFixedClock.at("HYG_CLOCK")}}, {}, {"env", "-C", disk}});
  EXPECT_EQ(run.status, 0);
  const std::string report = ReadAll(disk + "/hygromap.rpt");
  const std::string text = DosText(report);
  ASSERT_EQ((text.size() - seed.size()) % entry.size(), 0u) << "a torn entry";
  const int saved = static_cast<int>((text.size() - seed.size()) / entry.size());
  EXPECT_LT(saved, 30) << "the disk did not fill";
  EXPECT_EQ(text, seed + Repeated(entry, saved));
  EXPECT_EQ(report.size(), text.size() + 1) << "nothing but the end mark after the text";
  EXPECT_FALSE(fs::exists(disk + "/HYGtmp.1"));
}

TEST(ReportFile, BothSpellingsPresentSvAndLsUseTheSameFile) {
  ScratchDirectory dir;
  WriteAll(dir.File("hygromap.rpt"), "lower-case report\r\n\x1a");
  WriteAll(dir.File("HYGROMAP.RPT"), "upper-case report\r\n\x1a");
  const ProgramRun run = RunHeadless(dir.path(), "hygromap", kWelcomeKey + "s\nl\n<Snap>q", kFixedClock);
  const auto snapshots = SnapshotsOf(run, "hygromap");
  ASSERT_FALSE(snapshots.empty());
  EXPECT_EQ(DosText(ReadAll(dir.File("HYGROMAP.RPT"))).find("upper-case report\r\n----- Date/Time = 12-22-2026/10:00:00"),
            0u);
  EXPECT_EQ(ReadAll(dir.File("hygromap.rpt")), "lower-case report\r\n\x1a");
  EXPECT_EQ(Row(snapshots[0], 2), "upper-case report") << "Ls shows the report that Sv wrote";
  EXPECT_EQ(Row(snapshots[0], 3).find("----- Date/Time = 12-22-2026/10:00:00"), 0u);
}

// A report with a second end mark behind the first (an older program's or an editor's
// copy left it): the entry follows the text up to the first, which Ls shows, and the
// report ends with one end mark, as a DOS copy leaves it.
TEST(ReportFile, AnEntryFollowsTheTextUpToTheFirstEndMark) {
  ScratchDirectory dir;
  WriteAll(dir.File("hygromap.rpt"), "OLD LINE\r\n\x1aJUNK BEHIND\r\n\x1a");
  const ProgramRun run = RunHeadless(dir.path(), "hygromap", kWelcomeKey + "s\nl\n<Snap>q", kFixedClock);
  const auto snapshots = SnapshotsOf(run, "hygromap");
  ASSERT_FALSE(snapshots.empty());
  const std::string report = ReadAll(dir.File("hygromap.rpt"));
  EXPECT_EQ(report.find("OLD LINE\r\n----- Date/Time = 12-22-2026/10:00:00"), 0u);
  EXPECT_EQ(report.find(kEndMark), report.size() - 1) << "one end mark, at the end";
  EXPECT_EQ(Row(snapshots[0], 2), "OLD LINE");
  EXPECT_EQ(Row(snapshots[0], 3).find("----- Date/Time = 12-22-2026/10:00:00"), 0u) << "Ls shows the new entry";
}

// A name that leads to no regular file: Sv and Ls refuse it on row 20 and the
// calculator goes on; nothing is left beside it.
TEST(ReportFile, ADirectoryFifoOrDeviceIsRefusedAndTheCalculatorGoesOn) {
  const std::function<void(const std::string&)> makers[] = {
      [](const std::string& path) { fs::create_directory(path); },
      [](const std::string& path) { mkfifo(path.c_str(), 0644); },
      [](const std::string& path) { fs::create_symlink("/dev/zero", path); },
  };
  for (const auto& make : makers) {
    ScratchDirectory dir;
    make(dir.File("hygromap.rpt"));
    const std::set<std::string> before = FileNames(dir.path());
    const ProgramRun run =
        RunHeadless(dir.path(), {"hygromap", kWelcomeKey + "s\n<Snap> l\n<Snap> q\n", {}, {}, kLimitedInTime});
    EXPECT_EQ(run.status, 0);
    const auto snapshots = SnapshotsOf(run, "hygromap");
    ASSERT_EQ(snapshots.size(), 2u);
    EXPECT_NE(Row(snapshots[0], 20).find("[ SAVE ERROR ] HYGROMAP.RPT unchanged, Press any key to continue.."),
              std::string::npos);
    EXPECT_NE(Row(snapshots[1], 20).find("[ LIST ERROR ] HYGROMAP.RPT cannot be shown, Press any key to continue.."),
              std::string::npos);
    // The shell's own messages on the PC's screen, as in a terminal.
    EXPECT_NE(snapshots[0].find("File cannot be copied"), std::string::npos) << snapshots[0];
    EXPECT_NE(snapshots[1].find("Access denied - HYGROMAP.RPT"), std::string::npos) << snapshots[1];
    EXPECT_EQ(run.errors, "");
    EXPECT_EQ(FileNames(dir.path()), before) << "no entry file or copy is left";
  }
}

// The superuser's report in a folder every user may write, saved by nobody.
TEST(ReportFile, AReportThisUserMayNotReadIsLeftAsItWas) {
  if (geteuid() != 0) GTEST_SKIP() << "needs the superuser, to run the calculator as the user nobody";
  for (const mode_t mode : {mode_t{0600}, mode_t{0000}}) {
    ScratchDirectory dir;
    chmod(dir.path().c_str(), 0777);
    const std::string report = "an entry of the superuser's\r\n\x1a";
    WriteAll(dir.File("hygromap.rpt"), report);
    chmod(dir.File("hygromap.rpt").c_str(), mode);
    const ProgramRun run = RunHeadless(dir.path(), {"hygromap", kWelcomeKey + "s\n<Snap> q\n", {}, {}, kAsNobody});
    const auto snapshots = SnapshotsOf(run, "hygromap");
    ASSERT_EQ(snapshots.size(), 1u) << "mode " << mode;
    EXPECT_NE(Row(snapshots[0], 20).find("[ SAVE ERROR ] HYGROMAP.RPT unchanged"), std::string::npos) << "mode " << mode;
    EXPECT_EQ(ReadAll(dir.File("hygromap.rpt")), report) << "mode " << mode;
    struct stat status {};
    ASSERT_EQ(stat(dir.File("hygromap.rpt").c_str(), &status), 0);
    EXPECT_EQ(status.st_uid, 0u);
    EXPECT_EQ(status.st_mode & 07777, mode);
  }
}

// Nobody, who may write the folder, points the calculator's and the chart
// program's file names at a file of the superuser's, who then runs them.
TEST(ReportFile, LinksPlantedByAnotherUserAreNotWrittenThrough) {
  if (geteuid() != 0) GTEST_SKIP() << "needs the superuser, to plant the links as the user nobody";
  struct Case {
    const char* program;
    const char* keys;
    const char* name;
  } const cases[] = {
      {"hygromap", " s\nq\n", "HYGtmp.1"},
      {"chart", "1\n", "CHARTLIS.LIS"},
      {"chart", "2\n", "CHARTOUT.LIS"},
  };
  for (const Case& c : cases) {
    ScratchDirectory dir;
    chmod(dir.path().c_str(), 0777);
    const std::string precious = dir.File("precious");
    WriteAll(precious, "the superuser's own\n");
    const std::string plant = "ln -s " + precious + " " + dir.File(c.name);
    ASSERT_EQ(std::system(("setpriv --reuid=65534 --regid=65534 --clear-groups sh -c '" + plant + "'").c_str()), 0);
    struct stat link {};
    ASSERT_EQ(lstat(dir.File(c.name).c_str(), &link), 0);
    ASSERT_EQ(link.st_uid, kNobody);
    RunHeadless(dir.path(), {c.program, c.keys, {}, {}, kLimitedInTime});
    EXPECT_EQ(ReadAll(precious), "the superuser's own\n") << c.name;
    if (std::string(c.program) == "hygromap") {
      EXPECT_EQ(ReadAll(dir.File("hygromap.rpt")).find("----- Date/Time"), 0u) << "the entry is saved all the same";
    }
  }
}

bool LessInstalled() { return std::system("command -v less >/dev/null 2>&1") == 0; }

// The calculator in a real terminal with a temporary folder of the test's own.
class ReportInATerminal : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Available()) GTEST_SKIP() << "tmux is not installed";
    fs::create_directory(temporary_);
  }

  // Starts the calculator with the variables (NAME=value ...) and goes past the welcome page.
  std::unique_ptr<TmuxSession> Start(const std::string& variables) {
    auto terminal = std::make_unique<TmuxSession>(
        dir_.path(), "env -u PAGER TMPDIR=" + temporary_ + " HYG_CLOCK=2026-12-22T10:00:00 " + variables + " " +
                         test_support::Program("hygromap"));
    EXPECT_TRUE(terminal->WaitFor("maintainers")) << "the welcome page did not appear";
    terminal->SendKeys({kWelcomeKey});
    EXPECT_TRUE(terminal->WaitFor("[HYGROMAP]")) << "the main screen did not appear";
    return terminal;
  }

  // The names in the temporary folder, once it holds as many (or on time-out).
  std::set<std::string> Temporaries(std::size_t expected) {
    std::set<std::string> names;
    test_support::Eventually([&] { return (names = FileNames(temporary_)).size() == expected; });
    return names;
  }

  ScratchDirectory dir_;
  const std::string temporary_ = dir_.File("tmp");
};

TEST_F(ReportInATerminal, LessShowsTheReportUnderItsOwnName) {
  if (!LessInstalled()) GTEST_SKIP() << "less is not installed";
  WriteAll(dir_.File("hygromap.rpt"), "a saved entry\r\n\x1a");
  auto terminal = Start("");
  terminal->SendKeys({"l", "Enter"});
  ASSERT_TRUE(terminal->WaitFor("a saved entry"));
  EXPECT_TRUE(terminal->WaitFor("hygromap.rpt (END)")) << "less names the report, not a temporary file";
  EXPECT_EQ(Temporaries(1).size(), 1u) << "the text less shows lies in TMPDIR";
  terminal->SendKeys({"q"});
  EXPECT_TRUE(terminal->WaitFor("[HYGROMAP]"));
  EXPECT_TRUE(Temporaries(0).empty());
}

TEST_F(ReportInATerminal, APagerThatIsCatLeavesTheReportToTheViewerOfOurOwn) {
  WriteAll(dir_.File("hygromap.rpt"), "a saved entry\r\n\x1a");
  auto terminal = Start("PAGER=cat");
  terminal->SendKeys({"l", "Enter"});
  ASSERT_TRUE(terminal->WaitFor("List hygromap.rpt")) << "the report ran past";
  EXPECT_TRUE(terminal->WaitFor("a saved entry"));
  terminal->SendKeys({"q"});
  EXPECT_TRUE(terminal->WaitFor("[HYGROMAP]"));
}

// The shell's own message on a refused copy or List goes on the PC's screen, which the
// calculator clears, never into the terminal behind it.
TEST_F(ReportInATerminal, ARefusedSaveOrListLeavesNothingOnTheScreen) {
  fs::create_directory(dir_.File("hygromap.rpt"));
  auto terminal = Start("");
  for (const char* command : {"s", "l"}) {
    terminal->SendKeys({command, "Enter"});
    ASSERT_TRUE(terminal->WaitFor("ERROR ] HYGROMAP.RPT")) << command;
    terminal->SendKeys({" "});
    // The message's box goes: what the shell wrote, if anything, shows by then.
    ASSERT_TRUE(terminal->WaitUntil([](const TmuxSession::Lines& screen) { return !Shows(screen, "ERROR ]"); }))
        << command;
    ASSERT_TRUE(terminal->WaitFor("Current atmospheric pressure")) << command;
    for (const auto& line : terminal->SettledScreen("hygromap")) {
      EXPECT_EQ(line.find("File cannot be copied"), std::string::npos) << command << ": " << line;
      EXPECT_EQ(line.find("Access denied"), std::string::npos) << command << ": " << line;
      EXPECT_EQ(line.find("ERROR ]"), std::string::npos) << command << ": " << line;
    }
  }
}

// Closing the window while the pager (Ls) or the shell (Dos) runs.
TEST_F(ReportInATerminal, AHangUpDuringLsOrDosLeavesNoTemporaryFile) {
  if (!LessInstalled()) GTEST_SKIP() << "less is not installed";
  WriteAll(dir_.File("hygromap.rpt"), "a saved entry\r\n\x1a");
  for (const char* command : {"l", "d"}) {
    auto terminal = Start("SHELL=/bin/sh");
    terminal->SendKeys({command, "Enter"});
    ASSERT_EQ(Temporaries(1).size(), 1u) << command << ": the pager's text or the shell's start-up file";
    terminal->HangUp();
    EXPECT_TRUE(Temporaries(0).empty()) << command;
  }
}

}  // namespace
}  // namespace e2e
