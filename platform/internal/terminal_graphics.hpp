#pragma once
// What a terminal can show beyond text, asked of the terminal itself: sixel
// images (primary device attributes), kitty images (its graphics query), and
// the size of its character cells in pixels.
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class GraphicsProtocol { Braille, Sixel, Kitty };

struct CellPixels {
  int width = 0;
  int height = 0;
};

struct TerminalAnswers {
  bool answered = false;  // the device attributes came back: nothing more will
  bool sixel = false;
  bool kitty = false;
  CellPixels cell;         // 0 when not told
  int windowWidth = 0;     // the text area in pixels, 0 when not told
  int windowHeight = 0;
  bool interrupted = false;  // Ctrl-C was typed while the terminal was asked
};

// The questions, written to the terminal in one go; the device attributes come
// last, since every terminal answers them and answers in order.
std::string_view TerminalQuestions();

// Reads the terminal's answers to TerminalQuestions() from a byte stream.
TerminalAnswers ParseTerminalAnswers(std::string_view replies);

// Asks the terminal on the given descriptors and waits up to timeoutMs for the
// answers, or until Ctrl-C is typed; the descriptors' modes are put back as they
// were. Meanwhile the terminal's keys are read as the programs read them: Ctrl-C
// and Ctrl-\ come as characters, not as signals.
TerminalAnswers AskTerminal(int inFd, int outFd, int timeoutMs);

// forced (HYG_GRAPHICS: "sixel", "kitty" or "braille") when given, else the
// best the terminal offers: kitty, then sixel, else braille.
GraphicsProtocol ChooseProtocol(const std::optional<std::string>& forced, const TerminalAnswers& answers);

// The most pixels a terminal's text area spans along either axis: an 8K screen's
// 7680 and some. A terminal that says more is wrong, and a picture of the size it
// says would take gigabytes.
inline constexpr int kLargestScreenPixels = 8192;

// The size of one character cell in pixels: as the terminal said, else as the
// terminal on fd tells the kernel, else the window's pixels shared among its
// cells, else (when nothing told a size) 8x16. Only a size that fits columns x
// lines cells on a screen (kLargestScreenPixels) and has at least braille's 2x4
// dots is taken; nullopt when none does: braille shows the graphics then.
std::optional<CellPixels> CellSize(const TerminalAnswers& answers, int fd, int columns, int lines);

}  // namespace platform
