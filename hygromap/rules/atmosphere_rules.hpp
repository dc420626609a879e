#pragma once
// The atmospheric pressure as the calculator takes and shows it: AtmP's bounds in the
// units typed, its table of standard pressures by altitude, and the panel's pressure.
#include <array>
#include <string>

#include "hygromap/engine/property_state.hpp"

namespace hygromap::rules {

// A pressure in the units typed at AtmP: psi in English units, kPa in SI.
struct TypedBounds {
  float lowest;
  float highest;
};

// AtmP's bounds as its range message shows them, in the units typed: 3.500 to 30.000 psi,
// or the same in kPa rounded to three decimals, 24.138 to 206.897 kPa.
TypedBounds TypedPressureBounds(engine::UnitSystem unit);

// Patm (psia) of a pressure typed at AtmP: psi as typed, kPa by the pressure factor.
float PatmFromTyped(engine::UnitSystem unit, float typed);

// Whether AtmP takes Patm (psia) in this unit system: the pressure of a value typed
// within the bounds it shows, those bounds themselves included.
bool AcceptedPressure(engine::UnitSystem unit, float patm);

// AtmP's refusal on row 20: "[ RANGE ERROR ] Patm 24.138 to 206.897 kPa, Press any key
// to continue.." (psi in English units).
std::string PressureRangeMessage(engine::UnitSystem unit);

// One line of AtmP's box: the standard atmosphere at an altitude (m), as the box shows it.
struct AltitudeLine {
  int metres;
  double psi;
  double kilopascals;
};
inline constexpr std::array<AltitudeLine, 5> kAltitudeTable{{
    {-500, 15.588, 107.478}, {0, 14.696, 101.325}, {500, 13.845, 95.461}, {1000, 13.035, 89.874}, {2000, 11.529, 79.495},
}};

// The panel's pressure: Patm in psi, or in kPa rounded to three decimals in SI.
float ShownPressure(const engine::EngineState& state);

}  // namespace hygromap::rules
