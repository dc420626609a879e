#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string_view>

#include "hyghelp/help.hpp"
#include "platform/cp437.hpp"
#include "platform/pc.hpp"
#include "tests/support/case_name.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/scratch_directory.hpp"
#include "tests/support/screen_text.hpp"

namespace hyghelp {
namespace {

using platform::ExtendedKey;
using platform::Key;
using testing::HasSubstr;
using testing::StartsWith;

// Display rows 2 to 24 hold the text, which is also the distance that one PgDn moves in the cases
// below.
constexpr std::size_t kPage = 23;  // text rows between the title row and the key help row

// Manual lines may end in blanks, while the rows they are compared with come without them.
std::string Trimmed(std::string text) {
  // For a text of blanks only, or an empty one, find_last_not_of gives npos, and npos + 1 wraps to
  // 0, so the whole text is erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

using test_support::RowText;

// One argument list, without the program's name, and whether it should count as holding the menu
// switch.
struct SwitchCase {
  const char* name;
  std::vector<std::string> args;
  bool menuSwitch;
};

// Rebuilds a readable command line for failure messages: {"x", "/S"} gives "HYGHELP x /S", and an
// empty list gives just "HYGHELP".
std::string Joined(const std::vector<std::string>& args) {
  std::string text = "HYGHELP";
  for (const auto& arg : args) text += " " + arg;
  return text;
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// SwitchCase; without it a failing case would be shown as raw bytes.
void PrintTo(const SwitchCase& c, std::ostream* out) { *out << Joined(c.args); }

class MenuSwitch : public testing::TestWithParam<SwitchCase> {};

// The cases fix the limits of the match: either case of the letter and any position count, while a
// dash, a missing slash or a longer word such as "/ss" does not.
TEST_P(MenuSwitch, IsSlashSInEitherCase) {
  EXPECT_EQ(HasMenuSwitch(GetParam().args), GetParam().menuSwitch);
}

// The calculator starts "HYGHELP " or "HYGHELP  /s"; the shell splits the words.
INSTANTIATE_TEST_SUITE_P(Arguments, MenuSwitch,
                         testing::Values(SwitchCase{"NoArguments", {}, false},
                                         SwitchCase{"LowerCase", {"/s"}, true},
                                         SwitchCase{"UpperCase", {"/S"}, true},
                                         SwitchCase{"AfterAnotherWord", {"x", "/S"}, true},
                                         SwitchCase{"OtherLetter", {"/x"}, false},
                                         SwitchCase{"WithoutSlash", {"s"}, false},
                                         SwitchCase{"DashForSlash", {"-s"}, false},
                                         SwitchCase{"LongerWord", {"/ss"}, false}),
                         test_support::CaseName());

TEST(OpeningLine, IsTheTitlePageWithoutTheSwitch) {
  EXPECT_EQ(OpeningLine(UserManual(), {}), 0u);
  EXPECT_EQ(OpeningLine(UserManual(), {"/x"}), 0u);
}

TEST(OpeningLine, IsTheMenuSectionWithTheSwitch) {
  const Manual& manual = UserManual();
  // Comparing the title's text, not just an index, catches a section put in front of the menu
  // section: kMenuSection would then point at another title. The expected text has no "# ", as
  // ParseManual has taken it off.
  for (const std::string arg : {"/s", "/S"})
    EXPECT_EQ(manual.lines[OpeningLine(manual, {arg})], "2  The menu bar and its commands") << arg;
}

TEST(ParseManual, TakesTheMarkerOffSectionTitles) {
  // The fourth line starts with "#" but has no blank after it, so it stays as it is and is no
  // section. The closing line feed adds no empty sixth line.
  const Manual manual = ParseManual("intro\n# One\ntext\n#not a title\n# Two\n");
  EXPECT_EQ(manual.lines, (std::vector<std::string>{"intro", "One", "text", "#not a title", "Two"}));
  EXPECT_EQ(manual.sections, (std::vector<std::size_t>{1, 4}));
}

TEST(ManualText, LinesFit80ColumnsInPrintableCodePage437) {
  for (const auto& line : UserManual().lines) {
    // Code page 437 uses one byte for each character, so the size in bytes is the width in
    // columns.
    EXPECT_LE(line.size(), 80u) << line;
    for (const char c : line) {
      // Where char is signed, byte 248 (the degree sign) would be -8 and fail the test against 32;
      // the cast makes it 248.
      const auto code = static_cast<unsigned char>(c);
      // The conversion to int in the message prints the code as a number instead of sending the
      // control character itself.
      EXPECT_TRUE(code >= 32 && code != 127) << "control code " << int(code) << " in: " << line;
    }
  }
}

// Source text stored as UTF-8 would give "\xC2\xB0F", which the PC shows as "┬░F".
TEST(ManualText, TemperatureUnitsUseTheDegreeSignOfThePcSet) {
  // Looks at the stored bytes, before any parsing, because the encoding is settled when the text
  // is compiled.
  const std::string_view text = ManualText();
  // The literal is split because F and C are hexadecimal digits: written in one piece, the escape
  // would run on and read F8F as one number.
  EXPECT_THAT(text, HasSubstr("\xF8" "F"));
  EXPECT_THAT(text, HasSubstr("\xF8" "C"));
  EXPECT_THAT(text, testing::Not(HasSubstr("\xC2\xB0")));
}

TEST(ManualText, ContentsListsEverySection) {
  const Manual& manual = UserManual();
  // These two checks stop the test at once, since the lines below index the first two sections and
  // rely on the first being the contents.
  ASSERT_GE(manual.sections.size(), 2u);
  ASSERT_EQ(manual.lines[manual.sections[0]], "Contents");
  // Only the lines from the contents title up to the next section title are searched. Otherwise a
  // mention elsewhere in the manual could hide a missing entry.
  const auto contentsBegin = manual.lines.begin() + static_cast<long>(manual.sections[0]);
  const auto contentsEnd = manual.lines.begin() + static_cast<long>(manual.sections[1]);
  // Starts at 1 because the contents do not list themselves.
  for (std::size_t s = 1; s < manual.sections.size(); ++s) {
    // An entry is three blanks and then the title exactly as it stands at its section, number
    // included, so "10  The chart program" is looked for as "   10  The chart program". Renaming a
    // section means changing both places.
    const std::string entry = "   " + manual.lines[manual.sections[s]];
    EXPECT_NE(std::find(contentsBegin, contentsEnd, entry), contentsEnd) << entry;
  }
}

// Beyond the calculator the manual covers every program, the environment and the
// files, in the facts a user would otherwise have to guess.
TEST(ManualText, CoversEveryProgramTheEnvironmentAndTheFiles) {
  const std::string manual = test_support::Flowing(ManualText());
  for (const char* phrase : {
           // the five programs
           "Five programs make up HYGROMAP: hygromap, the calculator; hyglogo, its welcome page; "
           "hyghelp, this manual; chart,",
           "and hygro, the ASHRAE Handbook's relations (section 13), both calculators' engines and "
           "charts from the command line, for scripts and spreadsheets (man hygro)",
           // the modern engine as the reference, and what the ideal-gas form leaves out
           "The reference itself is hygro's modern engine, ashrae, the default of hygro",
           "the enhancement factor of real air, about 0.4 % in HR at 1 atm",
           // the chart program: its menu, the text calculation and the graphical chart
           "Its menu asks for a number and Enter: 1 calculations without graphics: the text calculation "
           "2 the graphical chart 3 leave the program",
           "Relative humidity is typed as a fraction from 0 to 1 (0.5 for 50 %), not in percent",
           "Every result and message also goes to the record file CHARTLIS.LIS",
           "V the cursor speed", "End back to the menu", "W append the values shown last to CHARTOUT.LIS",
           "P, E, D and the speed menu each take a single key, without Enter; only G reads a typed line",
           // the variables the programs read
           "(hygromap, hyglogo, hyghelp and chart read the first six; hygro reads none of them)",
           "HYG_DISPLAY terminal, window", "HYG_GRAPHICS braille, sixel or kitty", "NO_COLOR", "HYG_SCREEN ",
           "HYG_SCREEN_ATTRS", "HYG_CLOCK", "HYG_PRINTER", "HYG_SHELL_LOG", "PAGER", "SHELL", "TMPDIR",
           // where each file goes
           "Every file is written in the current directory",
           "HYGROMAP.RPT the calculator's report: Sv appends, Ls shows it. On disk its name is hygromap.rpt",
           "CHARTLIS.LIS the record of chart's text calculation", "CHARTOUT.LIS the values that W writes",
       })
    EXPECT_NE(manual.find(phrase), std::string::npos) << phrase;
}

// The display after viewing the manual with these arguments and keys: the keys
// run out with the page still on the screen.
platform::Display Viewed(const std::vector<std::string>& args, const std::vector<Key>& keys) {
  // Declared before pc, which reads from it, so that it is destroyed after pc.
  platform::ScriptedKeys script;
  for (const Key key : keys) script.Push(key);
  platform::Pc pc("hyghelp", script);
  // The viewer asks for another key once the script is used up, and the exception that follows
  // ends it without a leave key. The keys given must not include Esc or Q: ShowManual would then
  // return normally and this check would fail.
  EXPECT_THROW(ShowManual(pc, args), platform::EndOfInput);
  // The display belongs to the local pc, so it is returned by value and the caller can look at it
  // after pc is gone.
  return pc.display();
}

// The text rows of the display.
std::vector<std::string> ShownPage(const platform::Display& display) {
  std::vector<std::string> rows;
  // Display rows count from 1 and row 1 is the title, so the text is in rows 2 to 24; row 25 with
  // the key help is left out.
  for (int row = 2; row <= 1 + static_cast<int>(kPage); ++row) rows.push_back(RowText(display, row));
  return rows;
}

// The page of the manual from line top, as the display shows it.
std::vector<std::string> ManualPage(std::size_t top) {
  const auto& lines = UserManual().lines;
  std::vector<std::string> rows;
  // Past the end of the manual the page is filled with empty rows, so the result has kPage rows
  // for any top and can be compared whole with ShownPage.
  for (std::size_t i = top; i < top + kPage; ++i) rows.push_back(i < lines.size() ? Trimmed(lines[i]) : "");
  return rows;
}

// Gives the zero-based line of a section's title. UserManual parses the text on its first call, so
// this also works while the parameter lists below are being built. The index is not checked.
std::size_t SectionLine(std::size_t section) { return UserManual().sections[section]; }

TEST(ManualViewer, ShowsTheTitleAndTheKeysOfTheViewer) {
  // With no keys the script ends at the first read, which leaves the opening page on the display.
  const auto display = Viewed({}, {});
  EXPECT_EQ(RowText(display, 1), " HYGROMAP Ver. 3.4  -  User Manual");
  EXPECT_THAT(RowText(display, 25), HasSubstr("Esc or Q: leave"));
  EXPECT_EQ(ShownPage(display), ManualPage(0));
}

// Arguments and keys for one viewing, with the line expected at the top afterwards. Tops are
// written through SectionLine and kPage so that they follow the text when it grows. The cases for
// the last page subtract kPage from the number of lines, an unsigned difference that needs a
// manual of at least 23 lines.
struct ScrollCase {
  const char* name;
  std::vector<std::string> args;
  std::vector<Key> keys;
  std::size_t top;  // the manual line at the top of the page
};

// Gives the number of keys only, as a cursor key has no character to print.
void PrintTo(const ScrollCase& c, std::ostream* out) {
  *out << Joined(c.args) << " and " << c.keys.size() << " keys";
}

class ManualScrolling : public testing::TestWithParam<ScrollCase> {};

TEST_P(ManualScrolling, ShowsThePageFromTheExpectedLine) {
  // All 23 text rows are compared, not just the first, so a row that was not redrawn after
  // scrolling shows up as well.
  EXPECT_EQ(ShownPage(Viewed(GetParam().args, GetParam().keys)), ManualPage(GetParam().top));
}

// Named here because the cases need extended keys, which carry a scan code and no character.
constexpr Key kLeft = ExtendedKey(platform::scan::kLeft), kRight = ExtendedKey(platform::scan::kRight),
              kPgDn = ExtendedKey(platform::scan::kPgDn), kEnd = ExtendedKey(platform::scan::kEnd),
              kHome = ExtendedKey(platform::scan::kHome);

// Sections: 0 the contents, 1 the main screen, 2 the menu bar (where "/s" opens).
INSTANTIATE_TEST_SUITE_P(
    Keys, ManualScrolling,
    testing::Values(ScrollCase{"RightToTheContents", {}, {kRight}, SectionLine(0)},
                    ScrollCase{"RightTwiceToTheMainScreen", {}, {kRight, kRight}, SectionLine(1)},
                    ScrollCase{"LeftOnTheTitlePageStays", {}, {kLeft}, 0},
                    ScrollCase{"SwitchOpensAtTheMenuBar", {"/s"}, {}, SectionLine(2)},
                    ScrollCase{"SwitchThenLeft", {"/S"}, {kLeft}, SectionLine(1)},
                    ScrollCase{"SwitchThenRight", {"/s"}, {kRight}, SectionLine(3)},
                    ScrollCase{"SwitchThenPageDown", {"/s"}, {kPgDn}, SectionLine(2) + kPage},
                    ScrollCase{"SwitchThenHome", {"/s"}, {kHome}, 0},
                    ScrollCase{"EndShowsTheLastPage", {}, {kEnd}, UserManual().lines.size() - kPage},
                    ScrollCase{"RightAfterEndStays", {}, {kEnd, kRight}, UserManual().lines.size() - kPage}),
    test_support::CaseName());

TEST(ManualViewer, HighlightsSectionTitles) {
  const auto display = Viewed({"/s"}, {});
  // With "/s" the section title is in display row 2, the first text row, and the rows below it are
  // an empty line and a plain one. Attributes are compared with each other, so the test does not
  // depend on which colours the viewer uses.
  EXPECT_NE(display.CellAt(2, 1).attr, display.CellAt(3, 1).attr);
  EXPECT_EQ(display.CellAt(3, 1).attr, display.CellAt(4, 1).attr);
}

TEST(HelpProgram, RunsHeadlessFromAKeyScript) {
  const test_support::ScratchDirectory dir;
  // The script turns one page, takes a snapshot of the screen and leaves with a small q, so this
  // also covers the way out that Viewed never takes.
  const test_support::ProgramRun run =
      test_support::RunHeadless(dir.path(), {.program = "hyghelp", .keys = "<PgDn><Snap>q", .arguments = {"/S"}});
  ASSERT_EQ(run.status, 0);  // q leaves with status 0, no final snapshot
  // Has to hold before the first snapshot is read below.
  ASSERT_EQ(run.snapshots.size(), 1u);

  const auto snapshot = test_support::Lines(run.snapshots[0]);
  // One header line and the 25 rows of the display, so display row n is snapshot[n].
  ASSERT_EQ(snapshot.size(), 26u);
  EXPECT_THAT(snapshot[0], StartsWith("=== hyghelp snapshot 1 text 80x25 cursor "));
  EXPECT_EQ(snapshot[1], " HYGROMAP Ver. 3.4  -  User Manual");
  // The page down moves 23 lines on from the menu section, just as in the scrolling case for "/s"
  // with PgDn.
  const std::size_t top = SectionLine(2) + kPage;  // "/S" opens at the menu section
  const auto page = ManualPage(top);
  // The text starts at display row 2, hence the offset. The snapshot is UTF-8 while the manual is
  // in code page 437, so each expected row is converted before the comparison.
  for (std::size_t row = 0; row < kPage; ++row)
    EXPECT_EQ(snapshot[2 + row], platform::Cp437ToUtf8(page[row]));
  // The status row counts lines from 1 while top counts from 0, hence the + 1. The blank after the
  // total keeps a longer number from matching.
  EXPECT_THAT(snapshot[25], StartsWith(" Line " + std::to_string(top + 1) + " of " +
                                       std::to_string(UserManual().lines.size()) + " "));
}

}  // namespace
}  // namespace hyghelp
