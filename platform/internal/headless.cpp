#include "platform/internal/headless.hpp"

#include <poll.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <utility>

#include "platform/cp437.hpp"
#include "platform/display.hpp"
#include "platform/internal/environment.hpp"
#include "platform/internal/png.hpp"

namespace platform {
namespace {

struct NamedKey {
  const char* name;
  Key key;
};

// The key names of a key script, written between '<' and '>'.
constexpr std::array<NamedKey, 24> kNamedKeys = {{
    {"Up", ExtendedKey(scan::kUp)},     {"Down", ExtendedKey(scan::kDown)},
    {"Left", ExtendedKey(scan::kLeft)}, {"Right", ExtendedKey(scan::kRight)},
    {"PgUp", ExtendedKey(scan::kPgUp)}, {"PgDn", ExtendedKey(scan::kPgDn)},
    {"Home", ExtendedKey(scan::kHome)}, {"End", ExtendedKey(scan::kEnd)},
    {"Ins", ExtendedKey(scan::kIns)},   {"Del", ExtendedKey(scan::kDel)},
    {"Esc", CharKey(kEscape)},          {"Enter", CharKey(kEnter)},
    {"Tab", CharKey(kTab)},             {"Bksp", CharKey(kBackspace)},
    {"F1", ExtendedKey(59)},            {"F2", ExtendedKey(60)},
    {"F3", ExtendedKey(61)},            {"F4", ExtendedKey(62)},
    {"F5", ExtendedKey(63)},            {"F6", ExtendedKey(64)},
    {"F7", ExtendedKey(65)},            {"F8", ExtendedKey(66)},
    {"F9", ExtendedKey(67)},            {"F10", ExtendedKey(68)},
}};
constexpr const char* kSnap = "Snap";
// The length of "Right" and "Enter"; a longer name added to the table needs a larger value, or its
// last characters would never be read as part of it.
constexpr std::size_t kLongestName = 5;

// Lets ParseAngleToken give up at the first character that no name can continue with: "U" and "Up"
// pass, "Upx" does not.
bool IsPrefixOfName(const std::string& text) {
  if (std::string(kSnap).starts_with(text)) return true;
  for (const auto& named : kNamedKeys)
    if (std::string(named.name).starts_with(text)) return true;
  return false;
}

Key ScriptKey(unsigned char byte) { return CharKey(byte == '\n' ? kEnter : byte); }

std::string RowText(const Display& display, int row) {
  std::string text;
  for (int col = 1; col <= display.cols(); ++col) {
    // A cell that holds no text is written as a blank, so that the columns after it keep their
    // places.
    const bool shown = display.HoldsText(row, col);
    AppendUtf8(text, shown ? Cp437ToUnicode(display.CellAt(row, col).ch) : U' ');
  }
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

std::string AttributeRow(const Display& display, int row) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  for (int col = 1; col <= display.cols(); ++col) {
    const std::uint8_t attr = display.CellAt(row, col).attr;
    // High four bits first: attribute 0x4F becomes "4f", and 80 columns make 160 characters.
    text += kHex[attr >> 4];
    text += kHex[attr & 15];
  }
  return text;
}

// The file that gets the snapshots (HYG_SCREEN); standard output when there is none.
std::optional<std::string> SnapshotFile() { return EnvironmentValue("HYG_SCREEN"); }

// The directory of the snapshot file, with a trailing '/'; empty for the current one.
std::string SnapshotDirectory() {
  const std::optional<std::string> path = SnapshotFile();
  if (!path) return "";
  const auto slash = path->rfind('/');
  return slash == std::string::npos ? "" : path->substr(0, slash + 1);
}

// What a headless run records cannot be written (a full disk, standard output
// closed): a fatal error, so that a script never takes a run whose record is
// missing for one that went well.
[[noreturn]] void CannotWrite(const std::string& what) {
  throw std::runtime_error("cannot write " + what + ": " + std::strerror(errno));
}

void WriteAll(std::FILE* out, std::string_view text, const std::string& what) {
  // The flush brings a write error out here, while errno still tells its cause, and not at some
  // later call.
  if (std::fwrite(text.data(), 1, text.size(), out) != text.size() || std::fflush(out) != 0) CannotWrite(what);
}

}  // namespace

std::string SnapshotText(const Display& display, const std::string& program, int number,
                         const std::string& pngPath, bool withAttributes) {
  std::string text = "=== " + program + " snapshot " + std::to_string(number);
  if (display.graphics()) {
    text += " graphics " + std::to_string(display.width()) + "x" + std::to_string(display.height()) +
            " png " + pngPath;
  } else {
    text += " text 80x25 cursor " + std::to_string(display.cursorRow()) + "," +
            std::to_string(display.cursorCol());
  }
  text += " beeps " + std::to_string(display.beeps()) + "\n";
  for (int row = 1; row <= display.rows(); ++row) text += RowText(display, row) + "\n";
  if (withAttributes && !display.graphics())
    for (int row = 1; row <= display.rows(); ++row) text += AttributeRow(display, row) + "\n";
  return text;
}

HeadlessPresenter::HeadlessPresenter(const Display& display, std::string program)
    : display_(display), program_(std::move(program)) {}

bool HeadlessPresenter::Monochrome() const { return NoColourAsked(); }

// Returns the byte, -1 at the end of the script or on a read error, and -2 when nothing came
// within timeoutMs. The end is remembered in ended_, so later calls return -1 without touching
// standard input.
int HeadlessPresenter::ReadByte(int timeoutMs) {
  if (ended_) return -1;
  pollfd fd{STDIN_FILENO, POLLIN, 0};
  for (;;) {
    const int ready = ::poll(&fd, 1, timeoutMs);
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) return -2;  // nothing yet
    unsigned char byte = 0;
    // One byte at a time and without stdio buffering, so that the rest of the script stays in
    // standard input for a program started from this one.
    const ssize_t got = ::read(STDIN_FILENO, &byte, 1);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ended_ = true;
      return -1;
    }
    return byte;
  }
}

