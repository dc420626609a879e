#pragma once
// hygro's own commands run inside the server: their output and messages kept in memory
// instead of the terminal's streams.
#include <cstdio>
#include <functional>
#include <string>
#include <string_view>

namespace hygro::serve {

// What a command wrote and the exit status it gave.
struct CapturedRun {
  int status = 0;
  std::string out;
  std::string err;
};

// Runs command with two in-memory streams for its standard output and error.
CapturedRun RunCaptured(const std::function<int(std::FILE* out, std::FILE* err)>& command);

// A text as a read-only stream, for the duration of use(in).
int WithInputStream(std::string_view text, const std::function<int(std::FILE* in)>& use);

}  // namespace hygro::serve
