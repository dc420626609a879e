#include "platform/keyboard.hpp"

#include <utility>

#include "platform/display.hpp"

namespace platform {

ScriptedKeys::ScriptedKeys(std::string_view text) { type(text); }

void ScriptedKeys::type(std::string_view text) {
  for (unsigned char ch : text) keys_.push_back(charKey(ch == '\n' ? kEnter : ch));
}

std::optional<Key> ScriptedKeys::nextKey(bool) {
  if (keys_.empty()) throw EndOfInput();
  Key key = keys_.front();
  keys_.pop_front();
  return key;
}

std::optional<Key> Keyboard::poll() {
  return source_->nextKey(false);
}

Key Keyboard::read() {
  for (;;)
    if (auto key = source_->nextKey(true)) return *key;
}

void Keyboard::flush() {
  source_->discardTypedAhead();
}

std::string Keyboard::readLine(Display& display, std::size_t maxLength, bool endOnCtrlD) {
  constexpr std::uint8_t kCtrlD = 4;
  std::string line;
  for (;;) {
    const Key key = read();
    if (key.extended()) continue;
    if (endOnCtrlD && key.ch == kCtrlD && line.empty()) throw EndOfInput();
    if (key.ch == kEnter) return line;
    if (key.ch == kBackspace) {
      if (line.empty()) continue;
      line.pop_back();
      display.write("\b \b");
      continue;
    }
    if (key.ch < 32 || line.size() >= maxLength) continue;
    line += static_cast<char>(key.ch);
    display.write(std::string_view(&line.back(), 1));
  }
}

std::string Keyboard::input(Display& display, std::string_view prompt) {
  display.write(prompt);
  display.write("? ");
  std::string line = readLine(display);
  display.writeLine();
  return line;
}

}  // namespace platform
