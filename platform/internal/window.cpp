#include "platform/internal/window.hpp"

#include <SDL2/SDL.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "platform/cp437.hpp"
#include "platform/display.hpp"
#include "platform/font.hpp"
#include "platform/internal/palette.hpp"
#include "platform/internal/picture.hpp"

namespace platform {
namespace {

constexpr int kGlyphWidth = 8;
constexpr int kTextGlyphHeight = 16;  // the VGA's 8x16 glyphs: 80x25 cells are 640x400
// How long a non-waiting poll may take, as in the terminal.
constexpr int kPollMs = 10;
// The window opens at twice the 640x480 picture when the desktop has room.
constexpr int kOpeningScale = 2;

std::uint32_t Argb(std::uint8_t pcColour) {
  const Rgb c = kPcColours[pcColour & 15];
  return 0xFF000000u | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

std::optional<Key> PcKeyForScancode(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_UP: return ExtendedKey(scan::kUp);
    case SDL_SCANCODE_DOWN: return ExtendedKey(scan::kDown);
    case SDL_SCANCODE_LEFT: return ExtendedKey(scan::kLeft);
    case SDL_SCANCODE_RIGHT: return ExtendedKey(scan::kRight);
    case SDL_SCANCODE_PAGEUP: return ExtendedKey(scan::kPgUp);
    case SDL_SCANCODE_PAGEDOWN: return ExtendedKey(scan::kPgDn);
    case SDL_SCANCODE_HOME: return ExtendedKey(scan::kHome);
    case SDL_SCANCODE_END: return ExtendedKey(scan::kEnd);
    case SDL_SCANCODE_INSERT: return ExtendedKey(scan::kIns);
    case SDL_SCANCODE_DELETE: return ExtendedKey(scan::kDel);
    case SDL_SCANCODE_ESCAPE: return CharKey(kEscape);
    case SDL_SCANCODE_RETURN:
    case SDL_SCANCODE_KP_ENTER: return CharKey(kEnter);
    case SDL_SCANCODE_BACKSPACE: return CharKey(kBackspace);
    case SDL_SCANCODE_TAB: return CharKey(kTab);
    default: break;
  }
  if (code >= SDL_SCANCODE_F1 && code <= SDL_SCANCODE_F10)
    return ExtendedKey(static_cast<std::uint8_t>(scan::kF1 + (code - SDL_SCANCODE_F1)));
  return std::nullopt;
}

// The first character of UTF-8 text typed into the window.
char32_t FirstCharacter(const char* utf8) {
  const auto lead = static_cast<unsigned char>(utf8[0]);
  const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  char32_t ch = length == 1 ? lead : lead & (0x7F >> length);
  for (int i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(utf8[i]);
    if ((next & 0xC0) != 0x80) return 0;
    ch = (ch << 6) | (next & 0x3F);
  }
  return ch;
}

// Text typed into the window, as a PC key.
std::optional<Key> PcKeyForText(const char* utf8) {
  const char32_t ch = FirstCharacter(utf8);
  if (ch == 0) return std::nullopt;
  if (ch < 128) return CharKey(static_cast<std::uint8_t>(ch));
  if (auto code = UnicodeToCp437(ch)) return CharKey(*code);
  return std::nullopt;
}

}  // namespace

WindowPresenter::WindowPresenter(const Display& display, std::string_view title) : display_(display) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest dot: no blur
  if (SDL_Init(SDL_INIT_VIDEO) != 0)
    throw std::runtime_error(std::string("cannot open a window (HYG_DISPLAY=window): ") + SDL_GetError());
  int scale = kOpeningScale;
  SDL_DisplayMode desktop{};
  if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && (desktop.w < 1280 + 64 || desktop.h < 960 + 64)) scale = 1;
  window_ = SDL_CreateWindow(std::string(title).c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 640 * scale,
                             480 * scale, SDL_WINDOW_RESIZABLE);
  if (window_) renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) {
    const std::string error = SDL_GetError();
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
    throw std::runtime_error("cannot open a window (HYG_DISPLAY=window): " + error);
  }
  SDL_SetWindowMinimumSize(window_, 640, 480);
  SDL_StartTextInput();
}

