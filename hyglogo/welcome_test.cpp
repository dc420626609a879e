#include "hyglogo/welcome.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "charset/cp437.hpp"
#include "hyglogo/test_screen.hpp"
#include "platform/font.hpp"
#include "tests/support/screen_text.hpp"

namespace hyglogo {
namespace {

using charset::Cp437Char;
using namespace charset::cp437_literals;

// Keys for the welcome page: some typed ahead while the page is drawn, and one
// typed once the program waits; the screen is kept as it was at the wait.
class WaitingUser : public platform::KeySource {
 public:
  void TypeAhead(platform::Key key) { typedAhead_ = key; }
  void Watch(const platform::Display& display) { display_ = &display; }

  // The typed-ahead key is handed out first, even to a waiting call. A page that did not discard
  // it would therefore return on that key, and atWait_ would stay empty.
  std::optional<platform::Key> NextKey(bool wait) override {
    if (typedAhead_) return std::exchange(typedAhead_, std::nullopt);
    if (!wait) return std::nullopt;
    // A second wait ends the run, so the copy from the first one is never overwritten.
    if (atWait_) throw platform::EndOfInput();
    // The copy is taken by value because the page goes on to clear the display. Watch must have
    // been called before this point.
    atWait_ = *display_;
    return platform::CharKey(' ');
  }
  void DiscardTypedAhead() override { typedAhead_.reset(); }

  // Valid only once Waited() is true, as an empty optional must not be dereferenced.
  const platform::Display& ScreenAtWait() const { return *atWait_; }
  bool Waited() const { return atWait_.has_value(); }

 private:
  std::optional<platform::Key> typedAhead_;
  const platform::Display* display_ = nullptr;
  std::optional<platform::Display> atWait_;
};

class WelcomePage : public ::testing::Test {
 protected:
  WelcomePage() {
    user.Watch(pc.display());
    user.TypeAhead(platform::CharKey('x'));
    ShowWelcomePage(pc);
  }
  std::string Cells(int row, int col, int count) const { return test_support::CellText(Page(), row, col, count); }
  const platform::Display& Page() const { return user.ScreenAtWait(); }

  // Declared before pc, which is constructed with it: members are initialised in this order and
  // destroyed in reverse.
  WaitingUser user;
  platform::Pc pc{"hyglogo", user};
};

TEST(CentredColumn, FortyLessHalfTheLength) {
  struct Case { std::size_t length; int col; };
  // The half is rounded down, so odd lengths lean right: 45 gives 40 - 22 = 18, and an empty line
  // gives 40.
  for (const Case c : {Case{45, 18}, Case{60, 10}, Case{70, 5}, Case{21, 30}, Case{58, 11}, Case{0, 40}})
    EXPECT_EQ(CentredColumn(std::string(c.length, 'x')), c.col) << c.length;
}

TEST_F(WelcomePage, KeyTypedAheadIsDiscardedAndANewOneAwaited) {
  ASSERT_TRUE(user.Waited());
  EXPECT_FALSE(Page().cursorVisible());
  // This reads the live display, not the copy, to see the state after the awaited key.
  for (int row = 1; row <= 25; ++row)
    for (int col = 1; col <= 80; ++col) ASSERT_EQ(pc.display().CellAt(row, col), (platform::Cell{' ', 0x07})) << "cleared after the key";
}

TEST_F(WelcomePage, DoubleFrameYellowOnBlueRoundTheScreen) {
  EXPECT_EQ(Cells(1, 1, 80), Cp437Char(U'╔') + std::string(78, Cp437Char(U'═')) + Cp437Char(U'╗'));
  EXPECT_EQ(Cells(25, 1, 80), Cp437Char(U'╚') + std::string(78, Cp437Char(U'═')) + Cp437Char(U'╝'));
  for (int row = 2; row <= 24; ++row) {
    EXPECT_EQ(Page().CellAt(row, 1).ch, 0xBA);
    EXPECT_EQ(Page().CellAt(row, 80).ch, 0xBA);
  }
  EXPECT_EQ(Page().CellAt(1, 1).attr, 0x1E);
  EXPECT_EQ(Page().CellAt(25, 80).attr, 0x1E);
  EXPECT_EQ(Page().CellAt(2, 40), (platform::Cell{' ', 0x1E}));
}

TEST_F(WelcomePage, BigTitleInLightShadeOnMagentaWithTheBlueInteriorBetween) {
  const std::string title = "HYGromap";
  for (int r = 0; r < 8; ++r)
    for (int k = 0; k < 8; ++k)
      for (int bit = 0; bit < 8; ++bit) {
        const bool set = platform::Glyph8x8(static_cast<std::uint8_t>(title[static_cast<std::size_t>(k)]))[r] & (0x80 >> bit);
        const platform::Cell expected = set ? platform::Cell{0xB0, 91} : platform::Cell{' ', 0x1E};
        EXPECT_EQ(Page().CellAt(3 + r, 8 + 8 * k + bit), expected) << r << " " << k << " " << bit;
      }
  EXPECT_EQ(Page().CellAt(3, 8).ch, 0xB0);  // the H's top-left corner
  EXPECT_EQ(Page().CellAt(3, 7), (platform::Cell{' ', 0x1E}));
}

TEST_F(WelcomePage, CentredLinesAtTheirRowsInTheirColours) {
  struct Case { int row, col, length; std::uint8_t attr; std::string_view starts; };
  for (const Case c : {Case{11, 18, 45, 0x17, "Welcome to HYGROMAP"},
                       Case{12, 10, 60, 0x17, "the world of moist air (air/water vapor mixtures) properties"},
                       Case{14, 5, 70, 0x17, "════"_cp437},
                       Case{16, 30, 21, 0x1B, "Software developed by"},
                       Case{19, 12, 57, 0x1B, "Free software, shared under the MIT License (see LICENSE)"},
                       Case{21, 11, 58, 0x1F, " "}, Case{22, 11, 58, 0x1F, " "}, Case{23, 11, 58, 0x1F, " "}}) {
    EXPECT_EQ(Cells(c.row, c.col, static_cast<int>(c.starts.size())), c.starts) << c.row;
    for (int col = c.col; col < c.col + c.length; ++col) EXPECT_EQ(Page().CellAt(c.row, col).attr, c.attr) << c.row;
    // The cells just outside the line must keep the interior's attribute, which pins its exact
    // length.
    EXPECT_EQ(Page().CellAt(c.row, c.col - 1).attr, 0x1E) << c.row;
    EXPECT_EQ(Page().CellAt(c.row, c.col + c.length).attr, 0x1E) << c.row;
  }
  EXPECT_EQ(Cells(14, 5, 70), std::string(70, Cp437Char(U'═')));
  for (int row : {17, 19}) {
    const std::string line = Cells(row, 2, 78);
    const auto first = line.find_first_not_of(' '), last = line.find_last_not_of(' ');
    ASSERT_NE(first, std::string::npos) << row;
    const int length = static_cast<int>(last - first + 1);
    // The search starts at column 2, inside the frame, hence the + 2. On row 19 the text is 57
    // long and starts at index 10: column 12 = 40 - 28.
    EXPECT_EQ(static_cast<int>(first) + 2, 40 - length / 2) << row;
    EXPECT_EQ(Page().CellAt(row, static_cast<int>(first) + 2).attr, 0x1B) << row;
  }
}

}  // namespace
}  // namespace hyglogo
