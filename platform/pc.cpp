#include "platform/pc.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <iostream>

#include "platform/cp437.hpp"
#include "platform/internal/presenter.hpp"
#include "platform/internal/printer.hpp"
#include "platform/internal/signals.hpp"
#include "platform/shell.hpp"

namespace platform {
namespace {

constexpr int kKeysRanOut = 3;
constexpr std::size_t kTeletypeLineLength = 254;
constexpr int kBrokenStart = 1;

// A program started with standard input, output or error closed would take the
// next file it opens (a record file) for that stream: each closed one is opened
// on /dev/null before anything else, so that it stays put.
void OpenClosedStandardStreams() {
  for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd)
    if (fcntl(fd, F_GETFD) < 0 && open("/dev/null", O_RDWR) != fd) std::_Exit(kBrokenStart);
}

}  // namespace

Pc::Pc(std::string program)
    : program_(std::move(program)),
      presenter_(ChoosePresenter(display_, program_)),
      keyboard_(*presenter_) {}

Pc::Pc(std::string program, KeySource& keys)
    : program_(std::move(program)), presenter_(NullPresenter(keys)), keyboard_(*presenter_) {}

Pc::~Pc() = default;

bool Pc::Monochrome() const { return presenter_->Monochrome(); }

bool Pc::Headless() const { return presenter_->Headless(); }

int Pc::Shell(std::string_view commandLine) { return RunCommandLine(*this, *presenter_, commandLine); }

bool Pc::Print(const std::vector<std::string>& lines) { return PrintLines(lines); }

void Pc::TeletypeLine(std::string_view cp437) {
  display_.WriteLine(cp437);
  presenter_->TeletypeLine(Cp437ToUtf8(cp437));
}

std::string Pc::TeletypeReadLine() {
  std::string line = keyboard_.ReadLine(display_, kTeletypeLineLength, true);
  display_.WriteLine();
  presenter_->TeletypeLine(Cp437ToUtf8(line));
  return line;
}

void Pc::Snapshot() {
  presenter_->Snapshot();
}

void Pc::Present() {
  presenter_->Present();
}

int RunProgram(std::string program, const std::function<int(Pc&)>& body) {
  OpenClosedStandardStreams();
  MeetSignals();
  std::unique_ptr<Pc> pc;
  const std::string name = program;
  try {
    pc = std::make_unique<Pc>(std::move(program));
    try {
      return body(*pc);
    } catch (const EndOfInput&) {
      pc->Snapshot();  // may fail: a fatal error then
      return kKeysRanOut;
    }
  } catch (const Interrupted&) {
    pc.reset();
    return kInterruptedStatus;
  } catch (const std::exception& error) {
    pc.reset();
    std::cerr << name << ": " << error.what() << '\n';
    return 1;
  }
}

}  // namespace platform