WindowPresenter::~WindowPresenter() {
  if (texture_) SDL_DestroyTexture(texture_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
  SDL_Quit();
}

void WindowPresenter::PaintTextCell(int row, int col) {
  const Cell cell = display_.CellAt(row, col);
  const std::uint8_t* glyph = Glyph8x16(cell.ch);
  const std::uint32_t foreground = Argb(cell.attr & 15);
  const std::uint32_t background = Argb((cell.attr >> 4) & 7);
  const bool cursor = cursorShown_ && row == cursorRow_ && col == cursorCol_;
  for (int y = 0; y < kTextGlyphHeight; ++y) {
    // The VGA's cursor: the cell's two bottom scan lines in the foreground colour.
    const std::uint8_t bits = cursor && y >= kTextGlyphHeight - 2 ? 0xFF : glyph[y];
    std::uint32_t* line = &frame_[static_cast<std::size_t>(((row - 1) * kTextGlyphHeight + y) * textureWidth_ +
                                                          (col - 1) * kGlyphWidth)];
    for (int x = 0; x < kGlyphWidth; ++x) line[x] = (bits & (0x80 >> x)) ? foreground : background;
  }
}

void WindowPresenter::PaintDots(int top, int bottom) {
  const auto& pixels = display_.pixels();
  for (int y = top; y < bottom; ++y)
    for (int x = 0; x < textureWidth_; ++x) {
      const std::size_t i = static_cast<std::size_t>(y * textureWidth_ + x);
      frame_[i] = Argb(DotPcColour(display_.mode(), pixels[i]));
    }
}

// Brings the frame up to date, the changed cells only, and uploads the rows
// that changed.
void WindowPresenter::Paint() {
  const int width = Display::kCols * kGlyphWidth;
  const int height = display_.graphics() ? display_.height() : display_.rows() * kTextGlyphHeight;
  if (!texture_ || width != textureWidth_ || height != textureHeight_) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, width, height);
    textureWidth_ = width;
    textureHeight_ = height;
    frame_.assign(static_cast<std::size_t>(width * height), 0);
    redrawAll_ = true;
  }
  const bool cursorShown = display_.cursorVisible() && !display_.graphics();
  const bool cursorMoved = cursorShown != cursorShown_ || display_.cursorRow() != cursorRow_ ||
                           display_.cursorCol() != cursorCol_;
  if (!redrawAll_ && !cursorMoved && shownGeneration_ == display_.generation()) return;
  const std::uint64_t shown = redrawAll_ ? 0 : shownGeneration_;
  const int oldCursorRow = cursorRow_, oldCursorCol = cursorCol_;
  cursorShown_ = cursorShown;
  cursorRow_ = display_.cursorRow();
  cursorCol_ = display_.cursorCol();
  const int cellHeight = display_.graphics() ? display_.cellHeight() : kTextGlyphHeight;
  int firstRow = display_.rows() + 1, lastRow = 0;
  for (int row = 1; row <= display_.rows(); ++row) {
    bool changed = false;
    for (int col = 1; col <= display_.cols(); ++col) {
      const bool cursorCell = cursorMoved && ((row == cursorRow_ && col == cursorCol_) ||
                                              (row == oldCursorRow && col == oldCursorCol));
      if (display_.CellChanged(row, col) <= shown && !cursorCell) continue;
      changed = true;
      if (!display_.graphics()) PaintTextCell(row, col);
    }
    if (!changed) continue;
    firstRow = std::min(firstRow, row);
    lastRow = row;
    if (display_.graphics()) PaintDots((row - 1) * cellHeight, row * cellHeight);
  }
  if (lastRow > 0) {
    const SDL_Rect band{0, (firstRow - 1) * cellHeight, width, (lastRow - firstRow + 1) * cellHeight};
    SDL_UpdateTexture(texture_, &band, &frame_[static_cast<std::size_t>(band.y * width)],
                      width * static_cast<int>(sizeof(std::uint32_t)));
  }
  shownGeneration_ = display_.generation();
  redrawAll_ = false;
}

void WindowPresenter::Present() {
  Paint();
  int windowWidth = 0, windowHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &windowWidth, &windowHeight);
  const PictureSize size = FitPicture(windowWidth, windowHeight);
  const SDL_Rect place{(windowWidth - size.width) / 2, (windowHeight - size.height) / 2, size.width, size.height};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_RenderCopy(renderer_, texture_, nullptr, &place);
  SDL_RenderPresent(renderer_);
  for (; bellsSounded_ < display_.beeps(); ++bellsSounded_) SDL_FlashWindow(window_, SDL_FLASH_BRIEFLY);
}

std::optional<Key> WindowPresenter::KeyOf(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: throw Interrupted();  // closing the window ends the program as Ctrl-C does
    case SDL_KEYDOWN: {
      const SDL_Keysym& key = event.key.keysym;
      if ((key.mod & KMOD_CTRL) && key.sym == SDLK_c) throw Interrupted();
      return PcKeyForScancode(key.scancode);
    }
    case SDL_TEXTINPUT: return PcKeyForText(event.text.text);
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        Present();
      return std::nullopt;
    default: return std::nullopt;
  }
}

std::optional<Key> WindowPresenter::NextKey(bool wait) {
  const std::uint32_t start = SDL_GetTicks();
  for (;;) {
    Present();
    SDL_Event event;
    const int left = kPollMs - static_cast<int>(SDL_GetTicks() - start);
    if (!SDL_WaitEventTimeout(&event, wait ? kPollMs : std::max(left, 0))) {
      if (wait) continue;
      return std::nullopt;
    }
    if (auto key = KeyOf(event)) return key;
  }
}

void WindowPresenter::DiscardTypedAhead() {
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
}

void WindowPresenter::Suspend() {
  SDL_HideWindow(window_);
  SDL_PumpEvents();
}

void WindowPresenter::Resume() {
  SDL_ShowWindow(window_);
  SDL_RaiseWindow(window_);
  redrawAll_ = true;
  DiscardTypedAhead();
  Present();
}

void WindowPresenter::ShellMessage(std::string_view text) {
  const std::string message(text);
  WriteMessageLine(stderr, message);
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, SDL_GetWindowTitle(window_), message.c_str(), nullptr);
}

}  // namespace platform
