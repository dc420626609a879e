#include "platform/internal/window.hpp"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/cp437.hpp"
#include "platform/display.hpp"
#include "platform/internal/environment.hpp"
#include "platform/internal/picture.hpp"

namespace platform {
namespace {

// How often a waiting read looks for a signal's quit event, ms.
constexpr int kWaitMs = 250;
// The window opens at twice the 640x480 picture when the desktop has room.
constexpr int kPictureWidth = 640, kPictureHeight = 480;
constexpr int kOpeningScale = 2;
constexpr int kDesktopMargin = 64;

struct Place {
  int x = SDL_WINDOWPOS_CENTERED;
  int y = SDL_WINDOWPOS_CENTERED;
  int width = kPictureWidth;
  int height = kPictureHeight;
};

// Where the window opens: where the parent program's window was, else centred,
// twice the picture's size when the desktop has room for it.
Place OpeningPlace() {
  Place place;
  if (const std::optional<std::string> parent = EnvironmentValue(kWindowPlaceVariable)) {
    Place inherited;
    if (std::sscanf(parent->c_str(), "%d,%d,%d,%d", &inherited.x, &inherited.y, &inherited.width,
                    &inherited.height) == 4 &&
        inherited.width >= kPictureWidth && inherited.height >= kPictureHeight)
      return inherited;
  }
  SDL_DisplayMode desktop{};
  if (SDL_GetDesktopDisplayMode(0, &desktop) == 0 && desktop.w >= kOpeningScale * kPictureWidth + kDesktopMargin &&
      desktop.h >= kOpeningScale * kPictureHeight + kDesktopMargin) {
    place.width *= kOpeningScale;
    place.height *= kOpeningScale;
  }
  return place;
}

// The keypad's digits and point as the cursor keys they are without Num Lock.
std::optional<Key> KeypadCursorKey(SDL_Scancode code) {
  switch (code) {
    case SDL_SCANCODE_KP_8: return ExtendedKey(scan::kUp);
    case SDL_SCANCODE_KP_2: return ExtendedKey(scan::kDown);
    case SDL_SCANCODE_KP_4: return ExtendedKey(scan::kLeft);
    case SDL_SCANCODE_KP_6: return ExtendedKey(scan::kRight);
    case SDL_SCANCODE_KP_9: return ExtendedKey(scan::kPgUp);
    case SDL_SCANCODE_KP_3: return ExtendedKey(scan::kPgDn);
    case SDL_SCANCODE_KP_7: return ExtendedKey(scan::kHome);
    case SDL_SCANCODE_KP_1: return ExtendedKey(scan::kEnd);
    case SDL_SCANCODE_KP_0: return ExtendedKey(scan::kIns);
    case SDL_SCANCODE_KP_PERIOD: return ExtendedKey(scan::kDel);
    default: return std::nullopt;
  }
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

// The character that starts at utf8[i], i moved past it; 0 for a broken sequence.
char32_t NextCharacter(std::string_view utf8, std::size_t& i) {
  const auto lead = static_cast<unsigned char>(utf8[i++]);
  const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
  auto ch = static_cast<char32_t>(length == 1 ? lead : lead & (0x7F >> length));
  for (int k = 1; k < length; ++k, ++i) {
    if (i >= utf8.size() || (static_cast<unsigned char>(utf8[i]) & 0xC0) != 0x80) return 0;
    ch = (ch << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
  }
  return ch;
}

std::string PlaceText(SDL_Window* window) {
  int x = 0, y = 0, width = 0, height = 0;
  SDL_GetWindowPosition(window, &x, &y);
  SDL_GetWindowSize(window, &width, &height);
  return std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(width) + "," + std::to_string(height);
}

[[noreturn]] void CannotOpen(const std::string& reason) {
  throw std::runtime_error("cannot open a window (HYG_DISPLAY=window): " + reason +
                           "; run with HYG_DISPLAY=terminal or HYG_DISPLAY=headless instead");
}

// The desktops the environment names, as SDL's drivers for them (x11 first, as SDL
// tries them). Left to itself SDL falls back to drivers that show nothing
// (offscreen, dummy), and the program would wait unseen for keys that never come.
std::string DesktopDrivers() {
  std::string drivers;
  if (EnvironmentValue("DISPLAY")) drivers = "x11";
  if (EnvironmentValue("WAYLAND_DISPLAY")) drivers += drivers.empty() ? "wayland" : ",wayland";
  return drivers;
}

// SDL's video, on the desktop the environment names, or on the driver SDL_VIDEODRIVER
// chooses (the tests' dummy one).
void StartVideo() {
  if (!EnvironmentValue("SDL_VIDEODRIVER")) {
    const std::string drivers = DesktopDrivers();
    if (drivers.empty()) CannotOpen("no desktop to open it on (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      SDL_Quit();  // what the attempt set up (its message bus) goes too
      CannotOpen("the desktop did not answer (DISPLAY=" + EnvironmentValue("DISPLAY").value_or("") +
                 ", WAYLAND_DISPLAY=" + EnvironmentValue("WAYLAND_DISPLAY").value_or("") + ")");
    }
    return;
  }
  if (SDL_Init(SDL_INIT_VIDEO) != 0) CannotOpen(SDL_GetError());
}

}  // namespace

std::optional<Key> PcKeyForKeyPress(const SDL_Keysym& key) {
  if (auto pc = PcKeyForScancode(key.scancode)) return pc;
  if (!(key.mod & KMOD_NUM))
    if (auto pc = KeypadCursorKey(key.scancode)) return pc;
  if ((key.mod & KMOD_CTRL) && key.sym >= SDLK_a && key.sym <= SDLK_z)
    return CharKey(static_cast<std::uint8_t>(key.sym - SDLK_a + 1));
  return std::nullopt;
}

std::deque<Key> PcKeysForText(std::string_view utf8) {
  std::deque<Key> keys;
  for (std::size_t i = 0; i < utf8.size();) {
    const char32_t ch = NextCharacter(utf8, i);
    if (ch < 32 || ch == 127) continue;  // control keys arrive as key presses
    if (ch < 128) {
      keys.push_back(CharKey(static_cast<std::uint8_t>(ch)));
    } else if (auto code = UnicodeToCp437(ch)) {
      keys.push_back(CharKey(*code));
    }
  }
  return keys;
}

WindowPresenter::WindowPresenter(const Display& display, std::string_view title)
    : display_(display), title_(title) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "0");  // nearest dot: no blur
  StartVideo();
}

WindowPresenter::~WindowPresenter() {
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

void WindowPresenter::Open() {
  const Place place = OpeningPlace();
  // Shown only once set up: setting the smallest size puts the window back where
  // it was made, and would undo a move the user had made meanwhile.
  window_ = SDL_CreateWindow(title_.c_str(), place.x, place.y, place.width, place.height,
                             SDL_WINDOW_RESIZABLE | SDL_WINDOW_HIDDEN);
  if (!window_) CannotOpen(SDL_GetError());
  SDL_SetWindowMinimumSize(window_, kPictureWidth, kPictureHeight);
  renderer_ = SDL_CreateRenderer(window_, -1, 0);
  if (!renderer_) CannotOpen(SDL_GetError());
  SDL_ShowWindow(window_);
  SDL_RaiseWindow(window_);
  SDL_StartTextInput();
}

// Puts the frame on the window: the picture as large as FitPicture allows, centred
// on black. Its rows are repeated as every picture of the display repeats them
// (FirstShowing, as in the terminal's images and the PNGs): each run of frame rows
// that are shown equally often is stretched on its own, by a whole factor, as the
// columns are.
void WindowPresenter::Show() {
  if (!texture_) return;
  int windowWidth = 0, windowHeight = 0;
  SDL_GetRendererOutputSize(renderer_, &windowWidth, &windowHeight);
  const PictureSize size = FitPicture(windowWidth, windowHeight);
  const int left = (windowWidth - size.width) / 2, top = (windowHeight - size.height) / 2;
  const auto firstShowing = [&](int row) { return FirstShowing(row, textureHeight_, size.height); };
  // A window the window manager let shrink below 640x480 shows fewer pixels than there
  // are dots: each pixel then mixes the dots it covers, so that no stroke of a letter
  // or digit is lost ("DB" would read "DR").
  SDL_SetTextureScaleMode(texture_, size.width < textureWidth_ || size.height < textureHeight_ ? SDL_ScaleModeLinear
                                                                                               : SDL_ScaleModeNearest);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  for (int row = 0, end = 0; row < textureHeight_; row = end) {
    const int repeats = firstShowing(row + 1) - firstShowing(row);
    for (end = row + 1; end < textureHeight_ && firstShowing(end + 1) - firstShowing(end) == repeats;) ++end;
    const SDL_Rect source{0, row, textureWidth_, end - row};
    const SDL_Rect shown{left, top + firstShowing(row), size.width, firstShowing(end) - firstShowing(row)};
    if (repeats > 0) SDL_RenderCopy(renderer_, texture_, &source, &shown);
  }
  SDL_RenderPresent(renderer_);
}

void WindowPresenter::Present() {
  if (suspended_) return;
  if (!window_) Open();
  TakeEvents();
  if (frame_.Update(display_)) {
    if (frame_.width() != textureWidth_ || frame_.height() != textureHeight_) {
      if (texture_) SDL_DestroyTexture(texture_);
      texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, frame_.width(),
                                   frame_.height());
      if (!texture_) CannotOpen(SDL_GetError());
      textureWidth_ = frame_.width();
      textureHeight_ = frame_.height();
    }
    // Only the band of dot rows that changed goes to the texture (all of it after
    // a change of mode).
    const SDL_Rect band{0, frame_.paintedTop(), frame_.width(), frame_.paintedBottom() - frame_.paintedTop()};
    SDL_UpdateTexture(texture_, &band, &frame_.dots()[static_cast<std::size_t>(band.y * frame_.width())],
                      frame_.width() * static_cast<int>(sizeof(std::uint32_t)));
    Show();
  }
  for (; bellsSounded_ < display_.beeps(); ++bellsSounded_) SDL_FlashWindow(window_, SDL_FLASH_BRIEFLY);
}

void WindowPresenter::HandleEvent(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT: closed_ = true; break;  // the window closed, or SIGINT or SIGTERM arrived
    case SDL_KEYDOWN:
      if ((event.key.keysym.mod & KMOD_CTRL) && event.key.keysym.sym == SDLK_c) closed_ = true;
      if (auto key = PcKeyForKeyPress(event.key.keysym)) keys_.push_back(*key);
      break;
    case SDL_TEXTINPUT:
      for (const Key key : PcKeysForText(event.text.text)) keys_.push_back(key);
      break;
    case SDL_WINDOWEVENT:
      if (!suspended_ &&
          (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED))
        Show();
      break;
    default: break;
  }
}

