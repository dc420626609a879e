// The chart program run as a user runs it from a script: headless, keys from standard input,
// in a directory of its own; the screen is read from standard output, the record from
// CHARTLIS.LIS.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/run_program.hpp"
#include "tests/support/scratch_directory.hpp"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  int status = -1;
  std::vector<std::string> screen;  // standard output, one entry per line
  std::string record;               // the bytes of CHARTLIS.LIS, if it was written
  bool recordWritten = false;
};

class ChartProgram : public ::testing::Test {
 protected:
  Outcome Run(const std::string& keys) {
    const test_support::ProgramRun run = test_support::RunHeadless(dir_.path(), "chart", keys);
    Outcome result;
    result.status = run.status;
    result.screen = test_support::Lines(run.output);
    const std::string record = dir_.File("CHARTLIS.LIS");
    result.recordWritten = fs::is_regular_file(record);
    if (result.recordWritten) result.record = test_support::ReadAll(record);
    return result;
  }

  test_support::ScratchDirectory dir_;
};

std::size_t Count(const std::vector<std::string>& lines, const std::string& line) {
  return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
}

// Position of the first `line` at or after `from`; fails the test when there is none.
std::size_t Find(const std::vector<std::string>& lines, const std::string& line, std::size_t from = 0) {
  const auto at = std::find(lines.begin() + static_cast<std::ptrdiff_t>(from), lines.end(), line);
  EXPECT_NE(at, lines.end()) << "no line \"" << line << "\"";
  return static_cast<std::size_t>(at - lines.begin());
}

const std::vector<std::string> kMenu = {
    "      ",
    " ENTER CHOICE :",
    "       ",
    " 1) CALCULATIONS WITHOUT GRAPHICS.( More versatile.)",
    "        ",
    " 2) GRAPHICAL REPRESENTATION.(Some restrictions.)",
    "      ",
    " 3) EXIT THE PROGRAM.",
    "       "};
const std::string kTitle = "******* PSYCHROMETRIC CHART PROGRAM **********";
const std::string kListHead = "THIS IS THE LIST OF ACCEPTABLE VARIABLES FOR INPUT:";
const std::string kFirstNumber = "ENTER SEQUENCE NO. OF FIRST VARIABLE  ";
const std::string kSecondNumber = "ENTER SEQ.NO. OF SECOND VARIABLE;";
const std::string kContinue = "DO YOU WANT TO CONTINUE ? (Y/N)";
const std::string kEnterDryBulb = "ENTER DRY BULB DEG.F        ; TO RESTART,TYPE -9999.0";

