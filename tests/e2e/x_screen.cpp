/*
 * Runs programs on a private virtual X server and checks their windows by comparing screenshots
 * with expected pictures. Constructing an XScreen starts the server and fills display_, which the
 * shell commands and X connections made later depend on, so Running() has to hold before the other
 * calls. Started programs are remembered by process id in programs_ and ended before the server.
 * Window ids travel as decimal text from the search to the calls that type, move, close or
 * photograph. Pictures come back as PPM bytes, are parsed into an Image and sampled at the centre
 * of each expected dot.
 */
#include "tests/e2e/x_screen.hpp"

#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "platform/cp437.hpp"
#include "platform/font.hpp"
#include "platform/palette.hpp"
#include "tests/support/patience.hpp"
#include "tests/support/processes.hpp"
#include "tests/support/run_program.hpp"
#include "tests/support/screen_text.hpp"

namespace e2e {
namespace {

// Every mode is shown at 4:3; at 640x480 its dots are whole pixels.
constexpr int kShownWidth = 640;
constexpr int kShownHeight = 480;

// A binary PPM (P6, maxval 255) as ImageMagick writes it.
Image ParsePpm(const std::string& data) {
  std::istringstream in(data);
  std::string magic;
  int width = 0, height = 0, maxval = 0;
  in >> magic >> width >> height >> maxval;
  Image image;
  // Output of a failed command ends here as an image of width 0, which ShowsScaled never matches.
  if (magic != "P6" || maxval != 255 || width <= 0 || height <= 0) return image;
  // Exactly one whitespace byte separates the header from the pixels. Skipping whitespace in
  // general would swallow leading pixel bytes that happen to equal a space or newline.
  in.get();
  const std::size_t size = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;
  const std::size_t start = static_cast<std::size_t>(in.tellg());
  if (data.size() < start + size) return image;
  image.width = width;
  image.height = height;
  image.rgb.assign(data.begin() + static_cast<std::ptrdiff_t>(start),
                   data.begin() + static_cast<std::ptrdiff_t>(start + size));
  return image;
}

pid_t Spawn(const std::string& command, const std::string& display) {
  const pid_t pid = fork();
  if (pid == 0) {
    // The child leads a process group of its own, so that End can signal the whole group through
    // -pid without hitting the test itself.
    setpgid(0, 0);
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    // Reached only when exec fails; _exit leaves without running the exit handlers copied from the
    // test process.
    _exit(127);
  }
  return pid;
}

// Ends a command started by Spawn, and what it started: a program in a terminal
// that outlives the terminal must not run on after the test.
void End(pid_t pid) {
  if (pid <= 0) return;
  // The tree is listed before the signal: once a parent dies its children are adopted elsewhere
  // and can no longer be found from pid. A terminal's program runs in a session of its own, which
  // the group signal misses.
  const std::vector<test_support::Process> started = test_support::ProcessTree(pid);
  kill(-pid, SIGTERM);
  test_support::StatusWithin(pid, test_support::kPatience);
  test_support::KillSurvivors(started);
}

// The picture's 640x480 pixel that shows the middle of dot (x, y) of a width x height frame.
int Centre(int dot, int dots, int shown) { return static_cast<int>((2LL * dot + 1) * shown / (2LL * dots)); }

// The caller must leave room for 640x480 pixels from (ox, oy), since At() checks no bounds.
bool ShowsAt(const Image& shot, const Image& expected, int ox, int oy, int tolerance) {
  for (int y = 0; y < expected.height; ++y)
    for (int x = 0; x < expected.width; ++x) {
      if (!expected.ignored.empty() && expected.ignored[static_cast<std::size_t>(y * expected.width + x)]) continue;
      // With 400 rows shown on 480, row 1 is read at 3 * 480 / 800 = 1 and row 2 at 5 * 480 / 800
      // = 3; shot row 2 is not looked at, so either way of rounding it passes.
      const std::uint8_t* a = shot.At(ox + Centre(x, expected.width, kShownWidth),
                                      oy + Centre(y, expected.height, kShownHeight));
      const std::uint8_t* b = expected.At(x, y);
      for (int c = 0; c < 3; ++c)
        if (std::abs(a[c] - b[c]) > tolerance) return false;
    }
  return true;
}

}  // namespace

// Using env instead of bare assignments keeps the result a plain command, which Start can put
// after exec.
std::string InWindow(const std::string& program) {
  // The test build's sanitizer would count the X libraries' own leaks at exit.
  return "env HYG_DISPLAY=window ASAN_OPTIONS=detect_leaks=0 " + test_support::Program(program);
}

Image TextScreenPicture(const std::string& snapshot) {
  const std::vector<std::string> rows = test_support::Rows(snapshot);
  Image screen{640, 400, std::vector<std::uint8_t>(640 * 400 * 3), std::vector<bool>(640 * 400)};
  int cursorRow = 0, cursorCol = 0;
  // The snapshot must contain "cursor ", or substr throws. The position counts from 1, hence the +
  // 1 in the comparison below.
  std::sscanf(snapshot.substr(snapshot.find("cursor ")).c_str(), "cursor %d,%d", &cursorRow, &cursorCol);
  for (int row = 0; row < 25; ++row) {
    const std::u32string text = test_support::Characters(rows[static_cast<std::size_t>(row)]);
    // Rows 0 to 24 hold the text and rows 25 to 49 the attributes, two hex digits for each column.
    const std::string& attributes = rows[static_cast<std::size_t>(25 + row)];
    for (int col = 0; col < 80; ++col) {
      const char32_t ch = col < static_cast<int>(text.size()) ? text[static_cast<std::size_t>(col)] : U' ';
      const int attr = std::stoi(attributes.substr(static_cast<std::size_t>(col * 2), 2), nullptr, 16);
      const std::uint8_t* glyph = platform::Glyph8x16(platform::UnicodeToCp437(ch).value_or(' '));
      const bool cursor = row + 1 == cursorRow && col + 1 == cursorCol;
      for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 8; ++x) {
          // The glyph's top bit is its leftmost dot. Attribute 1E gives foreground 14 on
          // background 1; 9E gives the same, because the mask drops the top bit.
          const int colour = (glyph[y] & (0x80 >> x)) ? attr & 15 : (attr >> 4) & 7;
          const std::size_t i = static_cast<std::size_t>((row * 16 + y) * 640 + col * 8 + x);
          const platform::Rgb rgb = platform::kPcColours[static_cast<std::size_t>(colour)];
          screen.rgb[i * 3] = rgb.r;
          screen.rgb[i * 3 + 1] = rgb.g;
          screen.rgb[i * 3 + 2] = rgb.b;
          screen.ignored[i] = cursor;
        }
    }
  }
  return screen;
}