// Takes every waiting event; closing the window ends the program as Ctrl-C does.
void WindowPresenter::TakeEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(event);
  if (closed_) throw Interrupted();
}

std::optional<Key> WindowPresenter::NextKey(bool wait) {
  // A poll ends on time however many other events (the mouse moving) come meanwhile.
  const Uint64 pollEnd = SDL_GetTicks64() + kKeyPollMs;
  for (;;) {
    Present();
    if (!keys_.empty()) {
      const Key key = keys_.front();
      keys_.pop_front();
      return key;
    }
    const Uint64 now = SDL_GetTicks64();
    if (!wait && now >= pollEnd) return std::nullopt;
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, wait ? kWaitMs : static_cast<int>(pollEnd - now))) HandleEvent(event);
  }
}

void WindowPresenter::DiscardTypedAhead() {
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
  keys_.clear();
}

void WindowPresenter::Suspend() {
  suspended_ = true;
  if (!window_) return;
  setenv(kWindowPlaceVariable, PlaceText(window_).c_str(), 1);
  SDL_HideWindow(window_);
  SDL_PumpEvents();
}

void WindowPresenter::Resume() {
  suspended_ = false;
  if (!window_) return;
  SDL_ShowWindow(window_);
  SDL_RaiseWindow(window_);
  // The keys typed for the child while this window was hidden are not this program's.
  DiscardTypedAhead();
  frame_.Invalidate();
  Present();
}

void WindowPresenter::ShellMessage(std::string_view text) {
  const std::string message(text);
  WriteMessageLine(stderr, message);
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, title_.c_str(), message.c_str(), nullptr);
}

}  // namespace platform
