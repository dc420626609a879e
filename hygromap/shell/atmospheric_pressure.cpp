#include "hygromap/shell/atmospheric_pressure.hpp"

#include <string>

#include "hygromap/basic/typed_number.hpp"
#include "hygromap/basic/write_at.hpp"
#include "hygromap/engine/property_state.hpp"
#include "platform/pc.hpp"

namespace hygromap {
namespace {

constexpr int kBoxColumn = 57, kBoxTop = 3;
constexpr int kEnglishColour = 11, kSiColour = 14;  // light cyan, yellow

// Rows 3..10 at column 57; the box characters are those of the PC set.
const char* const kEnglishBox[] = {
    " Altitude  Pressure   ",
    "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF",
    "\xB3 -500 m \xB3  15.588 Psi\xB3",
    "\xB3    0 m \xB3  14.696 Psi\xB3",
    "\xB3  500 m \xB3  13.845 Psi\xB3",
    "\xB3 1000 m \xB3  13.035 Psi\xB3",
    "\xB3 2000 m \xB3  11.529 Psi\xB3",
    "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9",
};
const char* const kSiBox[] = {
    " Altitude  Pressure   ",
    "\xDA\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC2\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xBF",
    "\xB3 -500 m \xB3 107.478 kPa\xB3",
    "\xB3    0 m \xB3 101.325 kPa\xB3",
    "\xB3  500 m \xB3  95.461 kPa\xB3",
    "\xB3 1000 m \xB3  89.874 kPa\xB3",
    "\xB3 2000 m \xB3  79.495 kPa\xB3",
    "\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC1\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xD9",
};

}  // namespace

void AtmosphericPressure(platform::Pc& pc, bool si, float& patm) {
  platform::Display& display = pc.display();
  basic::WriteAt(display, 20, 4, std::string(74, ' '));
  display.SetColour(si ? kSiColour : kEnglishColour, 0);
  const char* const* box = si ? kSiBox : kEnglishBox;
  for (int i = 0; i < 8; ++i) basic::WriteAt(display, kBoxTop + i, kBoxColumn, box[i]);
  display.SetCursor(20, 22);
  const std::string reply = pc.keyboard().Input(display, "Enter new value =  ");
  if (!reply.empty()) {
    const float value = basic::LeadingValue(reply);
    patm = si ? engine::PatmFromKilopascals(value) : value;
  }
  basic::WriteAt(display, 20, 4, std::string(74, ' '));
  for (int i = 0; i < 8; ++i) basic::WriteAt(display, kBoxTop + i, kBoxColumn, std::string(23, ' '));
}

}  // namespace hygromap