std::vector<std::string> Concat(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

TEST_F(ChartProgram, MenuRepeatsWithoutTitleUntilChoiceThree) {
  const Outcome r = Run("0\n4\n-1\nA\n\n3\n");
  EXPECT_EQ(r.status, 0);
  std::vector<std::string> expected = {kTitle};
  for (const char* reply : {"0", "4", "-1", "A"}) expected = Concat(Concat(expected, kMenu), {reply});
  // The empty line is skipped: the read goes on with the next line, no menu in between.
  expected = Concat(Concat(expected, kMenu), {"", "3", "  ***** END OF PSYCHROMETRIC CHART PROGRAM *********",
                                              "Stop - Program terminated."});
  EXPECT_EQ(r.screen, expected);
  EXPECT_FALSE(r.recordWritten);
}

TEST_F(ChartProgram, OneCalculationOnScreenAndInTheRecordFile) {
  const Outcome r = Run("1\n1\n70\n2\n60\nN\n3\n");
  EXPECT_EQ(r.status, 0);
  const auto& s = r.screen;
  // The box, then straight to the list: the first pass asks no continue question.
  const std::size_t box = Find(s, "*************************************************");
  EXPECT_EQ(s[box + 1], "THIS PROGRAM IS A PSYCHROMETRIC CHART IN COMPUTER.");
  EXPECT_EQ(s[box + 5], "MOIST AIR. THE PROGRAM WILL SHOW YOU THE LIST OF ");
  EXPECT_EQ(s[box + 8], "            GARBAGE IN = GARBAGE OUT.");
  EXPECT_EQ(s[box + 10], kListHead);
  EXPECT_EQ(s[box + 11], "    1  DRY BULB DEG.F       ");
  EXPECT_EQ(s[box + 20], "   10  RELATIVE HUMIDITY    ");
  EXPECT_EQ(s[box + 21], kFirstNumber);
  EXPECT_EQ(s[box + 23], kEnterDryBulb);
  EXPECT_EQ(s[box + 25], kSecondNumber);
  EXPECT_EQ(s[box + 27], "ENTER WET BULB DEG.F        ; TO RESTART,TYPE -9999.0");

  // Heading and value lines, one column further left on the screen than in the file.
  const std::size_t heading = box + 29;
  EXPECT_EQ(s[heading], "");
  EXPECT_EQ(s[heading + 1], "FOR DRY BULB DEG.F        =  70.0000 AND WET BULB DEG.F        =  60.0000");
  EXPECT_EQ(s[heading + 4], "  1   DRY BULB DEG.F         =       70.00    ");
  EXPECT_EQ(s[heading + 5], "  2   WET BULB DEG.F         =       60.00    ");
  EXPECT_EQ(s[heading + 14], " 11   PATM. PSIA             =       14.70    ");
  EXPECT_EQ(s[heading + 15], kContinue);
  EXPECT_EQ(s[heading + 16], "N");
  const std::vector<std::string> note(s.begin() + static_cast<std::ptrdiff_t>(heading + 17),
                                      s.begin() + static_cast<std::ptrdiff_t>(heading + 21));
  EXPECT_EQ(note, (std::vector<std::string>{"-------------------------------------------------",
                                            "THE HARD-COPY OF THE RESULTS OF THIS SESSION",
                                            "ARE IN FILE :CHARTLIS.LIS",
                                            "-------------------------------------------------"}));
  EXPECT_EQ(s[heading + 21], kMenu[0]);

  // The record: the heading, then the eleven value lines, CR LF; nothing of the list or prompts.
  const std::string expectedHead =
      "\r\n FOR DRY BULB DEG.F        =  70.0000 AND WET BULB DEG.F        =  60.0000\r\n\r\n\r\n"
      "   1   DRY BULB DEG.F         =       70.00    \r\n"
      "   2   WET BULB DEG.F         =       60.00    \r\n";
  ASSERT_GE(r.record.size(), expectedHead.size());
  EXPECT_EQ(r.record.substr(0, expectedHead.size()), expectedHead);
  EXPECT_EQ(r.record.size(), 2 + 76 + 2 + 2 + 11 * 49u);
  const std::string last = "  11   PATM. PSIA             =       14.70    \r\n";
  EXPECT_EQ(r.record.substr(r.record.size() - last.size()), last);
  // 70 F dry bulb, 60 F wet bulb: dew point between 50 and 60 F, relative humidity 0.5 to 0.6.
  const std::size_t dew = r.record.find("   3   DEW POINT DEG.F        =");
  ASSERT_NE(dew, std::string::npos);
  const double dewPoint = std::stod(r.record.substr(dew + 31, 16));
  EXPECT_GT(dewPoint, 50.0);
  EXPECT_LT(dewPoint, 60.0);
  const std::size_t rh = r.record.find("  10   RELATIVE HUMIDITY      =");
  ASSERT_NE(rh, std::string::npos);
  const double relativeHumidity = std::stod(r.record.substr(rh + 31, 16));
  EXPECT_GT(relativeHumidity, 0.5);
  EXPECT_LT(relativeHumidity, 0.6);
}

TEST_F(ChartProgram, RefusedRepliesRepeatTheirStep) {
  // First number: 11, 0, 12 and letters bring the list back; second number: 11 repeats its
  // prompt only; an unreadable value repeats the value prompt.
  const Outcome r = Run("1\n11\n0\n12\nX\n1\nabc\n70\n11\n2\n60\nN\n3\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(Count(r.screen, kListHead), 5u);
  EXPECT_EQ(Count(r.screen, kEnterDryBulb), 2u);
  const std::size_t second = Find(r.screen, kSecondNumber);
  EXPECT_EQ(r.screen[second + 1], "11");
  EXPECT_EQ(r.screen[second + 2], kSecondNumber);
}

TEST_F(ChartProgram, RestartValueAndContinueQuestion) {
  // -9999.0 at once: the continue question; "y" and an empty reply ask it again; "Y" starts
  // afresh from the list; -9999 again and "N" end with the note and an empty record.
  const Outcome r = Run("1\n1\n-9999.0\ny\n\nY\n3\n-9999\nN\n3\n");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(Count(r.screen, kContinue), 4u);
  EXPECT_EQ(Count(r.screen, kListHead), 2u);
  const std::size_t yes = Find(r.screen, "Y");
  EXPECT_EQ(r.screen[yes + 1], kListHead);
  Find(r.screen, "ARE IN FILE :CHARTLIS.LIS");
  EXPECT_TRUE(r.recordWritten);
  EXPECT_EQ(r.record, "");
}

TEST_F(ChartProgram, FailedCalculationMessageGoesBeforeTheHeading) {
  // The same variable twice leaves one given value besides the pressure, which the driver
  // refuses; the record keeps its message, the heading and the two known values.
  const Outcome r = Run("1\n1\n70\n1\n75\nN\n3\n");
  EXPECT_EQ(r.status, 0);
  const std::string message = "NUMBER OF 1'S IN ISTAT MUST BE 3, WHEN STARTING";
  const std::size_t messageEnd = r.record.find(message + "\r\n");
  ASSERT_NE(messageEnd, std::string::npos);
  EXPECT_EQ(r.record.front(), ' ');
  EXPECT_EQ(r.record.substr(messageEnd + message.size()),
            "\r\n\r\n FOR DRY BULB DEG.F        =  75.0000 AND DRY BULB DEG.F        =  75.0000\r\n\r\n\r\n"
            "   1   DRY BULB DEG.F         =       75.00    \r\n"
            "  11   PATM. PSIA             =       14.70    \r\n");
  const auto shown = std::find_if(r.screen.begin(), r.screen.end(), [&](const std::string& line) {
    return line.find(message) != std::string::npos;
  });
  ASSERT_NE(shown, r.screen.end());
  EXPECT_EQ(*(shown + 1), "");
  EXPECT_EQ(*(shown + 2), "FOR DRY BULB DEG.F        =  75.0000 AND DRY BULB DEG.F        =  75.0000");
}

// The driver's status texts stand one column right of its routine lines: two blanks before
// the text in the record file, one on the screen, whose first column is line control.
TEST_F(ChartProgram, StatusTextsStandOneColumnRightOfRoutineLines) {
  struct Case {
    const char* keys;
    std::string recordLine;
    std::string screenLine;
  };
  const Case cases[] = {
      // Dew point with humidity ratio: status code 35.
      {"1\n3\n50\n8\n0.01\nN\n3\n", "  CAN'T CALCULATE THIS SET. CHANGE VARIABLES.",
       " CAN'T CALCULATE THIS SET. CHANGE VARIABLES."},
      // Relative humidity 1.0: status code 38.
      {"1\n1\n70\n10\n1.0\nN\n3\n", "  RH IS NOT BETWEEN ZERO AND ONE.", " RH IS NOT BETWEEN ZERO AND ONE."},
      // Wet bulb equal to dry bulb: PVCAL1's divide line, one blank in the file, none on screen.
      {"1\n1\n70\n2\n70\nN\n3\n", " ROUTINE PVCAL1 HAS 0 DIVIDE OR LOG ARGUMENT ERROR.",
       "ROUTINE PVCAL1 HAS 0 DIVIDE OR LOG ARGUMENT ERROR."},
  };
  for (const Case& c : cases) {
    const Outcome r = Run(c.keys);
    EXPECT_EQ(r.record.substr(0, c.recordLine.size() + 2), c.recordLine + "\r\n") << c.keys;
    EXPECT_EQ(Count(r.screen, c.screenLine), 1u) << c.keys;
  }
}

TEST_F(ChartProgram, EndOfInputKeepsTheRecordWrittenSoFar) {
  const Outcome r = Run("1\n1\n70\n2\n60\nY\n1\n");
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.screen.back(), kEnterDryBulb);  // the reply it waited for never came
  EXPECT_EQ(r.record.size(), 2 + 76 + 2 + 2 + 11 * 49u);
}

// Closing the window (a hang-up) or a termination after a result was shown.
TEST_F(ChartProgram, TheRecordHoldsWhatTheScreenShowedWhenASignalEndsTheProgram) {
  for (const int signal : {SIGTERM, SIGHUP}) {
    test_support::ScratchDirectory dir;
    test_support::HeadlessRun run(dir.path(), {"chart", "1\n1\n70\n2\n60\n", {}, {}, {}, true});
    ASSERT_TRUE(run.WaitForOutput(kContinue)) << strsignal(signal);
    run.Signal(signal);
    run.Wait();
    EXPECT_EQ(test_support::ReadAll(dir.File("CHARTLIS.LIS")).size(), 2 + 76 + 2 + 2 + 11 * 49u) << strsignal(signal);
  }
}

// Started with standard output closed, the program must not take the record file
// for its console.
TEST_F(ChartProgram, AClosedStandardOutputDoesNotCatchTheConsole) {
  test_support::WriteAll(dir_.File("keys"), "1\n1\n70\n2\n60\nN\n3\n");
  const std::string command = "cd '" + dir_.path() + "' && HYG_DISPLAY=headless HYG_SCREEN=screens '" +
                              test_support::Program("chart") + "' <keys >&- 2>&-";
  const int raw = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(raw) && WEXITSTATUS(raw) == 0);
  const std::string record = test_support::ReadAll(dir_.File("CHARTLIS.LIS"));
  EXPECT_EQ(record.find("ENTER CHOICE"), std::string::npos);
  EXPECT_EQ(record.size(), 2 + 76 + 2 + 2 + 11 * 49u);
}

TEST_F(ChartProgram, RecordFileThatCannotBeCreatedIsReported) {
  fs::create_directory(dir_.File("CHARTLIS.LIS"));
  const Outcome r = Run("1\n1\n-9999\nN\n3\n");
  EXPECT_EQ(r.status, 0);
  Find(r.screen, "CANNOT CREATE FILE :CHARTLIS.LIS");
  Find(r.screen, "COULD NOT BE WRITTEN TO FILE :CHARTLIS.LIS");
  EXPECT_EQ(Count(r.screen, "ARE IN FILE :CHARTLIS.LIS"), 0u);
}

}  // namespace
