#include "hyglogo/window.hpp"

#include <algorithm>
#include <array>
#include <cstdint>

#include "hyglogo/screen_routines.hpp"
#include "platform/cp437.hpp"
#include "platform/frame_pacing.hpp"

namespace hyglogo {
namespace {

using namespace charset::cp437_literals;

// Border characters of one style (code page 437).
struct BorderStyle {
  char topLeft, horizontal, topRight, side, bottomLeft, bottomRight;
};

// A style from its six characters in the order of BorderStyle.
consteval BorderStyle Border(std::string_view c) { return {c[0], c[1], c[2], c[3], c[4], c[5]}; }

constexpr int kBlankStyle = 5;
constexpr std::array<BorderStyle, 5> kBorderStyles = {
    Border("┌─┐│└┘"_cp437),  // 1 single lines
    Border("╔═╗║╚╝"_cp437),  // 2 double lines
    Border("╓─╖║╙╜"_cp437),  // 3 double sides, single top and bottom
    Border("╒═╕│╘╛"_cp437),  // 4 single sides, double top and bottom
    Border("      "),        // 5 blank
};
constexpr char kShadowChar = charset::Cp437Char(U'░');
constexpr int kShadowWidth = 2;
// A title needs its brackets and at least a corner and a border character on either side.
constexpr int kTitleMargin = 5;
// How far each drawing of an exploding opening grows on either side.
constexpr int kExplodeColumns = 3;
constexpr int kExplodeRows = 1;

// What one drawing of the window puts on the screen.
struct WindowLook {
  const BorderStyle& border;
  std::uint8_t attr;
  std::uint8_t titleAttr;
  bool titleApart;  // the title in colours of its own, written over the border
  const std::string& title;
  int shadow;
};

void DrawWindow(platform::Pc& pc, const WindowRect& at, const WindowLook& look, int page, int fast) {
  const BorderStyle& b = look.border;
  const int lineLength = at.right - at.left + 3;  // interior and the two sides
  const auto interiorLength = static_cast<std::size_t>(lineLength - 2);
  std::string top = b.topLeft + std::string(interiorLength, b.horizontal) + b.topRight;
  const std::string interior = b.side + std::string(interiorLength, ' ') + b.side;
  const std::string bottom = b.bottomLeft + std::string(interiorLength, b.horizontal) + b.bottomRight;
  const bool titled = !look.title.empty() && static_cast<int>(look.title.size()) <= lineLength - kTitleMargin;
  if (titled) top.replace(1, look.title.size() + 2, "[" + look.title + "]");

  PrintAt(pc, top, at.top - 1, at.left - 1, look.attr, page, fast);
  if (titled && look.titleApart) PrintAt(pc, look.title, at.top - 1, at.left + 1, look.titleAttr, page, fast);
  for (int row = at.top; row <= at.bottom; ++row) PrintAt(pc, interior, row, at.left - 1, look.attr, page, fast);
  PrintAt(pc, bottom, at.bottom + 1, at.left - 1, look.attr, page, fast);

  if (look.shadow == 0) return;
  const auto shadowAttr = static_cast<std::uint8_t>(look.shadow == -1 ? 0 : look.shadow);
  const int shadowLeft = at.left - 1 - kShadowWidth;
  for (int row = at.top; row <= at.bottom + 1; ++row)
    PrintAt(pc, std::string(kShadowWidth, kShadowChar), row, shadowLeft, shadowAttr, page, fast);
  PrintAt(pc, std::string(static_cast<std::size_t>(lineLength), kShadowChar), at.bottom + 2, shadowLeft, shadowAttr, page, fast);
}

bool Drawable(const WindowRect& r) { return r.right >= r.left - 1 && r.bottom >= r.top - 1; }

}  // namespace

std::vector<WindowRect> ExplodeSteps(const WindowRect& full) {
  const int halfWidth = (full.right - full.left + 1) / 2, halfHeight = (full.bottom - full.top + 1) / 2;
  WindowRect at{full.top + halfHeight, full.left + halfWidth, full.bottom - halfHeight, full.right - halfWidth};
  std::vector<WindowRect> steps;
  do {
    if (full.left < at.left) at.left = std::max(at.left - kExplodeColumns, full.left);
    if (full.right > at.right) at.right = std::min(at.right + kExplodeColumns, full.right);
    if (full.top < at.top) at.top -= kExplodeRows;
    if (full.bottom > at.bottom) at.bottom += kExplodeRows;
    steps.push_back(at);
  } while (at != full);
  return steps;
}

void BWINDOW(platform::Pc& pc, WindowRequest& request) {
  pc.display().SetCursorVisible(false);
  if (request.style == 0) request.style = kBlankStyle;
  if (request.style >= 1 && request.style <= kBlankStyle && Drawable(request.rect)) {
    const WindowLook look{kBorderStyles[static_cast<std::size_t>(request.style - 1)], MakeAttribute(request.fg, request.bg),
                          MakeAttribute(request.titleColour, request.bg), request.titleColour != -1,
                          request.title, request.shadow};
    if (request.explode == -1) {
      for (const WindowRect& step : ExplodeSteps(request.rect)) {
        DrawWindow(pc, step, look, request.page, request.fast);
        if (request.fast == 0) platform::PresentPaced(pc);
      }
    } else {
      DrawWindow(pc, request.rect, look, request.page, request.fast);
    }
  }
  request.title.clear();
  request.shadow = 0;
  request.explode = 0;
}

}  // namespace hyglogo
