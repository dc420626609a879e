#pragma once
// How the virtual display reaches the user: a terminal, or nothing (headless).
#include <string_view>

#include "platform/keyboard.hpp"

namespace platform {

class Display;

class Presenter : public KeySource {
 public:
  // Shows the display's current frame (only what changed since the last call).
  virtual void Present() = 0;
  // Whether the display must be treated as monochrome.
  virtual bool Monochrome() const = 0;
  virtual bool Headless() const = 0;
  // Hands the terminal to a child program and takes it back afterwards (redrawing).
  virtual void Suspend() = 0;
  virtual void Resume() = 0;
  // A whole line of teletype output, as the scrolling console shows it (UTF-8).
  virtual void TeletypeLine(std::string_view utf8) = 0;
  // Writes a snapshot of the display where the presenter keeps them.
  virtual void Snapshot() = 0;
};

}  // namespace platform
