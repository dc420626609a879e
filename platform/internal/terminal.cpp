#include "platform/internal/terminal.hpp"

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>

#include <array>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/cp437.hpp"
#include "platform/display.hpp"
#include "platform/internal/environment.hpp"

namespace platform {
namespace {

// The terminal's colour numbers for the PC colours 0-7 (the terminal orders them
// black, red, green, yellow, blue, magenta, cyan, white).
constexpr std::array<short, 8> kTerminalColour = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                                  COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Escape alone must not wait a second for a following key sequence.
constexpr int kEscapeDelayMs = 25;
// How long a non-waiting poll may take: short enough for a running clock,
// long enough not to spin the processor.
constexpr int kPollMs = 10;
// How long the terminal may take to say what graphics it shows: a terminal
// answers within milliseconds, one that stays silent must not delay the start.
constexpr int kAnswerTimeoutMs = 300;

std::optional<Key> PcKeyForCode(int code) {
  switch (code) {
    case KEY_UP: return ExtendedKey(scan::kUp);
    case KEY_DOWN: return ExtendedKey(scan::kDown);
    case KEY_LEFT: return ExtendedKey(scan::kLeft);
    case KEY_RIGHT: return ExtendedKey(scan::kRight);
    case KEY_PPAGE: return ExtendedKey(scan::kPgUp);
    case KEY_NPAGE: return ExtendedKey(scan::kPgDn);
    case KEY_HOME: return ExtendedKey(scan::kHome);
    case KEY_END: return ExtendedKey(scan::kEnd);
    case KEY_IC: return ExtendedKey(scan::kIns);
    case KEY_DC: return ExtendedKey(scan::kDel);
    case KEY_ENTER: return CharKey(kEnter);
    case KEY_BACKSPACE: return CharKey(kBackspace);
    default: break;
  }
  if (code >= KEY_F(1) && code <= KEY_F(10)) return ExtendedKey(static_cast<std::uint8_t>(scan::kF1 + code - KEY_F(1)));
  return std::nullopt;
}

std::optional<Key> PcKeyForCharacter(wint_t ch) {
  if (ch == '\n' || ch == '\r') return CharKey(kEnter);
  if (ch == 127) return CharKey(kBackspace);
  if (ch < 128) return CharKey(static_cast<std::uint8_t>(ch));
  if (auto code = UnicodeToCp437(static_cast<char32_t>(ch))) return CharKey(*code);
  return std::nullopt;
}

}  // namespace

TerminalPresenter::TerminalPresenter(const Display& display, std::FILE* out, std::FILE* in)
    : display_(display), out_(out) {
  // Asked before ncurses reads the keyboard, so that the answers are not taken for keys.
  const std::optional<std::string> forced = EnvironmentValue("HYG_GRAPHICS");
  if (forced != "braille") answers_ = AskTerminal(fileno(in), fileno(out), kAnswerTimeoutMs);
  if (!newterm(nullptr, out, in)) throw std::runtime_error("cannot open the terminal");
  if (const GraphicsProtocol protocol = ChooseProtocol(forced, answers_); protocol != GraphicsProtocol::Braille)
    images_.emplace(protocol, CellSize(answers_, fileno(out), COLS, LINES));
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  set_escdelay(kEscapeDelayMs);
  if (has_colors()) {
    start_color();
  }
  monochrome_ = NoColourAsked() || !has_colors() || COLORS < 8;
  brightColours_ = COLORS >= 16;
  RedrawAll();
}

TerminalPresenter::~TerminalPresenter() { RestoreTerminal(); }

void TerminalPresenter::RestoreTerminal() {
  if (!isendwin()) {
    curs_set(1);
    endwin();
  }
}

bool TerminalPresenter::FitsTerminal() const { return LINES >= display_.rows() && COLS >= display_.cols(); }

void TerminalPresenter::DrawNotice() {
  erase();
  const std::string notice = "Please make the terminal at least " + std::to_string(display_.cols()) + "x" +
                             std::to_string(display_.rows()) + " (now " + std::to_string(COLS) + "x" +
                             std::to_string(LINES) + ").";
  mvaddnstr(0, 0, notice.c_str(), COLS);
  refresh();
  noticeShown_ = true;
}

short TerminalPresenter::ColourPair(int foreground, int background) {
  if (!brightColours_) {
    foreground &= 7;
    background &= 7;
  }
  const int key = foreground * 16 + background;
  if (auto it = pairs_.find(key); it != pairs_.end()) return it->second;
  if (nextPair_ >= COLOR_PAIRS) return 0;
  const auto terminalColour = [](int pc) {
    return static_cast<short>(kTerminalColour[pc & 7] + ((pc & 8) ? 8 : 0));
  };
  init_pair(nextPair_, terminalColour(foreground), terminalColour(background));
  pairs_[key] = nextPair_;
  return nextPair_++;
}

TerminalPresenter::Shown TerminalPresenter::TextLook(int row, int col) {
  const Cell cell = display_.CellAt(row, col);
  return Shown{Cp437ToUnicode(cell.ch), static_cast<short>(cell.attr & 0x7F)};
}

// A graphics cell with no text: its dots as one braille character, each braille
// dot standing for a block of 4 dots across and a quarter of the cell down, lit
// when any dot of the block is; shown in the colour most of the lit dots have.
TerminalPresenter::Shown TerminalPresenter::DotsLook(int row, int col) {
  static constexpr std::array<std::array<int, 4>, 2> kBrailleBit = {{{0x01, 0x02, 0x04, 0x40}, {0x08, 0x10, 0x20, 0x80}}};
  const int cellHeight = display_.cellHeight();
  const int blockHeight = cellHeight / 4;
  const int top = (row - 1) * cellHeight;
  const int left = (col - 1) * 8;
  std::array<int, 16> colourCount{};
  int bits = 0;
  for (int y = 0; y < cellHeight; ++y)
    for (int x = 0; x < 8; ++x)
      if (const std::uint8_t colour = display_.Pixel(left + x, top + y)) {
        bits |= kBrailleBit[x / 4][y / blockHeight];
        ++colourCount[colour & 15];
      }
  if (bits == 0) return Shown{U' ', 0x07};
  int main = 1;
  for (int c = 1; c < 16; ++c)
    if (colourCount[c] > colourCount[main]) main = c;
  if (display_.mode() == VideoMode::Graphics640x200) main = 15;
  return Shown{static_cast<char32_t>(0x2800 + bits), static_cast<short>(main)};
}

TerminalPresenter::Shown TerminalPresenter::CellLook(int row, int col) {
  return display_.HoldsText(row, col) ? TextLook(row, col) : DotsLook(row, col);
}

void TerminalPresenter::RedrawAll() {
  if (images_) images_->Forget(CellSize(answers_, fileno(out_), COLS, LINES));
  shown_.assign(static_cast<std::size_t>(display_.rows() * display_.cols()), Shown{});
  shownRows_ = display_.rows();
  shownGeneration_ = ~0ull;
  redrawAll_ = true;
  clearok(stdscr, TRUE);
}

void TerminalPresenter::Present() {
  if (!FitsTerminal()) {
    DrawNotice();
    return;
  }
  if (noticeShown_ || shownRows_ != display_.rows()) {
    noticeShown_ = false;
    erase();
    RedrawAll();
  }
  std::string images;
  const bool asImages = images_ && display_.graphics();
  if (imagesShown_ && !asImages) {
    // Back to text: the images go and every cell is drawn again.
    images_->Clear(images);
    erase();
    RedrawAll();
  } else if (asImages && !imagesShown_) {
    erase();  // the picture covers the cells: no text under it
  }
  imagesShown_ = asImages;
  if (!asImages) DrawChangedCells();
  const bool cursorShown = display_.cursorVisible() && !display_.graphics();
  curs_set(cursorShown ? 1 : 0);
  move(display_.cursorRow() - 1, display_.cursorCol() - 1);
  for (; bellsSounded_ < display_.beeps(); ++bellsSounded_) beep();
  refresh();
  if (asImages) images_->Frame(display_, COLS, LINES, images);
  WriteToTerminal(images);
}

void TerminalPresenter::DrawChangedCells() {
  if (shownGeneration_ == display_.generation()) return;
  // Only the cells that changed since the frame shown are looked at again.
  const std::uint64_t shown = redrawAll_ ? 0 : shownGeneration_;
  redrawAll_ = false;
  shownGeneration_ = display_.generation();
  for (int row = 1; row <= display_.rows(); ++row)
    for (int col = 1; col <= display_.cols(); ++col) {
      if (display_.CellChanged(row, col) <= shown) continue;
      const Shown look = CellLook(row, col);
      Shown& was = shown_[static_cast<std::size_t>((row - 1) * display_.cols() + col - 1)];
      if (look == was) continue;
      was = look;
      const int foreground = look.attr & 15;
      const int background = (look.attr >> 4) & 7;
      attr_t attrs = A_NORMAL;
      short pair = 0;
      if (monochrome_) {
        if (background != 0) attrs |= A_REVERSE;
      } else {
        pair = ColourPair(foreground, background);
        if (!brightColours_ && (foreground & 8)) attrs |= A_BOLD;
      }
      const wchar_t text[2] = {static_cast<wchar_t>(look.glyph), 0};
      cchar_t cc;
      setcchar(&cc, text, attrs, pair, nullptr);
      mvadd_wch(row - 1, col - 1, &cc);
    }
}

// Escape sequences of our own, after what ncurses has sent.
void TerminalPresenter::WriteToTerminal(const std::string& bytes) {
  if (bytes.empty()) return;
  std::fwrite(bytes.data(), 1, bytes.size(), out_);
  std::fflush(out_);
}

std::optional<Key> TerminalPresenter::NextKey(bool wait) {
  for (;;) {
    Present();
    timeout(wait ? -1 : kPollMs);
    wint_t ch = 0;
    const int kind = get_wch(&ch);
    if (kind == ERR) {
      if (wait) continue;
      return std::nullopt;
    }
    if (kind == KEY_CODE_YES) {
      if (ch == KEY_RESIZE) {
        erase();
        RedrawAll();
        continue;
      }
      if (auto key = PcKeyForCode(static_cast<int>(ch))) return key;
      continue;
    }
    if (ch == 3) throw Interrupted();
    if (auto key = PcKeyForCharacter(ch)) return key;
  }
}

void TerminalPresenter::DiscardTypedAhead() { flushinp(); }

void TerminalPresenter::Suspend() {
  def_prog_mode();
  RestoreTerminal();
}

void TerminalPresenter::Resume() {
  reset_prog_mode();
  erase();
  RedrawAll();
  Present();
}

}  // namespace platform
