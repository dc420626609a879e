// Pictures of the graphics modes for terminals: their size and scaling, the
// sixel and kitty images, the terminal's answers, and which tiles a change resends.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "platform/display.hpp"
#include "platform/internal/kitty.hpp"
#include "platform/internal/picture.hpp"
#include "platform/internal/sixel.hpp"
#include "platform/internal/terminal_graphics.hpp"
#include "platform/internal/terminal_images.hpp"
#include "platform/palette.hpp"

namespace platform {
namespace {

TEST(FitPicture, WholeMultiplesOf640x480WhenOneFitsElseTheLargest4To3) {
  struct Case {
    int spaceWidth, spaceHeight;
    PictureSize expected;
  };
  const std::vector<Case> cases = {
      {640, 480, {640, 480}},    {800, 600, {640, 480}},   {1280, 1000, {1280, 960}},
      {2000, 960, {1280, 960}},  {480, 325, {433, 324}},   {400, 1000, {400, 300}},
      {0, 0, {0, 0}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FitPicture(c.spaceWidth, c.spaceHeight), c.expected) << c.spaceWidth << "x" << c.spaceHeight;
}

TEST(Picture, RepeatsThe640x200RowsEvenlyAndShowsDotsInPcColours) {
  Display d;
  d.SetMode(VideoMode::Graphics640x200);
  d.SetPixel(3, 0, 1);
  d.SetPixel(3, 1, 1);
  d.SetPixel(5, 199, 1);
  const Picture picture(d, {640, 480});
  // 200 rows fill 480: rows 0 and 1 each take 2 or 3 picture rows, 5 in all.
  int lit = 0;
  for (int y = 0; y < 5; ++y) lit += picture.ColourAt(3, y) == 15;
  EXPECT_EQ(lit, 5);
  EXPECT_EQ(picture.ColourAt(3, 5), 0);
  EXPECT_EQ(picture.ColourAt(5, 479), 15);
  EXPECT_EQ(picture.ColourAt(4, 479), 0);
  // A cell of 8x8 dots: 19.2 picture rows, so the first cell's pixel 19 (whose centre
  // lies below 19.2) shows the next cell; the last cell's pixels reach the corner.
  EXPECT_EQ(picture.CellsArea(25, 80, 25, 80), (PixelRect{632, 461, 640, 480}));
  EXPECT_EQ(picture.CellsArea(1, 1, 1, 1), (PixelRect{0, 0, 8, 19}));
  EXPECT_EQ(picture.ColourAt(3, 18), 0);
  d.SetPixel(3, 8, 1);
  EXPECT_EQ(picture.ColourAt(3, 19), 15);
}

TEST(Picture, ScalesByWholePixelsWithoutBlending) {
  Display d;
  d.SetMode(VideoMode::Graphics640x480);
  d.SetPixel(1, 1, 12);
  const Picture picture(d, {1280, 960});
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(picture.ColourAt(x, y), (x / 2 == 1 && y / 2 == 1) ? 12 : 0);
}

// The brightness of a PC colour, 0 to 255.
double Brightness(std::uint8_t colour) {
  const Rgb c = kPcColours[colour];
  return (c.r + c.g + c.b) / 3.0;
}

// The brightness a picture pixel would have if it showed the dots under it in exact
// proportion: 8x8 samples spread over the pixel's share of the display.
double IdealBrightness(const Display& d, PictureSize size, int x, int y) {
  constexpr int kSamples = 8;
  double sum = 0;
  for (int sy = 0; sy < kSamples; ++sy)
    for (int sx = 0; sx < kSamples; ++sx) {
      const int dotX = static_cast<int>((x + (sx + 0.5) / kSamples) * d.width() / size.width);
      const int dotY = static_cast<int>((y + (sy + 0.5) / kSamples) * d.height() / size.height);
      sum += Brightness(DotPcColour(d.mode(), d.Pixel(dotX, dotY)));
    }
  return sum / (kSamples * kSamples);
}

// Shrunk below 1:1 (a chart in a small terminal or window), each digit drawn in a row
// of text reads back as itself without doubt: its pixels lie nearer to the font's glyph
// of that digit shown in exact proportion than to any other digit's, by a margin (the
// nearest dot alone lies as near as 0.93 of the way, and 4 reads as 1). Each of eight
// places falls differently on the pixels.
TEST(Picture, ShrunkDigitsReadBackAsThemselves) {
  constexpr double kClearlyNearer = 0.75;
  struct Case {
    const char* name;
    VideoMode mode;
    PictureSize size;
    std::uint8_t attr;
  };
  const std::vector<Case> cases = {
      {"the chart program in an 80x24 xterm of 6x13 cells", VideoMode::Graphics640x200, {398, 298}, 0x0F},
      {"the chart program in a 100x40 xterm", VideoMode::Graphics640x200, {600, 450}, 0x0F},
      {"the SI chart in an 80x24 xterm", VideoMode::Graphics640x480, {398, 298}, 0x0E},
      {"the SI chart in a 560x420 window", VideoMode::Graphics640x480, {560, 420}, 0x1F},
  };
  for (const Case& c : cases) {
    Display d;
    d.SetMode(c.mode);
    constexpr int kRow = 5;
    for (int col = 1; col <= 8; ++col) {
      std::vector<std::vector<double>> ideal(10);  // each digit's pixels at this place
      std::vector<std::vector<double>> shown(10);
      for (int digit = 0; digit < 10; ++digit) {
        d.PutCell(kRow, col, static_cast<std::uint8_t>('0' + digit), c.attr);
        const Picture picture(d, c.size);
        const PixelRect area = picture.CellsArea(kRow, col, kRow, col);
        for (int y = area.top; y < area.bottom; ++y)
          for (int x = area.left; x < area.right; ++x) {
            ideal[static_cast<std::size_t>(digit)].push_back(IdealBrightness(d, c.size, x, y));
            shown[static_cast<std::size_t>(digit)].push_back(Brightness(picture.ColourAt(x, y)));
          }
      }
      for (std::size_t digit = 0; digit < 10; ++digit) {
        const auto distance = [&](std::size_t other) {
          double sum = 0;
          for (std::size_t i = 0; i < shown[digit].size(); ++i)
            sum += (shown[digit][i] - ideal[other][i]) * (shown[digit][i] - ideal[other][i]);
          return std::sqrt(sum);
        };
        double nearestOther = std::numeric_limits<double>::max();
        for (std::size_t other = 0; other < 10; ++other)
          if (other != digit) nearestOther = std::min(nearestOther, distance(other));
        EXPECT_LT(distance(digit), kClearlyNearer * nearestOther) << c.name << ", column " << col << ", digit " << digit;
      }
    }
  }
}

// The sixels of one colour in an image: the text after "#c" up to the next "$", "-" or the end.
std::vector<std::string> SixelRowsOf(const std::string& image, int colour) {
  std::vector<std::string> rows;
  const std::regex row("#" + std::to_string(colour) + "([^;$#\\-\\x1b][^$#\\-\\x1b]*)");
  for (std::sregex_iterator it(image.begin(), image.end(), row), end; it != end; ++it) rows.push_back((*it)[1]);
  return rows;
}

TEST(Sixel, PaintsEveryPixelInTheColoursItUsesRunLengthCoded) {
  Display d;
  d.SetMode(VideoMode::Graphics640x480);
  for (int x = 0; x < 10; ++x) d.SetPixel(x, 0, 14);  // a yellow line along the top row
  d.SetPixel(2, 6, 4);                                // one red dot in the second band
  const Picture picture(d, {640, 480});
  std::string image;
  AppendSixel(picture, {0, 0, 12, 7}, image);
  EXPECT_TRUE(image.starts_with("\x1bP0;1;0q\"1;1;12;7")) << image;
  EXPECT_TRUE(image.ends_with("\x1b\\"));
  // Registers for the colours used only, in percent: yellow 255,255,85.
  EXPECT_NE(image.find("#14;2;100;100;33"), std::string::npos);
  EXPECT_NE(image.find("#4;2;67;0;0"), std::string::npos);
  EXPECT_EQ(image.find("#1;2"), std::string::npos);
  // Band 1: yellow has the top bit for ten pixels ('@' = 63 + 1), black the five rows
  // below them and all six rows of the last two pixels ('~' = 63 + 63).
  EXPECT_EQ(SixelRowsOf(image, 14), (std::vector<std::string>{"!10@"}));
  EXPECT_EQ(SixelRowsOf(image, 0), (std::vector<std::string>{"!10}~~", "@@?!9@"}));
  // Band 2 holds one row: red at x = 2 only.
  EXPECT_EQ(SixelRowsOf(image, 4), (std::vector<std::string>{"??@"}));
  EXPECT_EQ(std::count(image.begin(), image.end(), '-'), 1);
}

TEST(Kitty, SendsZlibRgbInChunksAndPlacesWithoutMovingTheCursor) {
  Display d;
  d.SetMode(VideoMode::Graphics640x480);
  for (int y = 0; y < 480; y += 2)
    for (int x = (y / 2) % 7; x < 640; x += 3) d.SetPixel(x, y, static_cast<std::uint8_t>((x + y) % 16));
  const Picture picture(d, {640, 480});
  std::string commands;
  AppendKittyImage(picture, {0, 0, 640, 480}, 7, commands);
  const std::regex chunk("\\x1b_G([^;]*);([A-Za-z0-9+/=]*)\\x1b\\\\");
  std::vector<std::string> keys;
  std::size_t total = 0;
  for (std::sregex_iterator it(commands.begin(), commands.end(), chunk), end; it != end; ++it) {
    keys.push_back((*it)[1]);
    EXPECT_LE((*it)[2].length(), 4096u);
    total += static_cast<std::size_t>((*it)[0].length());
  }
  ASSERT_GT(keys.size(), 1u);
  EXPECT_EQ(total, commands.size());  // nothing between the chunks
  EXPECT_EQ(keys.front(), "a=T,f=24,o=z,s=640,v=480,i=7,p=1,C=1,q=2,m=1");
  for (std::size_t i = 1; i + 1 < keys.size(); ++i) EXPECT_EQ(keys[i], "q=2,m=1");
  EXPECT_EQ(keys.back(), "q=2,m=0");
}

TEST(TerminalAnswers, ReadsSixelKittyAndSizesFromTheReplies) {
  struct Case {
    const char* name;
    std::string replies;
    bool answered, sixel, kitty;
    int cellWidth, cellHeight, windowWidth;
  };
  const std::vector<Case> cases = {
      {"xterm as a VT340", "\x1b[4;600;800t\x1b[6;20;10t\x1b[?63;1;2;4;6;9;15;22c", true, true, false, 10, 20, 800},
      {"kitty", "\x1b_Gi=31;OK\x1b\\\x1b[4;600;800t\x1b[6;20;10t\x1b[?62;c", true, false, true, 10, 20, 800},
      {"tmux", "\x1b[?1;2c", true, false, false, 0, 0, 0},
      {"Linux console", "\x1b[?6c", true, false, false, 0, 0, 0},
      {"only part come back", "\x1b[6;20;10t", false, false, false, 10, 20, 0},
      {"a kitty refusal", "\x1b_Gi=31;ENOTSUPPORTED\x1b\\\x1b[?62;4c", true, true, false, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const TerminalAnswers a = ParseTerminalAnswers(c.replies);
    EXPECT_EQ(a.answered, c.answered) << c.name;
    EXPECT_EQ(a.sixel, c.sixel) << c.name;
    EXPECT_EQ(a.kitty, c.kitty) << c.name;
    EXPECT_EQ(a.cell.width, c.cellWidth) << c.name;
    EXPECT_EQ(a.cell.height, c.cellHeight) << c.name;
    EXPECT_EQ(a.windowWidth, c.windowWidth) << c.name;
  }
}

// What a terminal says of its size is taken only when it could be a screen's; else
// (when it said anything) the graphics go to braille. No descriptor: the kernel is not asked.
TEST(TerminalAnswers, CellSizesNoScreenHasMeanBraille) {
  struct Case {
    const char* name;
    std::string replies;
    int columns, lines;
    std::optional<std::pair<int, int>> cell;  // width, height
  };
  const std::vector<Case> cases = {
      {"a usual cell", "\x1b[6;16;8t", 80, 24, std::pair{8, 16}},
      {"nothing told", "", 80, 24, std::pair{8, 16}},
      {"the window shared among the cells", "\x1b[4;480;640t", 80, 24, std::pair{8, 20}},
      {"a cell that is wrong, the window right", "\x1b[6;3000;3000t\x1b[4;480;640t", 80, 24, std::pair{8, 20}},
      {"3000 pixels", "\x1b[6;3000;3000t", 80, 24, std::nullopt},
      {"100000 pixels", "\x1b[6;100000;100000t", 80, 24, std::nullopt},
      {"the largest int", "\x1b[6;2147483647;2147483647t", 80, 24, std::nullopt},
      {"beyond an int", "\x1b[6;99999999999;8t", 80, 24, std::nullopt},
      {"a window of the largest int", "\x1b[4;2147483647;2147483647t", 80, 24, std::nullopt},
      {"smaller than braille's dots", "\x1b[6;3;1t", 80, 24, std::nullopt},
      {"10000 columns of a usual cell", "", 10000, 10000, std::nullopt},
      {"an 8K screen's 960 columns", "\x1b[6;16;8t", 960, 270, std::pair{8, 16}},
  };
  for (const Case& c : cases) {
    const std::optional<CellPixels> cell = CellSize(ParseTerminalAnswers(c.replies), -1, c.columns, c.lines);
    ASSERT_EQ(cell.has_value(), c.cell.has_value()) << c.name;
    if (cell) {
      EXPECT_EQ(std::pair(cell->width, cell->height), *c.cell) << c.name;
    }
  }
}

TEST(TerminalAnswers, HygGraphicsForcesTheProtocolElseKittyThenSixelThenBraille) {
  TerminalAnswers both;
  both.sixel = both.kitty = true;
  EXPECT_EQ(ChooseProtocol(std::nullopt, both), GraphicsProtocol::Kitty);
  EXPECT_EQ(ChooseProtocol("sixel", both), GraphicsProtocol::Sixel);
  EXPECT_EQ(ChooseProtocol("braille", both), GraphicsProtocol::Braille);
  EXPECT_EQ(ChooseProtocol("kitty", TerminalAnswers{}), GraphicsProtocol::Kitty);
  TerminalAnswers sixel;
  sixel.sixel = true;
  EXPECT_EQ(ChooseProtocol(std::nullopt, sixel), GraphicsProtocol::Sixel);
  EXPECT_EQ(ChooseProtocol(std::nullopt, TerminalAnswers{}), GraphicsProtocol::Braille);
}

// Where each image of a frame is put: the "line;column" of the cursor moves.
std::vector<std::string> Placements(const std::string& frame) {
  std::vector<std::string> places;
  const std::regex move("\\x1b\\[([0-9]+;[0-9]+)H");
  for (std::sregex_iterator it(frame.begin(), frame.end(), move), end; it != end; ++it) places.push_back((*it)[1]);
  return places;
}

TEST(TerminalImages, AChangeResendsOnlyTheTilesItTouches) {
  for (GraphicsProtocol protocol : {GraphicsProtocol::Sixel, GraphicsProtocol::Kitty}) {
    Display d;
    d.SetMode(VideoMode::Graphics640x480);
    // Cells of 8x16 pixels in a terminal of 80x31 cells: the picture is 640x480.
    TerminalImages images(protocol, {8, 16});
    std::string first;
    images.Frame(d, 80, 31, first);
    // Tiles of 8 columns by 4 lines: 10 across, 8 down (the last one 2 lines high).
    const std::size_t wholeImages = protocol == GraphicsProtocol::Sixel ? 8 : 80;
    EXPECT_EQ(Placements(first).size(), wholeImages);
    std::string unchanged;
    images.Frame(d, 80, 31, unchanged);
    EXPECT_EQ(unchanged, "");
    d.SetPixel(100, 100, 9);  // column 13, line 7: the tile at column 9, line 5
    d.SetPixel(63, 64, 9);    // the last pixel of the first tile across, at line 5
    std::string moved;
    images.Frame(d, 80, 31, moved);
    const std::vector<std::string> expected =
        protocol == GraphicsProtocol::Sixel ? std::vector<std::string>{"5;1"}  // one run of two tiles
                                            : std::vector<std::string>{"5;1", "5;9"};
    EXPECT_EQ(Placements(moved), expected);
    images.Forget({8, 16});
    std::string again;
    images.Frame(d, 80, 31, again);
    EXPECT_EQ(Placements(again).size(), wholeImages);
  }
}

}  // namespace
}  // namespace platform
