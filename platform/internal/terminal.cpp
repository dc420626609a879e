#include "platform/internal/terminal.hpp"

#define NCURSES_WIDECHAR 1
#include <ncursesw/curses.h>
#include <ncursesw/term.h>
#include <poll.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/cp437.hpp"
#include "platform/display.hpp"
#include "platform/internal/signals.hpp"

namespace platform {
namespace {

// The terminal's colour numbers for the PC colours 0-7 (the terminal orders them
// black, red, green, yellow, blue, magenta, cyan, white).
constexpr std::array<short, 8> kTerminalColour = {COLOR_BLACK, COLOR_BLUE,    COLOR_GREEN,  COLOR_CYAN,
                                                  COLOR_RED,   COLOR_MAGENTA, COLOR_YELLOW, COLOR_WHITE};

// Escape alone must not wait a second for a following key sequence.
constexpr int kEscapeDelayMs = 25;
// How long the terminal may take to say what graphics it shows: a terminal
// answers within milliseconds, one that stays silent must not delay the start.
constexpr int kAnswerTimeoutMs = 300;
// How long the rest of a UTF-8 sequence may take to arrive after its first byte:
// a terminal sends a character's bytes together.
constexpr int kSequenceMs = 25;
constexpr char32_t kCtrlC = 3;
// The most columns and lines the presenter draws on: an 8K screen's width in a font
// of 8 pixels, more than anyone reads. The programs draw an 80x25 screen; a terminal
// that says it is larger (10000x10000 cells, a terminal's maximum) is drawn from its
// top left corner, and the screens that ncurses and the cell view keep, cell by cell,
// stay near a hundred megabytes instead of ten gigabytes.
constexpr int kLargestTerminalCells = 1024;

// The terminal's size changed since the presenter last read it (SIGWINCH).
volatile sig_atomic_t resized = 0;

void NoteResize(int) { resized = 1; }

// A count that the user's environment sets (LINES, COLUMNS), 0 when it sets none.
int CountFromEnvironment(const char* name) {
  const char* text = std::getenv(name);
  if (!text || !*text) return 0;
  char* end = nullptr;
  const long count = std::strtol(text, &end, 10);
  return *end == 0 && count > 0 ? static_cast<int>(std::min<long>(count, kLargestTerminalCells)) : 0;
}

// The terminal's size in cells as curses programs take it: LINES and COLUMNS when
// the user sets them, else what the kernel says of the terminal on fd, else what
// ncurses has (terminfo's; none before it starts); each held to kLargestTerminalCells.
TerminalSize HeldTerminalSize(int fd) {
  TerminalSize size{COLS, LINES};
  if (winsize told{}; ioctl(fd, TIOCGWINSZ, &told) == 0 && told.ws_col > 0 && told.ws_row > 0)
    size = TerminalSize{told.ws_col, told.ws_row};
  if (const int cols = CountFromEnvironment("COLUMNS")) size.cols = cols;
  if (const int rows = CountFromEnvironment("LINES")) size.rows = rows;
  return TerminalSize{std::min(size.cols, kLargestTerminalCells), std::min(size.rows, kLargestTerminalCells)};
}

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

std::optional<Key> PcKeyForCharacter(char32_t ch) {
  if (ch == '\n' || ch == '\r') return CharKey(kEnter);
  if (ch == 127) return CharKey(kBackspace);
  if (ch < 128) return CharKey(static_cast<std::uint8_t>(ch));
  if (auto code = UnicodeToCp437(ch)) return CharKey(*code);
  return std::nullopt;
}

// The terminal's input has ended (its end reached, or a read error such as a
// terminal gone away without a hang-up signal): the descriptor reads as ready,
// yet a read gets nothing from it.
bool InputEnded(int fd) {
  pollfd input{fd, POLLIN, 0};
  if (::poll(&input, 1, 0) <= 0) return false;
  timeout(0);
  const int code = getch();
  if (code == ERR) return true;
  ungetch(code);
  return false;
}

// The terminal as the presenter found it, and the control sequences that leave
// the presenter's modes: kept for a signal handler, which restores the terminal
// with write(2) and tcsetattr(3) alone (ncurses is not safe there).
struct SavedTerminal {
  int fd = STDOUT_FILENO;  // where the presenter draws
  termios modes{};
  bool haveModes = false;
  std::array<char, 256> leave{};
  std::size_t leaveLength = 0;
};
SavedTerminal saved;
volatile sig_atomic_t terminalHeld = 0;  // the screen is the presenter's (not a child's, not ended)

int AppendLeavingByte(int byte) {
  if (saved.leaveLength < saved.leave.size()) saved.leave[saved.leaveLength++] = static_cast<char>(byte);
  return byte;
}

// Keypad keys, attributes and cursor back to normal, then out of the alternate screen.
void SaveLeavingSequences() {
  saved.leaveLength = 0;
  for (const char* capability : {"rmkx", "sgr0", "cnorm", "rmcup"}) {
    const char* sequence = tigetstr(capability);
    if (sequence && sequence != reinterpret_cast<char*>(-1)) tputs(sequence, 1, AppendLeavingByte);
  }
}

void RestoreAfterSignal() {
  if (!terminalHeld) return;
  terminalHeld = 0;
  if (::write(saved.fd, saved.leave.data(), saved.leaveLength) < 0) return;
  if (saved.haveModes) tcsetattr(saved.fd, TCSADRAIN, &saved.modes);
}

// From the first byte sent to the terminal (the questions of the start-up) a
// signal that ends the program puts its modes back; the sequences that leave the
// screen are added once ncurses holds it.
void HoldTerminal(int fd) {
  saved.fd = fd;
  saved.haveModes = tcgetattr(fd, &saved.modes) == 0;
  saved.leaveLength = 0;
  terminalHeld = 1;
  SetSignalRestorer(RestoreAfterSignal);
}

// The presenter reads the terminal's size itself on a resize, to hold it to what a
// screen can be: ncurses, which would take the size whole, leaves a handler that is
// there before it. The handler does not restart the key read it interrupts, so
// that the presenter redraws at once.
struct sigaction resizeBefore {};

void CatchResizes() {
  struct sigaction action {};
  action.sa_handler = NoteResize;
  sigemptyset(&action.sa_mask);
  sigaction(SIGWINCH, &action, &resizeBefore);
}

void ReleaseResizes() { sigaction(SIGWINCH, &resizeBefore, nullptr); }

// A variable of the environment as it was, put back when this goes.
class KeptVariable {
 public:
  explicit KeptVariable(const char* name) : name_(name) {
    if (const char* value = std::getenv(name)) value_ = value;
  }
  ~KeptVariable() {
    if (value_)
      setenv(name_, value_->c_str(), 1);
    else
      unsetenv(name_);
  }
  KeptVariable(const KeptVariable&) = delete;
  KeptVariable& operator=(const KeptVariable&) = delete;

