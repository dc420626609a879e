#include "platform/keyboard.hpp"

#include <algorithm>

#include <utility>

#include "platform/display.hpp"

namespace platform {

ScriptedKeys::ScriptedKeys(std::string_view text) { Type(text); }

void ScriptedKeys::Type(std::string_view text) {
  for (const char ch : text) keys_.push_back(CharKey(ch == '\n' ? kEnter : static_cast<unsigned char>(ch)));
}

std::optional<Key> ScriptedKeys::NextKey(bool) {
  if (keys_.empty()) throw EndOfInput();
  Key key = keys_.front();
  keys_.pop_front();
  return key;
}

std::optional<Key> Keyboard::Poll() {
  return source_->NextKey(false);
}

Key Keyboard::Read() {
  for (;;)
    if (auto key = source_->NextKey(true)) return *key;
}

void Keyboard::Flush() {
  source_->DiscardTypedAhead();
}

std::string Keyboard::ReadLine(Display& display, std::size_t maxLength, bool endOnCtrlD) {
  constexpr std::uint8_t kCtrlD = 4;
  std::string line;
  for (;;) {
    const Key key = Read();
    if (key.Extended()) continue;
    if (endOnCtrlD && key.ch == kCtrlD && line.empty()) throw EndOfInput();
    if (key.ch == kEnter) return line;
    if (key.ch == kBackspace) {
      if (line.empty()) continue;
      line.pop_back();
      display.Write("\b \b");
      continue;
    }
    if (key.ch < 32 || line.size() >= maxLength) continue;
    line += static_cast<char>(key.ch);
    display.Write(std::string_view(&line.back(), 1));
  }
}

std::string Keyboard::Input(Display& display, std::string_view prompt, int lastColumn) {
  display.Write(prompt);
  display.Write("? ");
  std::string line = ReadLine(display, static_cast<std::size_t>(std::max(lastColumn - display.cursorCol() + 1, 0)));
  display.WriteLine();
  return line;
}

}  // namespace platform
