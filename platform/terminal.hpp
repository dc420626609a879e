#pragma once
// The terminal presenter: the virtual display drawn with ncursesw, keys from the
// terminal turned into PC keys.
#include <cstdint>
#include <map>
#include <vector>

#include "platform/presenter.hpp"

namespace platform {

class TerminalPresenter : public Presenter {
 public:
  explicit TerminalPresenter(const Display& display);
  ~TerminalPresenter() override;

  std::optional<Key> nextKey(bool wait) override;
  void discardTypedAhead() override;
  void present() override;
  bool monochrome() const override { return monochrome_; }
  bool headless() const override { return false; }
  void suspend() override;
  void resume() override;
  void teletypeLine(std::string_view) override {}
  void snapshot() override {}

  // Restores the terminal; safe to call more than once and from a signal handler's path.
  static void restoreTerminal();

 private:
  struct Shown {
    char32_t glyph = 0;
    short attr = -1;  // PC attribute: colour in the low nibble, background above
    bool operator==(const Shown&) const = default;
  };

  bool fitsTerminal() const;
  void drawNotice();
  Shown cellLook(int row, int col);
  Shown textLook(int row, int col);
  Shown dotsLook(int row, int col);
  short colourPair(int foreground, int background);
  void redrawAll();

  const Display& display_;
  bool monochrome_ = false;
  bool brightColours_ = false;
  std::map<int, short> pairs_;
  short nextPair_ = 1;
  std::vector<Shown> shown_;
  int shownRows_ = 0;
  std::uint64_t shownGeneration_ = ~0ull;
  int bellsSounded_ = 0;
  bool noticeShown_ = false;
};

}  // namespace platform
