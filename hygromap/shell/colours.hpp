#pragma once
// The text colours every screen of the calculator takes, chosen once from the display kind.
#include <array>
#include <string>

namespace hygromap::shell {

// "MONO" or "EGA".
enum class AdapterKind { Mono, Ega };

// Eight text colour numbers (0..15): slot 0 background everywhere, slot 3 normal
// text, slot 4 hot letters and the status row's background, slot 6 the SI panel,
// slot 7 the status text; slots 1, 2 and 5 are kept but unused.
using ColourSlots = std::array<int, 8>;

struct ScreenColours {
  AdapterKind adapterKind = AdapterKind::Ega;
  ColourSlots slots{};
};

ColourSlots ColourSlotsFor(AdapterKind kind);

}  // namespace hygromap::shell
