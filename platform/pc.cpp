#include "platform/pc.hpp"

#include <iostream>

#include "platform/cp437.hpp"
#include "platform/internal/presenter.hpp"
#include "platform/internal/printer.hpp"
#include "platform/shell.hpp"

namespace platform {
namespace {

constexpr int kKeysRanOut = 3;
constexpr int kInterruptedStatus = 130;
constexpr std::size_t kTeletypeLineLength = 254;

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
