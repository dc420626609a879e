#pragma once
// The terminal presenter: the virtual display drawn with ncursesw, keys from the
// terminal turned into PC keys.
#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/internal/cell_view.hpp"
#include "platform/internal/presenter.hpp"
#include "platform/internal/terminal_graphics.hpp"
#include "platform/internal/terminal_images.hpp"
#include "platform/internal/typed_text.hpp"

namespace platform {

class TerminalPresenter : public Presenter {
 public:
  // The terminal on out and in (standard output and input unless told), showing
  // graphics as forcedGraphics says ("braille", "sixel" or "kitty"), else as the
  // terminal can.
  TerminalPresenter(const Display& display, const std::optional<std::string>& forcedGraphics,
                    std::FILE* out = stdout, std::FILE* in = stdin);
  ~TerminalPresenter() override;

  std::optional<Key> NextKey(bool wait) override;
  void DiscardTypedAhead() override;
  void Present() override;
  bool Monochrome() const override { return monochrome_; }
  bool Headless() const override { return false; }
  ChildScreen ChildScreenKind() const override { return ChildScreen::Terminal; }
  void Suspend() override;
  void Resume() override;
  void ShellMessage(std::string_view text) override { WriteMessageLine(stdout, text); }
  // The program writes through the scrolling console: it fits any terminal.
  void TeletypeLine(std::string_view) override { teletype_ = true; }
  void Snapshot() override {}

  // Restores the terminal; safe to call more than once.
  static void RestoreTerminal();

 private:
  void QueueTypedText(unsigned char byte);
  void TakeTerminalSize();
  void DrawNotice();
  short ColourPair(int foreground, int background);
  void RedrawAll();
  bool DrawChangedCells();
  void WriteToTerminal(const std::string& bytes);

  const Display& display_;
  std::FILE* out_;
  int inputFd_;  // the keyboard's descriptor
  TerminalAnswers answers_;
  std::optional<TerminalImages> images_;  // graphics modes as images, when the terminal shows them
  std::optional<CellPixels> imageCell_;   // the terminal's cell in pixels, when it makes sense
  bool imagesShown_ = false;
  bool monochrome_ = false;
  bool brightColours_ = false;
  std::map<int, short> pairs_;
  short nextPair_ = 1;
  CellView view_;         // the display fitted into the terminal, cell by cell
  bool teletype_ = false;  // the program writes through the scrolling console
  int bellsSounded_ = 0;
  bool noticeShown_ = false;
  bool screenStale_ = true;  // ncurses's screen was cleared or redrawn since its last refresh
  std::optional<std::pair<int, int>> refreshedCursor_;  // the cursor at the last refresh
  TypedTextDecoder decoder_;
  std::deque<Key> typed_;  // keys of characters already read from the terminal
};

}  // namespace platform
