#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>
#include <utility>
#include <vector>

#include "platform/display.hpp"
#include "platform/font.hpp"
#include "platform/palette.hpp"
#include "platform/internal/picture.hpp"
#include "platform/internal/window.hpp"
#include "platform/internal/window_frame.hpp"

namespace platform {
namespace {

std::uint32_t Argb(int pc) {
  const Rgb c = kPcColours[static_cast<std::size_t>(pc)];
  return 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

// One scan line of a text cell as '#' (dots of the colour asked for) and '.'.
std::string CellLine(const WindowFrame& frame, int row, int col, int scanLine, std::uint32_t colour) {
  std::string dots;
  for (int x = 0; x < 8; ++x) dots += frame.Dot((col - 1) * 8 + x, (row - 1) * 16 + scanLine) == colour ? '#' : '.';
  return dots;
}

std::string GlyphLine(std::uint8_t ch, int scanLine) {
  std::string dots;
  for (int b = 0; b < 8; ++b) dots += (Glyph8x16(ch)[scanLine] & (0x80 >> b)) ? '#' : '.';
  return dots;
}

TEST(WindowFrame, TextCellsAreThePcGlyphsInTheirColours) {
  Display display;
  display.SetCursorVisible(false);
  display.PutCell(3, 5, 'A', MakeAttribute(14, 1));
  display.PutCell(25, 80, 0xC9, MakeAttribute(15, 4) | 0x80);  // a frame corner, blinking: shown steady
  WindowFrame frame;
  ASSERT_TRUE(frame.Update(display));
  EXPECT_EQ(frame.width(), 640);
  EXPECT_EQ(frame.height(), 400);
  for (int line = 0; line < 16; ++line) {
    EXPECT_EQ(CellLine(frame, 3, 5, line, Argb(14)), GlyphLine('A', line)) << "scan line " << line;
    EXPECT_EQ(CellLine(frame, 25, 80, line, Argb(15)), GlyphLine(0xC9, line)) << "scan line " << line;
  }
  EXPECT_EQ(frame.Dot(4 * 8, 2 * 16), Argb(1));      // a background dot of 'A'
  EXPECT_EQ(frame.Dot(79 * 8, 24 * 16), Argb(4));    // and of the corner
  EXPECT_EQ(frame.Dot(0, 0), Argb(0));               // a cleared cell is black
  EXPECT_FALSE(frame.Update(display));               // nothing changed since
}

TEST(WindowFrame, RepaintsOnlyTheBandOfRowsThatChanged) {
  Display display;
  WindowFrame frame;
  frame.Update(display);
  EXPECT_EQ(frame.paintedTop(), 0);
  EXPECT_EQ(frame.paintedBottom(), 400);
  display.SetCursorVisible(false);
  frame.Update(display);
  display.PutCell(5, 1, 'x', 7);
  display.PutCell(7, 80, 'y', 7);
  ASSERT_TRUE(frame.Update(display));
  EXPECT_EQ(frame.paintedTop(), 4 * 16);
  EXPECT_EQ(frame.paintedBottom(), 7 * 16);
  display.SetMode(VideoMode::Graphics640x200);
  display.SetPixel(10, 199, 1);
  ASSERT_TRUE(frame.Update(display));  // a new mode: all of it
  EXPECT_EQ(frame.paintedTop(), 0);
  EXPECT_EQ(frame.paintedBottom(), 200);
  display.SetPixel(10, 100, 1);
  ASSERT_TRUE(frame.Update(display));
  EXPECT_EQ(frame.paintedTop(), 96);
  EXPECT_EQ(frame.paintedBottom(), 104);
}

TEST(WindowFrame, TheTextCursorCoversTwoScanLinesAndLeavesTheCellItWasOn) {
  Display display;
  display.SetCursor(2, 2);
  WindowFrame frame;
  frame.Update(display);
  EXPECT_EQ(CellLine(frame, 2, 2, 12, Argb(7)), "........");
  EXPECT_EQ(CellLine(frame, 2, 2, 13, Argb(7)), "########");
  EXPECT_EQ(CellLine(frame, 2, 2, 14, Argb(7)), "########");
  EXPECT_EQ(CellLine(frame, 2, 2, 15, Argb(7)), "........");
  display.SetCursor(10, 70);
  frame.Update(display);
  EXPECT_EQ(CellLine(frame, 2, 2, 13, Argb(7)), "........");
  EXPECT_EQ(CellLine(frame, 10, 70, 14, Argb(7)), "########");
  display.SetCursorVisible(false);
  frame.Update(display);
  EXPECT_EQ(CellLine(frame, 10, 70, 14, Argb(7)), "........");
  display.SetCursorVisible(true);
  display.SetMode(VideoMode::Graphics640x480);  // the graphics modes show no cursor
  frame.Update(display);
  EXPECT_EQ(frame.Dot(0, 14), Argb(0));
}

TEST(WindowFrame, GraphicsModesShowTheirOwnDotsInThePcColours) {
  Display display;
  display.SetMode(VideoMode::Graphics640x200);
  display.SetPixel(0, 0, 1);
  display.SetPixel(639, 199, 1);
  WindowFrame frame;
  frame.Update(display);
  EXPECT_EQ(frame.width(), 640);
  EXPECT_EQ(frame.height(), 200);
  EXPECT_EQ(frame.Dot(0, 0), Argb(15));  // the two-colour mode's foreground is white
  EXPECT_EQ(frame.Dot(639, 199), Argb(15));
  EXPECT_EQ(frame.Dot(1, 0), Argb(0));
  display.SetPixel(0, 0, 0);
  frame.Update(display);
  EXPECT_EQ(frame.Dot(0, 0), Argb(0));
  display.SetMode(VideoMode::Graphics640x480);
  display.SetPixel(320, 479, 12);
  frame.Update(display);
  EXPECT_EQ(frame.height(), 480);
  EXPECT_EQ(frame.Dot(320, 479), Argb(12));
  EXPECT_EQ(frame.Dot(639, 199), Argb(0));  // the old mode's dots are gone
}

SDL_Keysym Press(SDL_Scancode scancode, SDL_Keycode sym = SDLK_UNKNOWN, Uint16 modifiers = 0) {
  SDL_Keysym key{};
  key.scancode = scancode;
  key.sym = sym;
  key.mod = modifiers;
  return key;
}

TEST(WindowKeys, PressedKeysBecomeThePcKeys) {
  EXPECT_EQ(PcKeyForKeyPress(Press(SDL_SCANCODE_UP)), ExtendedKey(scan::kUp));
  EXPECT_EQ(PcKeyForKeyPress(Press(SDL_SCANCODE_PAGEDOWN)), ExtendedKey(scan::kPgDn));
  EXPECT_EQ(PcKeyForKeyPress(Press(SDL_SCANCODE_END)), ExtendedKey(scan::kEnd));
  EXPECT_EQ(PcKeyForKeyPress(Press(SDL_SCANCODE_F1)), ExtendedKey(59));
  EXPECT_EQ(PcKeyForKeyPress(Press(SDL_SCANCODE_F10)), ExtendedKey(68));
  EXPECT_EQ(PcKeyForKeyPress(Press(SDL_SCANCODE_F11)), std::nullopt);
  EXPECT_EQ(PcKeyForKeyPress(Press(SDL_SCANCODE_KP_ENTER)), CharKey(kEnter));
  EXPECT_EQ(PcKeyForKeyPress(Press(SDL_SCANCODE_BACKSPACE)), CharKey(kBackspace));
  EXPECT_EQ(PcKeyForKeyPress(Press(SDL_SCANCODE_ESCAPE)), CharKey(kEscape));
  // The keypad: cursor keys without Num Lock, digits (typed text) with it.
  EXPECT_EQ(PcKeyForKeyPress(Press(SDL_SCANCODE_KP_3, SDLK_KP_3)), ExtendedKey(scan::kPgDn));
  EXPECT_EQ(PcKeyForKeyPress(Press(SDL_SCANCODE_KP_3, SDLK_KP_3, KMOD_NUM)), std::nullopt);
  // Ctrl with a letter is its control code (Ctrl-D ends the chart's text dialogue).
  EXPECT_EQ(PcKeyForKeyPress(Press(SDL_SCANCODE_D, SDLK_d, KMOD_LCTRL)), CharKey(4));
  EXPECT_EQ(PcKeyForKeyPress(Press(SDL_SCANCODE_D, SDLK_d)), std::nullopt);  // comes as typed text
}

TEST(WindowKeys, TypedTextBecomesPcCharacters) {
  EXPECT_EQ(PcKeysForText("a°F"), (std::deque<Key>{CharKey('a'), CharKey(248), CharKey('F')}));
  EXPECT_EQ(PcKeysForText("x\x01"), (std::deque<Key>{CharKey('x')}));  // control codes come as key presses
  EXPECT_EQ(PcKeysForText("€"), std::deque<Key>{});                     // not in the PC's set
  EXPECT_EQ(PcKeysForText("\xC3"), std::deque<Key>{});                  // a sequence cut short
}

// The presenter's own event loop, on SDL's dummy video driver: events pushed as
// the desktop would send them.
class WindowEvents : public ::testing::Test {
 protected:
  WindowEvents() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv(kWindowPlaceVariable, "10,20,800,600", 1);
  }
  ~WindowEvents() override {
    unsetenv("SDL_VIDEODRIVER");
    unsetenv(kWindowPlaceVariable);
  }
  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  static void PushKey(SDL_Scancode scancode, SDL_Keycode sym, Uint16 modifiers = 0) {
    SDL_Event event{};
    event.type = SDL_KEYDOWN;
    event.key.keysym = Press(scancode, sym, modifiers);
    Push(event);
  }
  static void PushText(const char* utf8) {
    SDL_Event event{};
    event.type = SDL_TEXTINPUT;
    std::snprintf(event.text.text, sizeof event.text.text, "%s", utf8);
    Push(event);
  }

  Display display;
};

TEST_F(WindowEvents, KeysComeInTheOrderTheyWereTypedAndClosingTheWindowInterrupts) {
  WindowPresenter window(display, "test");
  window.Present();  // opens the window
  PushKey(SDL_SCANCODE_RIGHT, SDLK_RIGHT);
  PushText("2");
  PushKey(SDL_SCANCODE_RETURN, SDLK_RETURN);
  EXPECT_EQ(window.NextKey(true), ExtendedKey(scan::kRight));
  EXPECT_EQ(window.NextKey(true), CharKey('2'));
  EXPECT_EQ(window.NextKey(true), CharKey(kEnter));
  EXPECT_EQ(window.NextKey(false), std::nullopt);
  SDL_Event close{};
  close.type = SDL_QUIT;
  Push(close);
  EXPECT_THROW(window.NextKey(true), Interrupted);
}

TEST_F(WindowEvents, APollEndsWithoutAKeyWhileOtherEventsKeepComing) {
  WindowPresenter window(display, "test");
  window.Present();
  // The mouse moving over the window, for far longer than a poll may last.
  std::atomic<bool> polled{false};
  std::atomic<bool> stillMoving{true};
  std::thread mouse([&] {
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    for (int i = 0; i < 4000 && !polled; ++i) {
      SDL_PushEvent(&motion);
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    stillMoving = polled.load();
  });
  EXPECT_EQ(window.NextKey(false), std::nullopt);
  polled = true;
  mouse.join();
  EXPECT_TRUE(stillMoving) << "the poll lasted as long as the mouse moved";
}

TEST_F(WindowEvents, CtrlCInterruptsAsInATerminal) {
  WindowPresenter window(display, "test");
  window.Present();
  PushKey(SDL_SCANCODE_C, SDLK_c, KMOD_LCTRL);
  EXPECT_THROW(window.NextKey(true), Interrupted);
}

// What the window shows, read back from its renderer: 0xAARRGGBB, row after row.
std::vector<std::uint32_t> WindowPixels(int width, int height) {
  SDL_Window* window = nullptr;
  for (Uint32 id = 1; id < 1000 && !window; ++id) window = SDL_GetWindowFromID(id);
  SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width * height));
  if (!renderer || SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), width * 4) != 0)
    pixels.clear();
  return pixels;
}