// After a '<': a key name and '>', "<<" for '<' itself, or else the '<' and the
// characters read so far as ordinary keys.
std::optional<Key> HeadlessPresenter::ParseAngleToken() {
  std::string name;
  for (;;) {
    const int byte = ReadByte(-1);
    if (byte == '<' && name.empty()) return CharKey('<');
    if (byte == '>') {
      if (name == kSnap) {
        Snapshot();
        return std::nullopt;
      }
      for (const auto& named : kNamedKeys)
        if (name == named.name) return named.key;
    }
    if (byte >= 0 && byte != '>' && name.size() < kLongestName && IsPrefixOfName(name + char(byte))) {
      name += static_cast<char>(byte);
      continue;
    }
    queued_.push_back(CharKey('<'));
    for (const char ch : name) queued_.push_back(ScriptKey(static_cast<unsigned char>(ch)));
    if (byte >= 0 && byte != '\r') queued_.push_back(ScriptKey(static_cast<unsigned char>(byte)));
    Key first = queued_.front();
    queued_.pop_front();
    return first;
  }
}

std::optional<Key> HeadlessPresenter::NextKey(bool wait) {
  if (!queued_.empty()) {
    Key key = queued_.front();
    queued_.pop_front();
    return key;
  }
  for (;;) {
    // Without wait this gives the script 5 ms before it reports no key. Once a '<' has been read,
    // ParseAngleToken waits for the rest of the token in either case.
    const int byte = ReadByte(wait ? -1 : 5);
    if (byte == -1) throw EndOfInput();
    if (byte == -2) return std::nullopt;
    // Carriage returns are dropped, so a line ending in "\r\n" gives one Enter.
    if (byte == '\r') continue;
    if (byte != '<') return ScriptKey(static_cast<unsigned char>(byte));
    if (auto key = ParseAngleToken()) return key;
    // A snapshot was taken and there is no key to give; a waiting caller goes on to the next byte
    // instead.
    if (!wait) return std::nullopt;
  }
}

void HeadlessPresenter::WriteSnapshot(std::FILE* out, const std::string& where) {
  // Text and graphics snapshots share this count, so the numbers in the PNG names can have gaps.
  ++snapshots_;
  std::string pngPath;
  if (display_.graphics()) {
    // With HYG_SCREEN=out/run.txt and program hygromap, the second snapshot's picture is
    // out/hygromap-2.png. It is written before the text, so a header never names a picture that
    // failed.
    pngPath = SnapshotDirectory() + program_ + "-" + std::to_string(snapshots_) + ".png";
    if (!WritePng(display_, pngPath)) CannotWrite("the picture " + pngPath);
  }
  const bool withAttributes = EnvironmentValue("HYG_SCREEN_ATTRS") == "1";
  WriteAll(out, SnapshotText(display_, program_, snapshots_, pngPath, withAttributes), "the snapshot to " + where);
}

void HeadlessPresenter::Snapshot() {
  const std::optional<std::string> path = SnapshotFile();
  if (!path) return WriteSnapshot(stdout, "standard output");
  // Appending keeps the earlier snapshots of the run in the same file.
  std::FILE* out = std::fopen(path->c_str(), "ab");
  if (!out) CannotWrite("the snapshot to " + *path);
  // WriteSnapshot reports failure by throwing, so the file is closed here before the error goes
  // on.
  try {
    WriteSnapshot(out, *path);
  } catch (...) {
    std::fclose(out);
    throw;
  }
  // Closing can still report a failed write, which would otherwise leave an incomplete record
  // unnoticed.
  if (std::fclose(out) != 0) CannotWrite("the snapshot to " + *path);
}

void HeadlessPresenter::TeletypeLine(std::string_view utf8) {
  WriteAll(stdout, std::string(utf8) + "\n", "the console's lines to standard output");
}

}  // namespace platform