Image ReadImage(const std::string& path) { return ParsePpm(test_support::CommandOutput("convert '" + path + "' -depth 8 ppm:- 2>/dev/null")); }

bool ShowsScaled(const Image& shot, const Image& expected, int slack, int tolerance) {
  // Without this an empty expected picture would match anything, as there would be no dot to
  // differ.
  if (expected.width == 0) return false;
  for (int oy = 0; oy <= slack && oy + kShownHeight <= shot.height; ++oy)
    for (int ox = 0; ox <= slack && ox + kShownWidth <= shot.width; ++ox)
      if (ShowsAt(shot, expected, ox, oy, tolerance)) return true;
  return false;
}

bool XScreen::Available() {
  return std::system("{ command -v Xvfb && command -v xterm && command -v xdotool && command -v import; } "
                     ">/dev/null 2>&1") == 0;
}

XScreen::XScreen() {
  // A server that a loaded machine lets fail on its way up is started once more.
  for (int attempt = 0; attempt < 3 && !Running(); ++attempt) StartServer();
}

// Xvfb picks a free display number itself (-displayfd) and writes it once it
// takes connections, so tests running side by side never meet on one server; the
// server is in use once a client gets through.
void XScreen::StartServer() {
  char numberFile[] = "/tmp/hyg-xvfb-XXXXXX";
  const int fd = mkstemp(numberFile);
  if (fd < 0) return;
  close(fd);
  // exec makes server_ the id of Xvfb itself instead of a shell around it.
  server_ = Spawn(std::string("exec Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp >") + numberFile +
                      " 2>/dev/null",
                  "");
  display_.clear();
  test_support::Eventually([&] {
    const std::string number = test_support::CommandOutput(std::string("cat ") + numberFile);
    // The newline proves the number is complete: a read that caught only the 1 of 12 would name
    // another display.
    if (!number.empty() && number.back() == '\n') display_ = ":" + number.substr(0, number.size() - 1);
    // A server that has died also ends the wait, so a retry need not sit out the time-out.
    return !display_.empty() || !test_support::Alive(server_);
  });
  unlink(numberFile);
  const bool accepts = !display_.empty() && test_support::Eventually([&] {
    ::Display* client = XOpenDisplay(display_.c_str());
    if (client) XCloseDisplay(client);
    return client != nullptr;
  });
  if (!accepts) {
    End(server_);
    // Makes Running() false, which lets the constructor try again and the destructor skip this
    // server.
    server_ = -1;
  }
}