// The chart program's 640x200 screen in windows of several sizes: each window pixel
// has the colour that the picture of the terminal's images and of the PNGs gives it,
// its rows repeated the same way; black around it.
TEST_F(WindowEvents, ShowsThePictureThatEveryPresenterShows) {
  display.SetMode(VideoMode::Graphics640x200);
  for (int y = 0; y < display.height(); ++y)
    for (int x = 0; x < display.width(); ++x) display.SetPixel(x, y, (y >> (x % 8)) & 1);  // each row its own
  for (const auto& [width, height] : {std::pair{640, 480}, std::pair{1280, 960}, std::pair{900, 700}}) {
    setenv(kWindowPlaceVariable, ("0,0," + std::to_string(width) + "," + std::to_string(height)).c_str(), 1);
    WindowPresenter window(display, "test");
    window.Present();
    const std::vector<std::uint32_t> shown = WindowPixels(width, height);
    ASSERT_FALSE(shown.empty()) << SDL_GetError();
    const Picture picture(display, FitPicture(width, height));
    const int left = (width - picture.size().width) / 2, top = (height - picture.size().height) / 2;
    int wrong = 0;
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        const int px = x - left, py = y - top;
        const bool inPicture = px >= 0 && py >= 0 && px < picture.size().width && py < picture.size().height;
        const std::uint32_t expected = Argb(inPicture ? picture.ColourAt(px, py) : 0);
        if (shown[static_cast<std::size_t>(y * width + x)] != expected && wrong++ < 3)
          ADD_FAILURE() << width << "x" << height << " window, pixel " << x << "," << y;
      }
    EXPECT_EQ(wrong, 0) << width << "x" << height;
  }
}

TEST_F(WindowEvents, AChildOpensWhereTheWindowWasAndTheKeysTypedMeanwhileAreDropped) {
  WindowPresenter window(display, "test");
  window.Present();
  unsetenv(kWindowPlaceVariable);
  window.Suspend();
  const char* place = std::getenv(kWindowPlaceVariable);
  ASSERT_NE(place, nullptr) << "the child is told nothing";
  EXPECT_TRUE(std::string(place).ends_with(",800,600")) << place;  // x,y,width,height
  PushText("x");
  window.Resume();
  PushText("y");
  EXPECT_EQ(window.NextKey(true), CharKey('y'));
}

}  // namespace
}  // namespace platform
