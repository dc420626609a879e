#pragma once
// The keyboard queue: keys as the PC keyboard gives them.
#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>

namespace platform {

class Display;

// An ordinary key is its character code with scan 0; an extended key has
// character 0 and its scan code (Up 72, Down 80, Left 75, Right 77, ...).
struct Key {
  std::uint8_t ch = 0;
  std::uint8_t scan = 0;
  bool Extended() const { return ch == 0; }
  bool operator==(const Key&) const = default;
};

namespace scan {
inline constexpr std::uint8_t kHome = 71, kUp = 72, kPgUp = 73, kLeft = 75, kRight = 77, kEnd = 79,
                              kDown = 80, kPgDn = 81, kIns = 82, kDel = 83, kF1 = 59;
}  // namespace scan

inline constexpr Key ExtendedKey(std::uint8_t scanCode) { return Key{0, scanCode}; }
inline constexpr Key CharKey(std::uint8_t ch) { return Key{ch, 0}; }

inline constexpr std::uint8_t kEnter = 13, kBackspace = 8, kTab = 9, kEscape = 27;

// Thrown by a key read when the keys have run out (the end of a headless key
// script, Ctrl-D at a line prompt); unwinding closes the program's files.
struct EndOfInput : std::runtime_error {
  EndOfInput() : std::runtime_error("the keys have run out") {}
};
// Thrown by a key read when the user interrupts the program (Ctrl-C in a terminal).
struct Interrupted : std::runtime_error {
  Interrupted() : std::runtime_error("interrupted") {}
};
// The exit status of a program that the user interrupted, as a shell gives it (128 + SIGINT).
inline constexpr int kInterruptedStatus = 130;

// Where keys come from: a presenter (terminal, headless key script) or a test.
class KeySource {
 public:
  virtual ~KeySource() = default;
  // The next key. With wait false it returns as soon as a key comes, or without
  // one after at most a quarter of a second; with wait true it returns a key.
  // Either may throw EndOfInput.
  virtual std::optional<Key> NextKey(bool wait) = 0;
  // Drops the keys typed ahead and not yet read. A key script's keys are typed
  // later, not ahead, so a script keeps them.
  virtual void DiscardTypedAhead() = 0;
};

// Keys queued in memory, for tests: runs out (EndOfInput) when empty.
class ScriptedKeys : public KeySource {
 public:
  ScriptedKeys() = default;
  // Characters stand for themselves, '\n' for Enter.
  explicit ScriptedKeys(std::string_view text);
  void Push(Key key) { keys_.push_back(key); }
  void Type(std::string_view text);
  std::optional<Key> NextKey(bool wait) override;
  // Everything queued counts as typed ahead.
  void DiscardTypedAhead() override { keys_.clear(); }
  bool empty() const { return keys_.empty(); }

 private:
  std::deque<Key> keys_;
};

class Keyboard {
 public:
  explicit Keyboard(KeySource& source) : source_(&source) {}

  // A key if one comes within a moment (at most 1/4 s), else nothing: a screen that
  // redraws until a key comes wakes a few times a second, not a hundred.
  std::optional<Key> Poll();
  // Waits for one key.
  Key Read();
  // Discards the keys that are waiting.
  void Flush();
  // Line input at the display's cursor in its current attribute, echoed as typed;
  // Backspace takes back a character, Enter ends the line (no line end is written).
  // At most maxLength characters are taken. With endOnCtrlD, Ctrl-D on an empty
  // line means the input has ended (EndOfInput).
  std::string ReadLine(Display& display, std::size_t maxLength = 254, bool endOnCtrlD = false);
  // BASIC's INPUT: the prompt, "? ", then ReadLine(), then a line end. The typed text
  // stays on its row, up to lastColumn at the most.
  std::string Input(Display& display, std::string_view prompt, int lastColumn);

 private:
  KeySource* source_;
};

}  // namespace platform
