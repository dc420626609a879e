#include "platform/internal/terminal_graphics.hpp"

#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <limits>
#include <string>
#include <vector>

namespace platform {
namespace {

constexpr CellPixels kUsualCell{8, 16};
constexpr char kCtrlC = 3;  // no answer holds it: the user typed it
// A cell of fewer pixels than a braille cell has dots shows less than braille does.
constexpr CellPixels kSmallestCell{2, 4};

// The numbers of a control sequence's parameters "a;b;c"; one too large for an
// int reads as the largest int (a size no screen has).
std::vector<int> Parameters(std::string_view text) {
  std::vector<int> numbers;
  while (!text.empty()) {
    const auto end = text.find(';');
    const std::string_view field = text.substr(0, end);
    int value = 0;
    if (std::from_chars(field.data(), field.data() + field.size(), value).ec == std::errc::result_out_of_range)
      value = std::numeric_limits<int>::max();
    numbers.push_back(value);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return numbers;
}

void ReadWindowReport(const std::vector<int>& p, TerminalAnswers& answers) {
  if (p.size() != 3) return;
  if (p[0] == 4) {
    answers.windowHeight = p[1];
    answers.windowWidth = p[2];
  } else if (p[0] == 6) {
    answers.cell = {p[2], p[1]};
  }
}

}  // namespace

std::string_view TerminalQuestions() {
  // A kitty query for a 1x1 image (answered by kitty-protocol terminals only),
  // the text area and the cell size in pixels, then the primary device attributes.
  return "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\"
         "\x1b[14t\x1b[16t"
         "\x1b[c";
}

TerminalAnswers ParseTerminalAnswers(std::string_view replies) {
  TerminalAnswers answers;
  if (replies.find("\x1b_Gi=31;OK") != std::string_view::npos) answers.kitty = true;
  if (replies.find(kCtrlC) != std::string_view::npos) answers.interrupted = true;
  for (std::size_t at = replies.find("\x1b["); at != std::string_view::npos;
       at = replies.find("\x1b[", at + 2)) {
    const std::string_view rest = replies.substr(at + 2);
    const bool attributes = rest.starts_with('?');
    const std::string_view body = attributes ? rest.substr(1) : rest;
    const auto end = body.find_first_not_of("0123456789;");
    if (end == std::string_view::npos) break;
    const auto numbers = Parameters(body.substr(0, end));
    if (attributes && body[end] == 'c') {
      answers.answered = true;
      // Attribute 4 of the primary device attributes: sixel graphics.
      for (std::size_t i = 1; i < numbers.size(); ++i)
        if (numbers[i] == 4) answers.sixel = true;
    } else if (!attributes && body[end] == 't') {
      ReadWindowReport(numbers, answers);
    }
  }
  return answers;
}

TerminalAnswers AskTerminal(int inFd, int outFd, int timeoutMs) {
  termios saved{};
  if (tcgetattr(inFd, &saved) != 0) return {};
  termios raw = saved;
  raw.c_lflag &= ~static_cast<tcflag_t>(ICANON | ECHO | ISIG);
  raw.c_cc[VMIN] = 0;
  raw.c_cc[VTIME] = 0;
  tcsetattr(inFd, TCSANOW, &raw);
  const std::string_view questions = TerminalQuestions();
  TerminalAnswers answers;
  if (::write(outFd, questions.data(), questions.size()) == static_cast<ssize_t>(questions.size())) {
    std::string replies;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!answers.answered && !answers.interrupted) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          deadline - std::chrono::steady_clock::now());
      pollfd in{inFd, POLLIN, 0};
      if (left.count() <= 0 || poll(&in, 1, static_cast<int>(left.count())) <= 0) break;
      char buffer[256];
      const ssize_t n = ::read(inFd, buffer, sizeof buffer);
      if (n <= 0) break;
      replies.append(buffer, static_cast<std::size_t>(n));
      answers = ParseTerminalAnswers(replies);
    }
  }
  tcsetattr(inFd, TCSANOW, &saved);
  return answers;
}

GraphicsProtocol ChooseProtocol(const std::optional<std::string>& forced, const TerminalAnswers& answers) {
  if (forced == "sixel") return GraphicsProtocol::Sixel;
  if (forced == "kitty") return GraphicsProtocol::Kitty;
  if (forced == "braille") return GraphicsProtocol::Braille;
  if (answers.kitty) return GraphicsProtocol::Kitty;
  if (answers.sixel) return GraphicsProtocol::Sixel;
  return GraphicsProtocol::Braille;
}

// Whether columns x lines cells of this size fit on a screen and each shows more than braille.
bool FitsAScreen(CellPixels cell, int columns, int lines) {
  const auto spans = [](int cellPixels, int cells) {
    return static_cast<long long>(cellPixels) * cells <= kLargestScreenPixels;
  };
  return cell.width >= kSmallestCell.width && cell.height >= kSmallestCell.height && spans(cell.width, columns) &&
         spans(cell.height, lines);
}

std::optional<CellPixels> CellSize(const TerminalAnswers& answers, int fd, int columns, int lines) {
  if (columns <= 0 || lines <= 0) return std::nullopt;
  std::vector<CellPixels> told;
  if (answers.cell.width > 0 && answers.cell.height > 0) told.push_back(answers.cell);
  winsize size{};
  if (ioctl(fd, TIOCGWINSZ, &size) == 0 && size.ws_xpixel > 0 && size.ws_ypixel > 0 && size.ws_col > 0 &&
      size.ws_row > 0)
    told.push_back({size.ws_xpixel / size.ws_col, size.ws_ypixel / size.ws_row});
  if (answers.windowWidth > 0 && answers.windowHeight > 0)
    told.push_back({answers.windowWidth / columns, answers.windowHeight / lines});
  if (told.empty()) told.push_back(kUsualCell);
  for (const CellPixels cell : told)
    if (FitsAScreen(cell, columns, lines)) return cell;
  return std::nullopt;
}

}  // namespace platform
