/*
 * Picks how the display is shown and builds the matching presenter. An explicit choice from the
 * environment goes first; without one, the standard streams decide between terminal and headless.
 * Only the terminal path reads the graphics choice and changes the process locale, and it does so
 * before the presenter is constructed. The null presenter bypasses all of this and merely forwards
 * keys.
 */
#include "platform/internal/presenter.hpp"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <cstring>
#include <stdexcept>

#include "platform/internal/environment.hpp"
#include "platform/internal/headless.hpp"
#include "platform/internal/terminal.hpp"
#include "platform/internal/window.hpp"

namespace platform {
namespace {

bool WantsTerminal(const std::optional<std::string>& choice) {
  if (choice == "terminal") return true;
  if (choice == "headless") return false;
  // Both ends must be terminals: with either one piped or redirected, the default is headless.
  return isatty(STDIN_FILENO) && isatty(STDOUT_FILENO);
}

bool Utf8Locale() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// Wide characters reach the terminal only under a UTF-8 locale: the user's own,
// else C.UTF-8. Numbers are always written and read with a decimal point, as on
// the PC, whatever the user's locale says.
void ChooseUtf8Locale() {
  std::setlocale(LC_ALL, "");
  // This must follow the LC_ALL call, which would otherwise bring in the user's decimal comma.
  std::setlocale(LC_NUMERIC, "C");
  if (Utf8Locale()) return;
  // A successful setlocale is not enough: the codeset is asked again, since that is what decides
  // whether wide characters get through.
  if (std::setlocale(LC_ALL, "C.UTF-8") && Utf8Locale()) return;
  throw std::runtime_error(
      "the terminal needs a UTF-8 locale to show the PC characters; set LANG or LC_ALL to one "
      "(for example C.UTF-8)");
}

class Null : public Presenter {
 public:
  explicit Null(KeySource& keys) : keys_(keys) {}
  std::optional<Key> NextKey(bool wait) override { return keys_.NextKey(wait); }
  void DiscardTypedAhead() override { keys_.DiscardTypedAhead(); }
  ChildScreen ChildScreenKind() const override { return ChildScreen::KeyScript; }
  void Suspend() override {}
  void Resume() override {}
  void ShellMessage(std::string_view text) override { WriteMessageLine(stderr, text); }
  void Present() override {}
  bool Monochrome() const override { return NoColourAsked(); }
  bool Headless() const override { return true; }
  void TeletypeLine(std::string_view) override {}
  void Snapshot() override {}

 private:
  // Not owned: the key source must outlive this presenter.
  KeySource& keys_;
};

}  // namespace

std::unique_ptr<Presenter> ChoosePresenter(const Display& display, const std::string& program) {
  const std::optional<std::string> choice = ChosenWord("HYG_DISPLAY", {"terminal", "window", "headless"}, program);
  // The window choice has to be handled before WantsTerminal, which knows nothing of it and would
  // fall through to the isatty test.
  if (choice == "window") return std::make_unique<WindowPresenter>(display, program);
  if (!WantsTerminal(choice)) return std::make_unique<HeadlessPresenter>(display, program);
  const std::optional<std::string> graphics = ChosenWord("HYG_GRAPHICS", {"braille", "sixel", "kitty"}, program);
  ChooseUtf8Locale();
  return std::make_unique<TerminalPresenter>(display, graphics);
}

std::unique_ptr<Presenter> NullPresenter(KeySource& keys) { return std::make_unique<Null>(keys); }

void WriteMessageLine(std::FILE* out, std::string_view text) {
  std::fwrite(text.data(), 1, text.size(), out);
  std::fputs("\r\n", out);
  // Flushed at once so that the line keeps its place among output written to the same terminal by
  // others, such as a child program.
  std::fflush(out);
}

bool NoColourAsked() { return EnvironmentValue("NO_COLOR").has_value(); }

}  // namespace platform
