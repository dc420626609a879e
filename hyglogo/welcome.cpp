#include "hyglogo/welcome.hpp"

#include <array>
#include <string>

#include "hyglogo/screen_routines.hpp"
#include "hyglogo/window.hpp"
#include "platform/cp437.hpp"

namespace hyglogo {
namespace {

using namespace charset::cp437_literals;

// Colours of the 16-colour text palette.
constexpr int kBlue = 1, kMagenta = 5, kLightGrey = 7, kLightCyan = 11, kYellow = 14, kWhite = 15;
constexpr int kScreenCentre = 40;
constexpr int kBigLetterWidth = 8;
constexpr int kPage = 0;
constexpr int kFast = 0;

constexpr std::string_view kTitle = "HYGromap";
constexpr std::string_view kTitleFill = "░"_cp437;
// The title's eight glyph rows take rows 3 to 10, directly above the description at row 11.
constexpr int kTitleRow = 3;

// The description reads on from one line into the next.
constexpr std::string_view kWelcome = "Welcome to HYGROMAP, the calculator exploring";
constexpr std::string_view kSubject = "the world of moist air (air/water vapor mixtures) properties";
constexpr int kRuleLength = 70;
constexpr std::string_view kDevelopedBy = "Software developed by";
constexpr std::string_view kAuthors = "the HYGROMAP maintainers";
// The licence is the file LICENSE beside the README, installed with them.
constexpr std::string_view kRights = "Free software, shared under the MIT License (see LICENSE)";
// Three lines of equal length, each centred within it, so that they read as a centred block.
constexpr std::array<std::string_view, 3> kInstitution = {
    "             The HYGROMAP open-source project             ",
    "      Moist air properties and psychrometric charts       ",
    "            Published for engineers everywhere            ",
};

// Holds only a view, so the text must outlive the line; the rule string below is a named local for
// that reason.
struct PageLine {
  std::string_view text;
  int row;
};

void PrintCentred(platform::Pc& pc, const PageLine& line, std::uint8_t attr) {
  PrintAt(pc, line.text, line.row, CentredColumn(line.text), attr, kPage, kFast);
}

void DrawFrame(platform::Pc& pc) {
  WindowRequest frame;
  frame.rect = WindowRect{2, 2, 24, 79};
  frame.style = 2;
  frame.fg = kYellow;
  frame.bg = kBlue;
  frame.titleColour = 0;
  frame.page = kPage;
  frame.fast = kFast;
  BWINDOW(pc, frame);
}

}  // namespace

// A 21-character text starts at 40 - 10 = 30 and ends at 50, while the 70-character rule covers
// columns 5 to 74. Texts of 80 characters or more give a column below 1, which is off the row.
int CentredColumn(std::string_view text) { return kScreenCentre - static_cast<int>(text.size()) / 2; }

void ShowWelcomePage(platform::Pc& pc) {
  platform::Display& display = pc.display();
  display.SetCursorVisible(false);
  display.Clear();
  DrawFrame(pc);
  BigText(display, kTitle, kTitleFill, kTitleRow,
          kScreenCentre - kBigLetterWidth * static_cast<int>(kTitle.size()) / 2, MakeAttribute(kLightCyan, kMagenta));

  const std::string rule(kRuleLength, charset::Cp437Char(U'═'));
  for (const PageLine& line : {PageLine{kWelcome, 11}, PageLine{kSubject, 12}, PageLine{rule, 14}})
    PrintCentred(pc, line, MakeAttribute(kLightGrey, kBlue));
  for (const PageLine& line : {PageLine{kDevelopedBy, 16}, PageLine{kAuthors, 17}, PageLine{kRights, 19}})
    PrintCentred(pc, line, MakeAttribute(kLightCyan, kBlue));
  for (std::size_t i = 0; i < kInstitution.size(); ++i)
    PrintCentred(pc, PageLine{kInstitution[i], 21 + static_cast<int>(i)}, MakeAttribute(kWhite, kBlue));

  FlushKeys(pc.keyboard());
  WaitKey(pc.keyboard());
  display.Clear();
}

}  // namespace hyglogo
