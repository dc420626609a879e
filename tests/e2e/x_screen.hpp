#pragma once
// The programs on a desktop, for the end-to-end tests: a virtual X server (Xvfb)
// of the test's own, programs started on it, keys typed with xdotool and pictures
// of their windows taken with ImageMagick, compared with the headless pictures.
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

namespace e2e {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;  // rows top down, 3 bytes a pixel
  std::vector<bool> ignored;      // pixels a comparison leaves out (none when empty)
  const std::uint8_t* At(int x, int y) const { return &rgb[static_cast<std::size_t>((y * width + x) * 3)]; }
};

// A picture file (PNG) read whole; empty when it cannot be read.
Image ReadImage(const std::string& path);
// A headless text snapshot (with its attribute rows, HYG_SCREEN_ATTRS) drawn as the
// VGA shows it in 8x16 glyphs; the text cursor's cell is left out of comparisons.
Image TextScreenPicture(const std::string& snapshot);
// Whether shot shows the picture `expected` (the display's own dots) scaled to
// a 4:3 picture of 640x480 pixels, its top-left corner no more than `slack`
// pixels right of and below shot's: the shot's pixel at the centre of every dot's
// place equals the dot within tolerance in red, green and blue (a terminal's
// colour registers round to 1 %). Any nearest-dot scaling passes, whichever way
// it rounds; a blurred, shifted or distorted one does not.
bool ShowsScaled(const Image& shot, const Image& expected, int slack = 8, int tolerance = 4);

// A shell command that starts a built program in a window of its own.
std::string InWindow(const std::string& program);

class XScreen {
 public:
  XScreen();  // a 1024x768 screen on a free display number
  ~XScreen();
  XScreen(const XScreen&) = delete;
  XScreen& operator=(const XScreen&) = delete;

  static bool Available();  // Xvfb, xterm, xdotool and import are installed
  bool Running() const { return server_ > 0; }

  // Starts a shell command with DISPLAY set, in dir; ended, with all it started, with the screen.
  void Start(const std::string& dir, const std::string& command);
  // The id of the first window whose name is exactly name, once there is one; "" on time-out.
  std::string WaitForWindow(const std::string& name);
  // The same now, without waiting.
  std::string VisibleWindow(const std::string& name) const;
  // Waits until the program named, in a terminal started here, waits for a key: keys
  // typed sooner may be taken for the terminal's answers, or go to a program before it.
  bool WaitForKeyboard(const std::string& program) const;
  // Where the window is and how large, as "x,y widthxheight".
  std::string Geometry(const std::string& window) const;
  void Place(const std::string& window, int x, int y, int width, int height);
  // Asks the window to close, as a window manager's close button does (WM_DELETE_WINDOW).
  void Close(const std::string& window);
  // Gives the window the keyboard and types xdotool key names ("Return", "Right", "2").
  void Keys(const std::string& window, const std::vector<std::string>& keys);
  Image Shot(const std::string& window);
  // Waits until the window ShowsScaled() expected; the last picture taken stays in lastShot.
  bool WaitForPicture(const std::string& window, const Image& expected);

  Image lastShot;

 private:
  void StartServer();
  std::string Run(const std::string& command) const;

  std::string display_;
  pid_t server_ = -1;
  std::vector<pid_t> programs_;
};

}  // namespace e2e
