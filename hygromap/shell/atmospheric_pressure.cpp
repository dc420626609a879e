#include "hygromap/shell/atmospheric_pressure.hpp"

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "hygromap/basic/typed_number.hpp"
#include "hygromap/basic/display/write_at.hpp"
#include "hygromap/rules/atmosphere_rules.hpp"
#include "hygromap/shell/message_row.hpp"
#include "platform/cp437.hpp"
#include "platform/pc.hpp"

namespace hygromap::shell {
namespace {

using namespace charset::cp437_literals;

constexpr int kBoxColumn = 57, kBoxTop = 3;
constexpr int kEnglishColour = 11, kSiColour = 14;  // light cyan, yellow
constexpr int kLastReplyColumn = 77;  // the end of the part of row 20 cleared after the reply

constexpr std::string_view kBoxTopEdge = "┌────────┬────────────┐"_cp437;
constexpr std::string_view kBoxBottomEdge = "└────────┴────────────┘"_cp437;
constexpr char kBoxSide = charset::Cp437Char(U'│');

// The box's rows, 3..10 at column 57: AtmP's altitude table in the units typed.
std::vector<std::string> AltitudeBox(bool si) {
  const std::string side(1, kBoxSide);
  std::vector<std::string> rows = {" Altitude  Pressure   ", std::string(kBoxTopEdge)};
  for (const rules::AltitudeLine& line : rules::kAltitudeTable) {
    char altitude[16], pressure[32];
    std::snprintf(altitude, sizeof altitude, "%5d m ", line.metres);
    std::snprintf(pressure, sizeof pressure, "%8.3f %s", si ? line.kilopascals : line.psi, si ? "kPa" : "Psi");
    rows.push_back(side + altitude + side + pressure + side);
  }
  rows.push_back(std::string(kBoxBottomEdge));
  return rows;
}

}  // namespace

void AtmosphericPressure(platform::Pc& pc, bool si, float& patm) {
  platform::Display& display = pc.display();
  basic::display::WriteAt(display, 20, 4, std::string(74, ' '));
  display.SetColour(si ? kSiColour : kEnglishColour, 0);
  const std::vector<std::string> box = AltitudeBox(si);
  for (std::size_t i = 0; i < box.size(); ++i) basic::display::WriteAt(display, kBoxTop + static_cast<int>(i), kBoxColumn, box[i]);
  display.SetCursor(20, 22);
  const std::string reply = pc.keyboard().Input(display, "Enter new value =  ", kLastReplyColumn);
  if (!reply.empty()) {
    const engine::UnitSystem unit = si ? engine::UnitSystem::SI : engine::UnitSystem::English;
    const std::optional<float> value = basic::LeadingValue(reply);
    const float typed = value ? rules::PatmFromTyped(unit, *value) : 0.0f;
    if (value && rules::AcceptedPressure(unit, typed))
      patm = typed;
    else
      TellFailure(pc, rules::PressureRangeMessage(unit));
  }
  basic::display::WriteAt(display, 20, 4, std::string(74, ' '));
  for (int i = 0; i < 8; ++i) basic::display::WriteAt(display, kBoxTop + i, kBoxColumn, std::string(23, ' '));
}

}  // namespace hygromap::shell
