#include "platform/pc.hpp"

#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "platform/cp437.hpp"
#include "platform/internal/headless.hpp"
#include "platform/internal/printer.hpp"
#include "platform/shell.hpp"
#include "platform/internal/terminal.hpp"

namespace platform {
namespace {

constexpr int kKeysRanOut = 3;
constexpr int kInterruptedStatus = 130;
constexpr std::size_t kTeletypeLineLength = 254;

bool WantsTerminal() {
  const char* choice = std::getenv("HYG_DISPLAY");
  if (choice && std::strcmp(choice, "terminal") == 0) return true;
  if (choice && std::strcmp(choice, "headless") == 0) return false;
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
  std::setlocale(LC_NUMERIC, "C");
  if (Utf8Locale()) return;
  if (std::setlocale(LC_ALL, "C.UTF-8") && Utf8Locale()) return;
  throw std::runtime_error(
      "the terminal needs a UTF-8 locale to show the PC characters; set LANG or LC_ALL to one "
      "(for example C.UTF-8)");
}

void RestoreAndExit(int signal) {
  TerminalPresenter::RestoreTerminal();
  std::_Exit(128 + signal);
}

std::unique_ptr<Presenter> ChoosePresenter(const Display& display, const std::string& program) {
  if (!WantsTerminal()) return std::make_unique<HeadlessPresenter>(display, program);
  ChooseUtf8Locale();
  auto terminal = std::make_unique<TerminalPresenter>(display);
  for (int signal : {SIGTERM, SIGHUP, SIGQUIT}) std::signal(signal, RestoreAndExit);
  return terminal;
}

}  // namespace

Pc::Pc(std::string program)
    : program_(std::move(program)),
      presenter_(ChoosePresenter(display_, program_)),
      keyboard_(*presenter_) {}

Pc::Pc(std::string program, KeySource& keys) : program_(std::move(program)), keyboard_(keys) {}

Pc::~Pc() = default;

bool Pc::Monochrome() const {
  if (presenter_) return presenter_->Monochrome();
  const char* noColour = std::getenv("NO_COLOR");
  return noColour && *noColour;
}

bool Pc::Headless() const { return !presenter_ || presenter_->Headless(); }

int Pc::Shell(std::string_view commandLine) { return RunCommandLine(*this, presenter_.get(), commandLine); }

bool Pc::Print(const std::vector<std::string>& lines) { return PrintLines(lines); }

void Pc::TeletypeLine(std::string_view cp437) {
  display_.WriteLine(cp437);
  if (presenter_) presenter_->TeletypeLine(Cp437ToUtf8(cp437));
}

std::string Pc::TeletypeReadLine() {
  std::string line = keyboard_.ReadLine(display_, kTeletypeLineLength, true);
  display_.WriteLine();
  if (presenter_) presenter_->TeletypeLine(Cp437ToUtf8(line));
  return line;
}

void Pc::Snapshot() {
  if (presenter_) presenter_->Snapshot();
}

void Pc::Present() {
  if (presenter_) presenter_->Present();
}

int RunProgram(std::string program, const std::function<int(Pc&)>& body) {
  std::unique_ptr<Pc> pc;
  try {
    pc = std::make_unique<Pc>(std::move(program));
    return body(*pc);
  } catch (const EndOfInput&) {
    if (pc) pc->Snapshot();
    return kKeysRanOut;
  } catch (const Interrupted&) {
    pc.reset();
    return kInterruptedStatus;
  } catch (const std::exception& error) {
    pc.reset();
    std::cerr << "error: " << error.what() << '\n';
    return 1;
  }
}

}  // namespace platform
