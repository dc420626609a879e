#pragma once
// The window presenter: the virtual display in a desktop window (SDL2), text
// modes in the PC's 8x16 glyphs, graphics modes dot for dot, both at 4:3 and
// scaled by whole pixels; keys from the window turned into PC keys.
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "platform/internal/presenter.hpp"
#include "platform/internal/window_frame.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Keysym;
union SDL_Event;

namespace platform {

class WindowPresenter : public Presenter {
 public:
  // Readies the window titled title, opened with the first frame (so that a child
  // started before it, the welcome page, is shown first); throws when there is no
  // desktop to open it on.
  WindowPresenter(const Display& display, std::string_view title);
  ~WindowPresenter() override;
  WindowPresenter(const WindowPresenter&) = delete;
  WindowPresenter& operator=(const WindowPresenter&) = delete;

  std::optional<Key> NextKey(bool wait) override;
  void DiscardTypedAhead() override;
  ChildScreen ChildScreenKind() const override { return ChildScreen::Window; }
  // The window steps aside (hidden) while a child runs, so that a child's own
  // window takes its place, where this one was and as large.
  void Suspend() override;
  void Resume() override;
  void ShellMessage(std::string_view text) override;
  // Draws only when the frame changed; also takes the window's events, so that a
  // close or a resize is seen while the program draws without reading keys.
  void Present() override;
  bool Monochrome() const override { return NoColourAsked(); }
  bool Headless() const override { return false; }
  void TeletypeLine(std::string_view) override {}
  void Snapshot() override {}

 private:
  void Open();
  void Show();
  void HandleEvent(const SDL_Event& event);
  void TakeEvents();

  const Display& display_;
  std::string title_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  WindowFrame frame_;
  std::deque<Key> keys_;
  bool suspended_ = false;
  bool closed_ = false;  // the window was closed, or Ctrl-C typed into it
  int bellsSounded_ = 0;
};

// The PC key for a key pressed in the window: the keys that type no text, and
// Ctrl with a letter (the control codes 1-26); nothing for the keys whose text
// comes as typed text.
std::optional<Key> PcKeyForKeyPress(const SDL_Keysym& key);

// The PC keys for text typed into the window (UTF-8): each character the PC's set
// has, the others left out.
std::deque<Key> PcKeysForText(std::string_view utf8);

// Where a program's window was ("x,y,width,height"), handed to the window of a
// child program so that it opens in the same place.
inline constexpr const char* kWindowPlaceVariable = "HYG_WINDOW_PLACE";

}  // namespace platform
