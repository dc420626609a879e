/*
 * Sends lines either to a file named by the environment or to the first spooler found on PATH. The
 * file receives the bytes unchanged, while the spooler gets converted text.
 */
#include "platform/internal/printer.hpp"

#include <cstdio>
#include <string>

#include "platform/cp437.hpp"
#include "platform/internal/environment.hpp"
#include "platform/internal/process.hpp"

namespace platform {
namespace {

bool AppendToPrinterFile(const std::string& path, const std::vector<std::string>& lines) {
  std::FILE* file = std::fopen(path.c_str(), "ab");
  if (!file) return false;
  bool ok = true;
  for (const auto& line : lines) {
    // Once a write fails, ok stays false and the remaining lines are skipped.
    ok = ok && std::fwrite(line.data(), 1, line.size(), file) == line.size();
    ok = ok && std::fwrite("\r\n", 1, 2, file) == 2;
  }
  // fclose comes first so that the file is closed even after a failed write; it also reports
  // errors from flushing buffered data.
  return std::fclose(file) == 0 && ok;
}

bool PipeToSpooler(const std::string& spooler, const std::vector<std::string>& lines) {
  std::FILE* pipe = popen((ShellQuote(spooler) + " 2>/dev/null").c_str(), "w");
  if (!pipe) return false;
  for (const auto& line : lines) {
    const std::string text = Cp437ToUtf8(line) + "\n";
    std::fwrite(text.data(), 1, text.size(), pipe);
  }
  return pclose(pipe) == 0;
}

}  // namespace

bool PrintLines(const std::vector<std::string>& cp437Lines) {
  if (const auto path = EnvironmentValue("HYG_PRINTER")) return AppendToPrinterFile(*path, cp437Lines);
  // lpr is tried only when lp is not installed, not when lp fails.
  for (const char* spooler : {"lp", "lpr"})
    if (auto found = FindOnPath(spooler)) return PipeToSpooler(*found, cp437Lines);
  return false;
}

}  // namespace platform