XScreen::~XScreen() {
  for (pid_t program : programs_) End(program);
  End(server_);
}

std::string XScreen::Run(const std::string& command) const {
  // The assignment reaches only the first command of a pipeline, which is the one that talks to
  // the display.
  return test_support::CommandOutput("DISPLAY=" + display_ + " " + command);
}

void XScreen::Start(const std::string& dir, const std::string& command) {
  // exec replaces the shell, so a list such as "a; b" must be wrapped in sh -c or b would never
  // run.
  programs_.push_back(Spawn("cd '" + dir + "' && exec " + command, display_));
}

std::string XScreen::VisibleWindow(const std::string& name) const {
  // The name is used as a regular expression; the anchors keep a longer title from matching.
  std::string id = Run("xdotool search --onlyvisible --name '^" + name + "$' 2>/dev/null | head -1");
  while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
  return id;
}

std::string XScreen::WaitForWindow(const std::string& name) {
  std::string id;
  test_support::Eventually([&] { return !(id = VisibleWindow(name)).empty(); });
  return id;
}

bool XScreen::WaitForKeyboard(const std::string& program) const {
  return test_support::Eventually([&] {
    // The process tree is searched afresh at each try, because the terminal starts its program
    // some time after Start returns.
    for (pid_t command : programs_)
      if (test_support::WaitingForInput(test_support::DescendantNamed(command, program))) return true;
    return false;
  });
}

std::string XScreen::Geometry(const std::string& window) const {
  std::istringstream shell(Run("xdotool getwindowgeometry --shell " + window + " 2>/dev/null"));
  std::string x, y, width, height;
  for (std::string line; std::getline(shell, line);) {
    const auto value = line.substr(line.find('=') + 1);
    if (line.starts_with("X=")) x = value;
    if (line.starts_with("Y=")) y = value;
    if (line.starts_with("WIDTH=")) width = value;
    if (line.starts_with("HEIGHT=")) height = value;
  }
  // If the window is gone the result is ", x", not an empty string.
  return x + "," + y + " " + width + "x" + height;
}

void XScreen::Place(const std::string& window, int x, int y, int width, int height) {
  // --sync waits for each change to take effect, so that a Geometry call straight after reads the
  // new place.
  Run("xdotool windowmove --sync " + window + " " + std::to_string(x) + " " + std::to_string(y) + " windowsize --sync " +
      window + " " + std::to_string(width) + " " + std::to_string(height) + " 2>/dev/null");
}

void XScreen::Close(const std::string& window) {
  ::Display* x = XOpenDisplay(display_.c_str());
  if (!x) return;
  XEvent close{};
  close.xclient.type = ClientMessage;
  // The id must be decimal text; stoul throws on an empty one.
  close.xclient.window = std::stoul(window);
  close.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
  close.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the X server delivers the event to the client that created the
  // window, which then decides for itself how to end.
  XSendEvent(x, close.xclient.window, False, NoEventMask, &close);
  // Closing the connection also flushes the queued event to the server.
  XCloseDisplay(x);
}

void XScreen::Keys(const std::string& window, const std::vector<std::string>& keys) {
  std::string names;
  for (const std::string& key : keys) names += " " + key;
  // Without a window argument, key types into whatever has the focus, so the focus is set first.
  // One call sends all the keys in order.
  Run("xdotool windowfocus --sync " + window + " key" + names + " 2>/dev/null");
}

Image XScreen::Shot(const std::string& window) { return ParsePpm(Run("import -window " + window + " -depth 8 ppm:- 2>/dev/null")); }

bool XScreen::WaitForPicture(const std::string& window, const Image& expected) {
  // The shot is stored before it is compared, so after a time-out lastShot holds the picture that
  // failed.
  return test_support::Eventually([&] { return ShowsScaled(lastShot = Shot(window), expected); });
}

}  // namespace e2e
