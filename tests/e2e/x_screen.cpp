#include "tests/e2e/x_screen.hpp"

#include <X11/Xlib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <thread>

#include "tests/support/run_program.hpp"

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
  if (magic != "P6" || maxval != 255 || width <= 0 || height <= 0) return image;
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
    setpgid(0, 0);
    if (!display.empty()) setenv("DISPLAY", display.c_str(), 1);
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  return pid;
}

void End(pid_t pid) {
  if (pid <= 0) return;
  kill(-pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

// The picture's 640x480 pixel that shows the middle of dot (x, y) of a width x height frame.
int Centre(int dot, int dots, int shown) { return static_cast<int>((2LL * dot + 1) * shown / (2LL * dots)); }

bool ShowsAt(const Image& shot, const Image& expected, int ox, int oy, int tolerance) {
  for (int y = 0; y < expected.height; ++y)
    for (int x = 0; x < expected.width; ++x) {
      if (!expected.ignored.empty() && expected.ignored[static_cast<std::size_t>(y * expected.width + x)]) continue;
      const std::uint8_t* a = shot.At(ox + Centre(x, expected.width, kShownWidth),
                                      oy + Centre(y, expected.height, kShownHeight));
      const std::uint8_t* b = expected.At(x, y);
      for (int c = 0; c < 3; ++c)
        if (std::abs(a[c] - b[c]) > tolerance) return false;
    }
  return true;
}

}  // namespace

std::string InWindow(const std::string& program) {
  // The test build's sanitizer would count the X libraries' own leaks at exit.
  return "env HYG_DISPLAY=window ASAN_OPTIONS=detect_leaks=0 " + test_support::Program(program);
}

Image ReadImage(const std::string& path) { return ParsePpm(test_support::CommandOutput("convert '" + path + "' -depth 8 ppm:- 2>/dev/null")); }

bool ShowsScaled(const Image& shot, const Image& expected, int slack, int tolerance) {
  if (expected.width == 0) return false;
  for (int oy = 0; oy <= slack && oy + kShownHeight <= shot.height; ++oy)
    for (int ox = 0; ox <= slack && ox + kShownWidth <= shot.width; ++ox)
      if (ShowsAt(shot, expected, ox, oy, tolerance)) return true;
  return false;
}

bool XScreen::Available() {
  return std::system("command -v Xvfb && command -v xterm && command -v xdotool && command -v import "
                     ">/dev/null 2>&1") == 0;
}

// Xvfb picks a free display number itself (-displayfd) and writes it once it
// takes connections, so tests running side by side never meet on one server.
XScreen::XScreen() {
  char numberFile[] = "/tmp/hyg-xvfb-XXXXXX";
  const int fd = mkstemp(numberFile);
  if (fd < 0) return;
  close(fd);
  server_ = Spawn(std::string("exec Xvfb -displayfd 1 -screen 0 1024x768x24 -nolisten tcp >") + numberFile +
                      " 2>/dev/null",
                  "");
  for (int i = 0; i < 100 && display_.empty(); ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::string number = test_support::CommandOutput(std::string("cat ") + numberFile);
    if (!number.empty() && number.back() == '\n') display_ = ":" + number.substr(0, number.size() - 1);
  }
  unlink(numberFile);
  if (display_.empty()) {
    End(server_);
    server_ = -1;
  }
}

XScreen::~XScreen() {
  for (pid_t program : programs_) End(program);
  End(server_);
}

std::string XScreen::Run(const std::string& command) const {
  return test_support::CommandOutput("DISPLAY=" + display_ + " " + command);
}

void XScreen::Start(const std::string& dir, const std::string& command) {
  programs_.push_back(Spawn("cd '" + dir + "' && exec " + command, display_));
}

std::string XScreen::VisibleWindow(const std::string& name) const {
  std::string id = Run("xdotool search --onlyvisible --name '^" + name + "$' 2>/dev/null | head -1");
  while (!id.empty() && (id.back() == '\n' || id.back() == ' ')) id.pop_back();
  return id;
}

std::string XScreen::WaitForWindow(const std::string& name) {
  for (int i = 0; i < 100; ++i) {
    if (std::string id = VisibleWindow(name); !id.empty()) return id;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return "";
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
  return x + "," + y + " " + width + "x" + height;
}

void XScreen::Place(const std::string& window, int x, int y, int width, int height) {
  Run("xdotool windowmove --sync " + window + " " + std::to_string(x) + " " + std::to_string(y) + " windowsize --sync " +
      window + " " + std::to_string(width) + " " + std::to_string(height) + " 2>/dev/null");
}

void XScreen::Close(const std::string& window) {
  ::Display* x = XOpenDisplay(display_.c_str());
  if (!x) return;
  XEvent close{};
  close.xclient.type = ClientMessage;
  close.xclient.window = std::stoul(window);
  close.xclient.message_type = XInternAtom(x, "WM_PROTOCOLS", False);
  close.xclient.format = 32;
  close.xclient.data.l[0] = static_cast<long>(XInternAtom(x, "WM_DELETE_WINDOW", False));
  close.xclient.data.l[1] = CurrentTime;
  XSendEvent(x, close.xclient.window, False, NoEventMask, &close);
  XCloseDisplay(x);
}

void XScreen::Keys(const std::string& window, const std::vector<std::string>& keys) {
  Run("xdotool windowfocus --sync " + window + " 2>/dev/null");
  for (const std::string& key : keys) {
    Run("xdotool key " + key);
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
  }
}

Image XScreen::Shot(const std::string& window) { return ParsePpm(Run("import -window " + window + " -depth 8 ppm:- 2>/dev/null")); }

bool XScreen::WaitForPicture(const std::string& window, const Image& expected) {
  for (int i = 0; i < 30; ++i) {
    lastShot = Shot(window);
    if (ShowsScaled(lastShot, expected)) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
  }
  return false;
}

}  // namespace e2e
