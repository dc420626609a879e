#pragma once
// The window presenter: the virtual display in a desktop window (SDL2), text
// modes in the PC's 8x16 glyphs, graphics modes dot for dot, both at 4:3 and
// scaled by whole pixels; keys from the window turned into PC keys.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "platform/internal/presenter.hpp"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
union SDL_Event;

namespace platform {

class WindowPresenter : public Presenter {
 public:
  // Opens the window titled title; throws when there is no desktop to open it on.
  WindowPresenter(const Display& display, std::string_view title);
  ~WindowPresenter() override;
  WindowPresenter(const WindowPresenter&) = delete;
  WindowPresenter& operator=(const WindowPresenter&) = delete;

  std::optional<Key> NextKey(bool wait) override;
  void DiscardTypedAhead() override;
  ChildScreen ChildScreenKind() const override { return ChildScreen::Window; }
  // The window steps aside (hidden) while a child runs, so that a child's own
  // window takes its place.
  void Suspend() override;
  void Resume() override;
  void ShellMessage(std::string_view text) override;
  void Present() override;
  bool Monochrome() const override { return NoColourAsked(); }
  bool Headless() const override { return false; }
  void TeletypeLine(std::string_view) override {}
  void Snapshot() override {}

 private:
  void Paint();
  void PaintTextCell(int row, int col);
  void PaintDots(int top, int bottom);
  std::optional<Key> KeyOf(const SDL_Event& event);

  const Display& display_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0;
  int textureHeight_ = 0;
  std::vector<std::uint32_t> frame_;  // the texture's pixels, ARGB
  std::uint64_t shownGeneration_ = 0;
  bool redrawAll_ = true;
  bool cursorShown_ = false;
  int cursorRow_ = 0;
  int cursorCol_ = 0;
  int bellsSounded_ = 0;
};

}  // namespace platform
