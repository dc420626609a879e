#include "hygromap/shell/atmospheric_pressure.hpp"

#include <cstdio>
#include <optional>
#include <string>

#include "hygromap/basic/typed_number.hpp"
#include "hygromap/basic/write_at.hpp"
#include "hygromap/engine/property_state.hpp"
#include "hygromap/shell/message_row.hpp"
#include "platform/cp437.hpp"
#include "platform/pc.hpp"

namespace hygromap {
namespace {

using namespace charset::cp437_literals;

constexpr int kBoxColumn = 57, kBoxTop = 3;
constexpr int kEnglishColour = 11, kSiColour = 14;  // light cyan, yellow
constexpr int kLastReplyColumn = 77;  // the end of the part of row 20 cleared after the reply

// Rows 3..10 at column 57.
constexpr std::string_view kEnglishBox[] = {
    " Altitude  Pressure   ",
    "┌────────┬────────────┐"_cp437,
    "│ -500 m │  15.588 Psi│"_cp437,
    "│    0 m │  14.696 Psi│"_cp437,
    "│  500 m │  13.845 Psi│"_cp437,
    "│ 1000 m │  13.035 Psi│"_cp437,
    "│ 2000 m │  11.529 Psi│"_cp437,
    "└────────┴────────────┘"_cp437,
};
constexpr std::string_view kSiBox[] = {
    " Altitude  Pressure   ",
    "┌────────┬────────────┐"_cp437,
    "│ -500 m │ 107.478 kPa│"_cp437,
    "│    0 m │ 101.325 kPa│"_cp437,
    "│  500 m │  95.461 kPa│"_cp437,
    "│ 1000 m │  89.874 kPa│"_cp437,
    "│ 2000 m │  79.495 kPa│"_cp437,
    "└────────┴────────────┘"_cp437,
};

// The refusal of a pressure no atmosphere has, with the bounds in the units typed.
std::string ImplausibleMessage(bool si) {
  const auto shown = [si](float psia) { return si ? engine::KilopascalsFromPatm(psia) : psia; };
  char text[80];
  std::snprintf(text, sizeof text, "[ RANGE ERROR ] Patm %.3f to %.3f %s, Press any key to continue..",
                shown(engine::kLowestAtmosphere), shown(engine::kHighestAtmosphere), si ? "kPa" : "psi");
  return text;
}

}  // namespace

void AtmosphericPressure(platform::Pc& pc, bool si, float& patm) {
  platform::Display& display = pc.display();
  basic::WriteAt(display, 20, 4, std::string(74, ' '));
  display.SetColour(si ? kSiColour : kEnglishColour, 0);
  const std::string_view* box = si ? kSiBox : kEnglishBox;
  for (int i = 0; i < 8; ++i) basic::WriteAt(display, kBoxTop + i, kBoxColumn, box[i]);
  display.SetCursor(20, 22);
  const std::string reply = pc.keyboard().Input(display, "Enter new value =  ", kLastReplyColumn);
  if (!reply.empty()) {
    const std::optional<float> value = basic::LeadingValue(reply);
    const float typed = !value ? 0.0f : si ? engine::PatmFromKilopascals(*value) : *value;
    if (value && engine::PlausibleAtmosphere(typed))
      patm = typed;
    else
      TellFailure(pc, ImplausibleMessage(si));
  }
  basic::WriteAt(display, 20, 4, std::string(74, ' '));
  for (int i = 0; i < 8; ++i) basic::WriteAt(display, kBoxTop + i, kBoxColumn, std::string(23, ' '));
}

}  // namespace hygromap