 private:
  const char* name_;
  std::optional<std::string> value_;
};

// ncurses opened at the terminal's size held to a screen's, so that its screens
// and the scrolling region it sets at the start are of that size: LINES and
// COLUMNS, which ncurses takes before what the terminal says, are set for its
// start alone and then put back as the user had them.
bool OpenAtHeldSize(std::FILE* out, std::FILE* in) {
  const TerminalSize size = HeldTerminalSize(fileno(out));
  const KeptVariable keptLines("LINES"), keptColumns("COLUMNS");
  if (size.rows > 0 && size.cols > 0) {
    setenv("LINES", std::to_string(size.rows).c_str(), 1);
    setenv("COLUMNS", std::to_string(size.cols).c_str(), 1);
  }
  return newterm(nullptr, out, in) != nullptr;
}

// The screen is drawn by placing the cursor: a terminal that TERM does not name,
// or one that cannot place its cursor (TERM=dumb, an editor's shell buffer),
// would show only garbage. Asked before anything is sent to it.
void RequireCursorAddressing(int fd) {
  int status = 0;
  const bool known = setupterm(nullptr, fd, &status) == OK;
  const char* move = known ? tigetstr("cup") : nullptr;
  const bool addressing = move && move != reinterpret_cast<char*>(-1);
  if (known) del_curterm(cur_term);
  if (addressing) return;
  const char* term = std::getenv("TERM");
  throw std::runtime_error("this terminal (TERM=" + std::string(term ? term : "") +
                           ") cannot place its cursor, which the full screen needs; run with "
                           "HYG_DISPLAY=headless to type keys on standard input instead");
}

}  // namespace

TerminalPresenter::TerminalPresenter(const Display& display, const std::optional<std::string>& forcedGraphics,
                                     std::FILE* out, std::FILE* in)
    : display_(display), out_(out), inputFd_(fileno(in)) {
  RequireCursorAddressing(fileno(out));
  HoldTerminal(fileno(out));
  try {
    // Asked before ncurses reads the keyboard, so that the answers are not taken for keys.
    if (forcedGraphics != "braille") answers_ = AskTerminal(fileno(in), fileno(out), kAnswerTimeoutMs);
    if (answers_.interrupted) throw Interrupted();
    CatchResizes();
    if (!OpenAtHeldSize(out, in)) throw std::runtime_error("cannot open the terminal");
  } catch (...) {
    ReleaseResizes();
    SetSignalRestorer(nullptr);
    terminalHeld = 0;
    throw;
  }
  SaveLeavingSequences();
  if (const GraphicsProtocol protocol = ChooseProtocol(forcedGraphics, answers_); protocol != GraphicsProtocol::Braille)
    images_.emplace(protocol, CellSize(answers_, fileno(out), COLS, LINES).value_or(CellPixels{}));
  raw();
  noecho();
  nonl();
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);  // bytes with the eighth bit reach the decoder whole
  set_escdelay(kEscapeDelayMs);
  if (has_colors()) {
    start_color();
  }
  monochrome_ = NoColourAsked() || !has_colors() || COLORS < 8;
  brightColours_ = COLORS >= 16;
  RedrawAll();
}

