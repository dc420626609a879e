#include "platform/internal/cell_view.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/cp437.hpp"

namespace platform {
namespace {

constexpr char32_t kNoDot = 0x2800;  // the braille character without dots

// The characters of one terminal row of the view, trailing blanks removed.
std::string ViewRow(const CellView& view, int row) {
  std::string text;
  // Cells are numbered row by row: in an 80-column view, row 2 and column 3 make index 2 * 80 + 3
  // = 163. The result is UTF-8, so a byte offset in it equals a column only while the glyphs
  // before it take one byte each.
  for (int col = 0; col < view.cols(); ++col) AppendUtf8(text, view.Look(row * view.cols() + col).glyph);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Nothing wraps here, so the text must end within the row: 14 characters from column 66 fill
// columns 66 to 79.
void Write(Display& display, int row, int col, std::string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i)
    display.PutCell(row, col + static_cast<int>(i), static_cast<std::uint8_t>(text[i]), 0x07);
}

struct RowRuleCase {
  const char* name;
  bool lastRowText;  // something on row 25
  int cursorRow;     // 0: cursor hidden
  int firstRow;      // the display row shown first at 24 rows
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// RowRuleCase; failures then show the case's name instead of its raw bytes.
void PrintTo(const RowRuleCase& rule, std::ostream* out) { *out << rule.name; }

// The plain TEST of the same name below does not clash with this suite, whose instances run under
// the prefix Rule/.
class TwentyFourRows : public testing::TestWithParam<RowRuleCase> {};

TEST_P(TwentyFourRows, HideTheBlankLastRowElseTheFirst) {
  Display display;
  Write(display, 1, 1, "menu");
  if (GetParam().lastRowText) Write(display, 25, 1, "keys");
  display.SetCursorVisible(GetParam().cursorRow != 0);
  if (GetParam().cursorRow) display.SetCursor(GetParam().cursorRow, 5);
  // With 24 rows, 1 means that rows 1 to 24 show and 2 means rows 2 to 25. With 25 rows nothing
  // has to go, so the answer is 1 in each case.
  EXPECT_EQ(FirstShownRow(display, 24), GetParam().firstRow);
  EXPECT_EQ(FirstShownRow(display, 25), 1);
}

INSTANTIATE_TEST_SUITE_P(Rule, TwentyFourRows,
                         testing::Values(RowRuleCase{"BlankLastRow", false, 10, 1},
                                         RowRuleCase{"KeyRowAtTheBottom", true, 0, 2},
                                         RowRuleCase{"CursorOnTheBlankLastRow", false, 25, 2},
                                         RowRuleCase{"CursorOnTheFirstRow", true, 1, 1}),
                         [](const testing::TestParamInfo<RowRuleCase>& testInfo) { return std::string(testInfo.param.name); });

// The text on row 25 makes row 2 the first shown, so row 25 lands on view row 25 - 2 = 23 and the
// cursor at (12, 7) on (12 - 2, 7 - 1) = (10, 6).
TEST(TwentyFourRows, ShowTheCursorOnTheRowItIsShownOn) {
  Display display;
  Write(display, 25, 1, "keys");
  display.SetCursor(12, 7);
  CellView view;
  ASSERT_TRUE(view.Fit(display, false, 80, 24));
  view.Update(display);
  EXPECT_EQ(ViewRow(view, 23), "keys");
  EXPECT_EQ(view.Cursor(display), (std::pair{10, 6}));
}

TEST(TextScreens, NeedEightyColumnsAndTwentyFourRows) {
  Display display;
  CellView view;
  EXPECT_FALSE(view.Fit(display, false, 79, 25));
  EXPECT_FALSE(view.Fit(display, false, 80, 23));
  EXPECT_TRUE(view.Fit(display, false, 80, 24));
  EXPECT_TRUE(view.Fit(display, true, 30, 5)) << "the teletype fits any terminal";
}

TEST(TextScreens, AChangeRedrawsOnlyItsCell) {
  Display display;
  CellView view;
  ASSERT_TRUE(view.Fit(display, false, 80, 25));
  // The first Update after Fit reports each of the 2000 cells as changed; later ones report the
  // differences since the call before.
  EXPECT_EQ(view.Update(display).size(), 80u * 25u);
  display.PutCell(3, 4, 'x', 0x07);
  EXPECT_EQ(view.Update(display), std::vector<int>{2 * 80 + 3});
  EXPECT_TRUE(view.Update(display).empty());
}

// At 16 columns the 36 characters of the second line break into 16, 16 and 4, which makes five
// lines with "first line" and the prompt. Three fit, so the view starts at the second piece, and
// the cursor stands after the 9 characters of the prompt.
TEST(Teletype, WrapsItsLinesAndShowsTheLastDownToTheCursor) {
  Display display;
  display.WriteLine("first line");
  display.WriteLine("0123456789abcdefghijklmnopqrstuvwxyz");
  display.Write("ENTER? 12");
  CellView view;
  ASSERT_TRUE(view.Fit(display, true, 16, 3));
  view.Update(display);
  EXPECT_EQ(ViewRow(view, 0), "ghijklmnopqrstuv");
  EXPECT_EQ(ViewRow(view, 1), "wxyz");
  EXPECT_EQ(ViewRow(view, 2), "ENTER? 12");
  EXPECT_EQ(view.Cursor(display), (std::pair{2, 9}));
}

struct AreaCase {
  int cols, rows;
  int pictureCols, pictureRows;
};

class PictureAreas : public testing::TestWithParam<AreaCase> {};

// Four braille dots across (two cells) to three down (three quarters of a cell).
TEST_P(PictureAreas, KeepFourToThreeAndGrowWithTheTerminal) {
  const TerminalSize area = PictureArea(GetParam().cols, GetParam().rows);
  EXPECT_EQ(area.cols, GetParam().pictureCols);
  EXPECT_EQ(area.rows, GetParam().pictureRows);
}

INSTANTIATE_TEST_SUITE_P(Terminals, PictureAreas,
                         testing::Values(AreaCase{80, 24, 64, 24}, AreaCase{80, 30, 80, 30}, AreaCase{80, 25, 66, 25},
                                         AreaCase{132, 43, 114, 43}, AreaCase{200, 30, 80, 30}),
                         [](const testing::TestParamInfo<AreaCase>& testInfo) {
                           return std::to_string(testInfo.param.cols) + "x" + std::to_string(testInfo.param.rows);
                         });

// The chart program's legend at the right of its 640x200 screen.
Display ChartScreen() {
  Display display;
  display.SetMode(VideoMode::Graphics640x200);
  Write(display, 1, 66, "1)DRY BULB T.F");
  Write(display, 2, 66, "-*-*-*-*-*-*-");
  Write(display, 3, 66, "C: CALCULATE");
  return display;
}

// At 80x24 the picture has 64 cells for 80 text columns. A 14-character label shrunk with it would
// get about 11 cells, yet all its characters must appear.
TEST(GraphicsText, StaysWholeOnRowsOfItsOwnInTheLitColour) {
  Display display = ChartScreen();
  CellView view;
  ASSERT_TRUE(view.Fit(display, false, 80, 24));
  view.Update(display);
  EXPECT_NE(ViewRow(view, 0).find("1)DRY BULB T.F"), std::string::npos) << ViewRow(view, 0);
  EXPECT_NE(ViewRow(view, 1).find("-*-*-*-*-*-*-"), std::string::npos) << ViewRow(view, 1);
  EXPECT_NE(ViewRow(view, 2).find("C: CALCULATE"), std::string::npos) << ViewRow(view, 2);
  // On row 0 the column is also the cell index. The text was written with attribute 0x07, but the
  // cell must carry 0x0F.
  const int at = static_cast<int>(ViewRow(view, 0).find('1'));
  EXPECT_EQ(view.Look(at).attr, 0x0F) << "bright white, as the picture shows it";
}

// The chart's screen with text on each of its 25 rows: a legend of labels over
// their values at the right, an axis label at the left every fifth row.
Display FullChartScreen() {
  Display display;
  display.SetMode(VideoMode::Graphics640x200);
  for (int row = 1; row <= 25; ++row) {
    // Odd rows read like "LABEL 7" and even ones like "  8.25"; the two blanks put the value's
    // first digit in column 68, where the cursor test types.
    Write(display, row, 66, row % 2 ? "LABEL " + std::to_string(row) : "  " + std::to_string(row) + ".25");
    if (row % 5 == 0) Write(display, row, 3, "0." + std::to_string(row));
  }
  return display;
}

// Whether some row of the view shows the text.
bool ViewShows(const CellView& view, const std::string& text) {
  for (int row = 0; row < view.rows(); ++row)
    if (ViewRow(view, row).find(text) != std::string::npos) return true;
  return false;
}

TEST(GraphicsText, EveryRowStaysReadableInATerminalWithFewerRows) {
  const Display display = FullChartScreen();
  for (const TerminalSize size : {TerminalSize{80, 24}, TerminalSize{100, 24}, TerminalSize{80, 25}}) {
    CellView view;
    ASSERT_TRUE(view.Fit(display, false, size.cols, size.rows));
    view.Update(display);
    for (int row = 1; row <= 25; ++row) {
      const std::string text = row % 2 ? "LABEL " + std::to_string(row) : std::to_string(row) + ".25";
      EXPECT_TRUE(ViewShows(view, text)) << text << " at " << size.cols << "x" << size.rows;
      if (row % 5 == 0) {
        // The blank after the label tells the axis label "0.25" from the end of the value "10.25",
        // which has no blank behind it when it ends its row, because ViewRow trims there.
        EXPECT_TRUE(ViewShows(view, "0." + std::to_string(row) + " ")) << "axis label of row " << row;
      }
    }
  }
}

TEST(GraphicsText, TheCursorStandsWhereTheTypedTextShows) {
  Display display = FullChartScreen();
  Write(display, 24, 66, "   ");  // the value field cleared, then a value typed
  Write(display, 24, 68, "23");
  display.SetCursor(24, 70);
  CellView view;
  ASSERT_TRUE(view.Fit(display, false, 80, 24));
  view.Update(display);
  const auto cursor = view.Cursor(display);
  ASSERT_TRUE(cursor.has_value());
  const std::string row = ViewRow(view, cursor->first);
  ASSERT_GE(cursor->second, 2) << row;
  // The first substr cuts the row at the cursor and the second keeps the last two bytes, which
  // must be the digits typed in columns 68 and 69. The check for at least 2 above keeps the
  // subtraction from going below zero.
  EXPECT_EQ(row.substr(0, static_cast<std::size_t>(cursor->second)).substr(static_cast<std::size_t>(cursor->second) - 2), "23")
      << "the cursor at column " << cursor->second << " of: " << row;
}

TEST(GraphicsDots, ALargerTerminalGivesMoreOfThem) {
  Display display;
  display.SetMode(VideoMode::Graphics640x200);
  for (int x = 0; x < 640; ++x) display.SetPixel(x, 100, 1);  // a line across the whole screen
  const auto litCells = [&](int cols, int rows) {
    CellView view;
    // EXPECT and not ASSERT, because a failing ASSERT returns without a value and this lambda
    // returns a count.
    EXPECT_TRUE(view.Fit(display, false, cols, rows));
    view.Update(display);
    int lit = 0;
    for (int i = 0; i < cols * rows; ++i) lit += view.Look(i).glyph > kNoDot;
    return lit;
  };
  // The line is one pixel high and spans the screen, so it lights one cell in each column of the
  // picture: the 64 and 114 columns that PictureAreas expects for these sizes.
  EXPECT_EQ(litCells(80, 24), 64);
  EXPECT_EQ(litCells(132, 43), 114);
}

TEST(Marks, TheCursorCrossShowsAtBrailleScaleAndGoesWhenDrawnAgain) {
  Display display = ChartScreen();
  const std::vector<std::uint8_t> dots = display.pixels();
  CellView view;
  ASSERT_TRUE(view.Fit(display, false, 80, 24));
  view.Update(display);
  // This spot is clear of the legend, which begins at x = 65 * 8 = 520 and ends above y = 24. The
  // cells under the cross are therefore blank before it, and must be default cells again after the
  // second toggle.
  const Mark cross{MarkShape::Cross, 300, 150, 0};
  display.ToggleMark(cross);
  const std::vector<int> shown = view.Update(display);
  EXPECT_GE(shown.size(), 2u) << "the cross spans more than one cell";
  for (int index : shown) EXPECT_GT(view.Look(index).glyph, kNoDot);
  EXPECT_EQ(display.pixels(), dots) << "a mark changes no dot";
  display.ToggleMark(cross);
  for (int index : view.Update(display)) EXPECT_EQ(view.Look(index), CellLook{});
}

TEST(Marks, APointShowsItsNumeral) {
  Display display = ChartScreen();
  display.ToggleMark(Mark{MarkShape::Point, 320, 100, 4});
  CellView view;
  ASSERT_TRUE(view.Fit(display, false, 80, 24));
  view.Update(display);
  // The point at the middle of 640x200 falls in column 320 * 64 / 640 = 32 and row 100 * 24 / 200
  // = 12 of the 64x24 picture.
  EXPECT_EQ(ViewRow(view, 12).find("IV"), 32u) << ViewRow(view, 12);
}

struct GraphicsChange {
  const char* name;
  std::function<void(Display&)> apply;
};

// A graphics screen brought up to date change by change, each frame drawing only
// what changed, shows what a view fitted to it afresh shows, cell for cell.
TEST(GraphicsUpdates, ShowWhatAFreshViewShows) {
  const Mark cross{MarkShape::Cross, 300, 150, 0};
  const std::vector<GraphicsChange> changes = {
      {"the cross drawn", [&](Display& d) { d.ToggleMark(cross); }},
      {"a line of dots", [](Display& d) { for (int x = 100; x < 400; ++x) d.SetPixel(x, 120, 1); }},
      {"the cross moved", [&](Display& d) {
         d.ToggleMark(cross);
         d.ToggleMark(Mark{MarkShape::Cross, 308, 150, 0});
       }},
      {"text over the dots", [](Display& d) { Write(d, 16, 20, "0.1"); }},
      {"a value typed in the legend", [](Display& d) {
         Write(d, 4, 66, "23.5");
         d.SetCursor(4, 70);
       }},
      {"the value blanked", [](Display& d) { Write(d, 4, 66, "    "); }},
      {"a point defined", [](Display& d) { d.ToggleMark(Mark{MarkShape::Point, 320, 100, 2}); }},
      {"dots under the point's numeral", [](Display& d) { d.SetPixel(321, 101, 1); }},
  };
  for (const TerminalSize size : {TerminalSize{80, 24}, TerminalSize{120, 40}}) {
    Display display = ChartScreen();
    CellView kept;
    ASSERT_TRUE(kept.Fit(display, false, size.cols, size.rows));
    kept.Update(display);
    for (const GraphicsChange& change : changes) {
      change.apply(display);
      kept.Update(display);
      CellView fresh;
      ASSERT_TRUE(fresh.Fit(display, false, size.cols, size.rows));
      fresh.Update(display);
      for (int i = 0; i < size.cols * size.rows; ++i)
        ASSERT_EQ(kept.Look(i), fresh.Look(i)) << change.name << ": cell " << i % size.cols << "," << i / size.cols
                                               << " at " << size.cols << "x" << size.rows;
      EXPECT_EQ(kept.Cursor(display), fresh.Cursor(display)) << change.name;
    }
  }
}

TEST(Notice, SaysWhatIsNeededAndHowToGoOnOrLeaveWithinTheWidth) {
  const std::vector<std::string> lines = NoticeLines(TerminalSize{80, 24}, 20, 10);
  std::string text;
  for (const std::string& line : lines) {
    EXPECT_LE(line.size(), 20u) << line;
    // Joining the lines with blanks lets the searches below find a phrase that was broken across
    // two lines.
    text += line + " ";
  }
  EXPECT_NE(text.find("80x24"), std::string::npos);
  EXPECT_NE(text.find("this one is 20x10"), std::string::npos);
  EXPECT_NE(text.find("goes on"), std::string::npos);
  EXPECT_NE(text.find("Ctrl-C leaves."), std::string::npos);
}

// The short wording has 27 characters, so it fits one line of 30 columns; at 10 columns it breaks
// at each blank. At 4 columns the words themselves are cut, and the third row ends the text at
// "80x2".
TEST(Notice, InATinyTerminalSaysWhatIsNeededAndHowToLeave) {
  struct Case {
    int cols, rows;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {10, 5, {"Needs", "80x24.", "Ctrl-C", "leaves."}},
      {30, 2, {"Needs 80x24. Ctrl-C leaves."}},
      {4, 3, {"Need", "s", "80x2"}},  // nothing fits whole: as much as fits
  };
  for (const Case& c : cases) EXPECT_EQ(NoticeLines(TerminalSize{80, 24}, c.cols, c.rows), c.lines) << c.cols << "x" << c.rows;
}

}  // namespace
}  // namespace platform
