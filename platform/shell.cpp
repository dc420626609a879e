#include "platform/shell.hpp"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <sstream>

#include "charset/letter_case.hpp"
#include "platform/cp437.hpp"
#include "platform/dos_files.hpp"
#include "platform/internal/environment.hpp"
#include "platform/internal/presenter.hpp"
#include "platform/internal/process.hpp"
#include "platform/internal/temporary_file.hpp"
#include "platform/pc.hpp"
#include "platform/textfile.hpp"
#include "platform/viewer.hpp"

namespace platform {
namespace {

std::vector<std::string> Words(std::string_view line) {
  std::stringstream in{std::string(line)};
  std::vector<std::string> result;
  for (std::string word; in >> word;) result.push_back(word);
  return result;
}


void LogCommandLine(std::string_view line) {
  const std::optional<std::string> log = EnvironmentValue("HYG_SHELL_LOG");
  if (!log) return;
  if (std::FILE* file = std::fopen(log->c_str(), "ab")) {
    std::fwrite(line.data(), 1, line.size(), file);
    std::fputc('\n', file);
    std::fclose(file);
  }
}

// The text the screen holds (UTF-8), its rows down to the last that is not blank,
// trailing blanks left out: what an interactive shell shows above its prompt, as the
// PC's screen stayed in place under it ("Enter EXIT to return").
std::vector<std::string> ScreenText(const Display& display) {
  int last = 0;
  for (int row = 1; row <= display.rows(); ++row)
    for (int col = 1; col <= display.cols(); ++col)
      if (display.CellAt(row, col).ch != ' ') last = row;
  std::vector<std::string> lines;
  for (int row = 1; row <= last; ++row) {
    std::string cells;
    for (int col = 1; col <= display.cols(); ++col) cells += static_cast<char>(display.CellAt(row, col).ch);
    while (!cells.empty() && cells.back() == ' ') cells.pop_back();
    lines.push_back(Cp437ToUtf8(cells));
  }
  return lines;
}

// The screen's text, written to the terminal before an interactive shell takes it.
void LeaveScreenText(const Display& display) {
  std::string text = "\x1b[H\x1b[2J";
  for (const std::string& line : ScreenText(display)) text += line + "\r\n";
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

// The screen and keyboard lent to a child program for as long as this lives.
class ChildTerminal {
 public:
  // withScreenText: the child is a shell that goes on under the PC screen's text.
  ChildTerminal(Pc& pc, ChildConsole& console, bool withScreenText = false) : console_(console) {
    console_.Suspend();
    if (withScreenText && console_.ChildScreenKind() == ChildScreen::Terminal) LeaveScreenText(pc.display());
  }
  ~ChildTerminal() { console_.Resume(); }
  ChildTerminal(const ChildTerminal&) = delete;
  ChildTerminal& operator=(const ChildTerminal&) = delete;

 private:
  ChildConsole& console_;
};

// A message of the shell's own (copy, del, List, a program it cannot start), given
// while the program has its screen: written on the PC's screen at the cursor, as the
// DOS shell wrote it, where the program's next drawing covers it, whatever shows
// that screen: it never reaches the terminal behind the screen's back, a window shows
// it in place, and a headless run's snapshots hold it.
void BuiltInMessage(Pc& pc, const std::string& text) { pc.display().WriteLine(text); }

int DeleteFile(Pc& pc, const std::vector<std::string>& args) {
  if (args.size() < 2) return 1;
  if (std::remove(DosFileName(args[1]).c_str()) != 0) {
    BuiltInMessage(pc, "File not found");
    return 1;
  }
  return 0;
}

int CopyFiles(Pc& pc, const std::vector<std::string>& args) {
  if (args.size() < 3) {
    BuiltInMessage(pc, "Required parameter missing");
    return 1;
  }
  std::vector<std::string> sources;
  std::stringstream list(args[1]);
  for (std::string source; std::getline(list, source, '+');)
    if (!source.empty()) sources.push_back(source);
  if (!DosTextCopy(sources, args[2])) {
    BuiltInMessage(pc, "File cannot be copied");
    return 1;
  }
  return 0;
}

// The user's pager, else less. A pager that is cat pages nothing: the text would
// run past and the screen come back at once, so the viewer of our own shows it.
std::optional<std::string> PagerCommand() {
  if (const std::optional<std::string> pager = EnvironmentValue("PAGER")) {
    const std::vector<std::string> words = Words(*pager);
    if (words.empty() || words.front().substr(words.front().rfind('/') + 1) == "cat") return std::nullopt;
    return pager;
  }
  if (FindOnPath("less")) return "less";
  return std::nullopt;
}

int PageWithUserPager(Pc& pc, ChildConsole& console, const std::string& name, const std::string& text) {
  const std::optional<std::string> pager = PagerCommand();
  if (!pager) return -1;
  // The text goes to a folder of its own under the file's name, which the pager shows.
  const std::string shownName = name.substr(name.rfind('/') + 1);
  const TemporaryFile shown("hyg-list-", Cp437DocumentToUtf8(text), shownName);
  if (!shown.good()) return -1;
  ChildTerminal child(pc, console);
  // The pager may carry its own options; it runs in that folder and gets the name as one argument.
  return RunProgramAndWait("/bin/sh", {"-c", "cd \"$1\" && " + *pager + " \"$2\"", "sh", shown.Directory(), shownName});
}

int ListFile(Pc& pc, ChildConsole& console, const std::vector<std::string>& args) {
  if (args.size() < 2) return 1;
  const std::string name = DosFileName(args[1]);
  std::string text;
  const ReadOutcome read = ReadFile(name, text);
  if (read != ReadOutcome::Read) {
    BuiltInMessage(pc, (read == ReadOutcome::Missing ? "File not found - " : "Access denied - ") + args[1]);
    return 1;
  }
  const bool ownViewer = console.ChildScreenKind() != ChildScreen::Terminal;
  if (!ownViewer && PageWithUserPager(pc, console, name, text) >= 0) return 0;
  ViewLines(pc.display(), pc.keyboard(), SplitLines(text), "List " + name);
  return 0;
}

// $SHELL when it names a program that can run, else the system's shell.
std::string UserShell() {
  const std::optional<std::string> shell = EnvironmentValue("SHELL");
  return shell && access(shell->c_str(), X_OK) == 0 ? *shell : "/bin/sh";
}

// The interactive shell of a headless run: each line of the key script is one
// command for the shell, until EXIT. The lines are read here, key by key, so the
// shell cannot read ahead into the keys meant for the program after it; the
// commands get no keys at all.
int ScriptedShell(Pc& pc, const std::string& shell) {
  for (;;) {
    const std::string line = pc.keyboard().ReadLine(pc.display());
    pc.display().WriteLine();
    const auto command = Words(line);
    if (command.size() == 1 && charset::SameLetters(command[0], "exit")) return 0;
    if (!command.empty()) RunProgramAndWait(shell, {"-c", line}, {}, true);
  }
}

// Where a calculator shown in a window runs the interactive shell: the terminal
// it was started from, else a terminal emulator of its own; nothing when there
// is neither.
std::optional<std::vector<std::string>> ShellTerminalForWindow() {
  if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) return std::vector<std::string>{};
  for (const char* emulator : {"x-terminal-emulator", "xterm"})
    if (const auto found = FindOnPath(emulator)) return std::vector<std::string>{*found, "-e"};
  return std::nullopt;
}

// The process number written into the file, once it is there; waits up to
// timeoutMs for it.
std::optional<pid_t> ProcessNumberIn(const std::string& path, int timeoutMs) {
  constexpr int kStepMs = 50;
  for (int waited = 0;; waited += kStepMs) {
    std::string text;
    if (ReadFile(path, text) == ReadOutcome::Read && !text.empty() && text.back() == '\n')
      return static_cast<pid_t>(std::atol(text.c_str()));
    if (waited >= timeoutMs) return std::nullopt;
    usleep(kStepMs * 1000);
  }
}

void WaitForProcessEnd(pid_t pid) {
  while (pid > 0 && (kill(pid, 0) == 0 || errno == EPERM)) usleep(100 * 1000);
}

// The shell in a terminal emulator's window, waited for to its end, under the
// screen's text (how to return), as a shell in the terminal starts. Many emulators
// hand the command to a server of their own and return at once, so the shell
// writes its process number to a file first and the wait is for that process.
int RunShellInEmulator(ChildConsole& console, const std::vector<std::string>& emulator, const std::string& shell,
                       const std::vector<std::string>& args,
                       const std::vector<std::pair<std::string, std::string>>& environment,
                       const std::vector<std::string>& screenText) {
  constexpr int kShellStartMs = 10'000;
  std::string pidPath = TemporaryFolder() + "/hyg-shell-pid-XXXXXX";
  const int fd = mkstemp(pidPath.data());
  if (fd < 0) return -1;
  close(fd);
  std::string script = "echo $$ > " + ShellQuote(pidPath) + "; ";
  if (!screenText.empty()) {
    script += "printf '%s\\n'";
    for (const std::string& line : screenText) script += " " + ShellQuote(line);
    script += "; ";
  }
  script += "exec " + ShellQuote(shell);
  for (const std::string& arg : args) script += " " + ShellQuote(arg);
  std::vector<std::string> command(emulator.begin() + 1, emulator.end());
  command.insert(command.end(), {"/bin/sh", "-c", script});
  const int status = RunProgramAndWait(emulator.front(), command, environment);
  const std::optional<pid_t> started = status == 0 ? ProcessNumberIn(pidPath, kShellStartMs) : std::nullopt;
  unlink(pidPath.c_str());
  if (!started) {
    console.ShellMessage("Dos could not start the shell in a terminal window (" + emulator.front() + ").");
    return status == 0 ? -1 : status;
  }
  WaitForProcessEnd(*started);
  return status;
}

int InteractiveShell(Pc& pc, ChildConsole& console) {
  const std::string path = UserShell();
  if (console.ChildScreenKind() == ChildScreen::KeyScript) return ScriptedShell(pc, path);
  std::vector<std::string> emulator;
  if (console.ChildScreenKind() == ChildScreen::Window) {
    const auto terminal = ShellTerminalForWindow();
    if (!terminal) {
      ChildTerminal child(pc, console);
      console.ShellMessage(
          "Dos needs a terminal: the calculator was not started from one, and no terminal emulator "
          "(x-terminal-emulator or xterm) is installed.");
      return 1;
    }
    emulator = *terminal;
  }
  // The user's shell, taught that EXIT (as the calculator tells the user to type)
  // means exit: bash through a start-up file that reads the user's own first, the
  // POSIX shells through ENV.
  const TemporaryFile rc("hyg-shell-",
                         "[ -n \"$BASH_VERSION\" ] && [ -f \"$HOME/.bashrc\" ] && . \"$HOME/.bashrc\"\nalias EXIT=exit\n");
  const bool haveRc = rc.good();
  const bool bash = path.size() >= 4 && path.compare(path.size() - 4, 4, "bash") == 0;
  std::vector<std::string> args;
  std::vector<std::pair<std::string, std::string>> environment;
  if (haveRc && bash) args = {"--rcfile", rc.path()};
  if (haveRc && !bash) environment = {{"ENV", rc.path()}};
  int status = 0;
  {
    ChildTerminal child(pc, console, true);
    if (!emulator.empty()) {
      status = RunShellInEmulator(console, emulator, path, args, environment, ScreenText(pc.display()));
    } else {
      if (console.ChildScreenKind() == ChildScreen::Window)
        WriteMessageLine(stdout, "The " + pc.program() + " window waits: type EXIT to return to it.");
      status = RunProgramAndWait(path, args, environment);
    }
  }
  return status;
}

// A program that ended by the user's interrupt (Ctrl-C on the welcome page or
// in the manual) ends its caller too: the user asked to leave, not to go back.
int StartProgram(Pc& pc, ChildConsole& console, const std::vector<std::string>& args) {
  const auto program = FindProgram(args[0]);
  int status = -1;
  {
    ChildTerminal child(pc, console);
    if (program) status = RunProgramAndWait(*program, {args.begin() + 1, args.end()});
  }
  if (status < 0) BuiltInMessage(pc, "Bad command or file name");
  if (status == kInterruptedStatus) throw Interrupted();
  return status;
}

}  // namespace

int RunCommandLine(Pc& pc, ChildConsole& console, std::string_view commandLine) {
  LogCommandLine(commandLine);
  const auto args = Words(commandLine);
  if (args.empty()) return InteractiveShell(pc, console);
  if (charset::SameLetters(args[0], "copy")) return CopyFiles(pc, args);
  if (charset::SameLetters(args[0], "del")) return DeleteFile(pc, args);
  if (charset::SameLetters(args[0], "list")) return ListFile(pc, console, args);
  return StartProgram(pc, console, args);
}

}  // namespace platform