TerminalPresenter::~TerminalPresenter() {
  SetSignalRestorer(nullptr);
  RestoreTerminal();
  ReleaseResizes();
}

// ncurses's screens sized as the terminal now is, held to kLargestTerminalCells.
void TerminalPresenter::TakeTerminalSize() {
  resized = 0;
  const TerminalSize size = HeldTerminalSize(fileno(out_));
  if (size.cols != COLS || size.rows != LINES) resize_term(size.rows, size.cols);
}

void TerminalPresenter::RestoreTerminal() {
  terminalHeld = 0;
  if (!isendwin()) {
    curs_set(1);
    endwin();
  }
}

// The terminal is too small for the screen: what is needed, word-wrapped to the
// terminal's width, and how to go on or leave.
void TerminalPresenter::DrawNotice() {
  erase();
  const std::vector<std::string> notice = NoticeLines(NeededSize(display_, teletype_), COLS, LINES);
  for (std::size_t row = 0; row < notice.size(); ++row) mvaddnstr(static_cast<int>(row), 0, notice[row].c_str(), COLS);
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

// A terminal whose cells make no sense (or a picture too large for any screen) at
// its present size shows the graphics modes in braille until it is resized.
void TerminalPresenter::RedrawAll() {
  imageCell_ = CellSize(answers_, fileno(out_), COLS, LINES);
  if (images_ && imageCell_) images_->Forget(*imageCell_);
  view_.Refit();
  clearok(stdscr, TRUE);
  screenStale_ = true;
}

void TerminalPresenter::Present() {
  if (resized) {
    TakeTerminalSize();
    erase();
    RedrawAll();
  }
  if (!view_.Fit(display_, teletype_, COLS, LINES)) {
    DrawNotice();
    return;
  }
  if (noticeShown_) {
    noticeShown_ = false;
    erase();
    RedrawAll();
  }
  std::string images;
  const bool asImages = images_ && imageCell_ && display_.graphics();
  if (imagesShown_ && !asImages) {
    // Back to text: the images go and every cell is drawn again.
    images_->Clear(images);
    erase();
    RedrawAll();
  } else if (asImages && !imagesShown_) {
    erase();  // the picture covers the cells: no text under it
    screenStale_ = true;
  }
  imagesShown_ = asImages;
  const bool drawn = !asImages && DrawChangedCells();
  const auto cursor = view_.Cursor(display_);
  curs_set(cursor && !display_.graphics() ? 1 : 0);  // the PC's graphics modes draw no cursor
  if (cursor) move(cursor->first, cursor->second);
  for (; bellsSounded_ < display_.beeps(); ++bellsSounded_) beep();
  // A refresh compares ncurses's screens row by row (a blank one, under images, to
  // its last cell): only when a cell or the cursor changed.
  if (true || drawn || screenStale_ || cursor != refreshedCursor_) {
    refresh();
    screenStale_ = false;
    refreshedCursor_ = cursor;
  }
  if (asImages) images_->Frame(display_, COLS, LINES, images);
  WriteToTerminal(images);
}

// Only the cells whose look changed since the frame shown are drawn again; false
// when none did.
bool TerminalPresenter::DrawChangedCells() {
  const std::vector<int>& changed = view_.Update(display_);
  for (const int index : changed) {
    const CellLook look = view_.Look(index);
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
    mvadd_wch(index / view_.cols(), index % view_.cols(), &cc);
  }
  return !changed.empty();
}

// Escape sequences of our own, after what ncurses has sent.
void TerminalPresenter::WriteToTerminal(const std::string& bytes) {
  if (bytes.empty()) return;
  std::fwrite(bytes.data(), 1, bytes.size(), out_);
  std::fflush(out_);
}

// Escape sequences come decoded by ncurses (keypad); typed text comes byte by
// byte through the decoder, so that no byte can hold the read up.
std::optional<Key> TerminalPresenter::NextKey(bool wait) {
  for (;;) {
    if (!typed_.empty()) {
      const Key key = typed_.front();
      typed_.pop_front();
      return key;
    }
    Present();
    timeout(wait ? -1 : kKeyPollMs);
    const int code = getch();
    if (code == ERR) {
      if (InputEnded(inputFd_)) throw EndOfInput();
      if (wait) continue;
      return std::nullopt;
    }
    if (code >= KEY_MIN) {
      if (auto key = PcKeyForCode(code)) return key;
      continue;
    }
    QueueTypedText(static_cast<unsigned char>(code));
  }
}

// The keys of the characters that a typed byte completes, reading the rest of
// its UTF-8 sequence; characters the PC keyboard cannot type are dropped.
void TerminalPresenter::QueueTypedText(unsigned char byte) {
  std::u32string text = decoder_.Feed(byte);
  timeout(kSequenceMs);
  while (decoder_.Pending()) {
    const int next = getch();
    if (next == ERR || next >= KEY_MIN) {
      text += decoder_.Flush();
      if (next != ERR) ungetch(next);
      break;
    }
    text += decoder_.Feed(static_cast<unsigned char>(next));
  }
  for (const char32_t ch : text) {
    if (ch == kCtrlC) throw Interrupted();
    if (auto key = PcKeyForCharacter(ch)) typed_.push_back(*key);
  }
}

void TerminalPresenter::DiscardTypedAhead() {
  typed_.clear();
  flushinp();
}

void TerminalPresenter::Suspend() {
  def_prog_mode();
  RestoreTerminal();
}

void TerminalPresenter::Resume() {
  reset_prog_mode();
  terminalHeld = 1;
  TakeTerminalSize();  // the child may have left it resized
  erase();
  RedrawAll();
  Present();
}

}  // namespace platform
