#pragma once
// The two unit systems of the modern engine and the range it solves, in each.
//
//   SI: temperatures in C, pressures (saturation, vapour, atmospheric) in Pa, humidity
//       ratio in kg water/kg dry air, enthalpy in kJ/kg dry air, volume in m^3/kg dry air.
//   IP: temperatures in F, pressures in psia, humidity ratio in lb/lb, enthalpy in
//       Btu/lb dry air, volume in ft^3/lb dry air.
//
// Every relation takes the unit system as its last argument; nothing is global.

namespace hygro::ashrae {

enum class UnitSystem { SI, IP };

// The temperatures and pressures of one unit system that the relations are built on.
struct UnitConstants {
  double absoluteZero;     // the temperature scale's offset: t + offset is K (SI) or R (IP)
  double triplePoint;      // 0.01 C: saturation over ice below, over water from here
  double freezingPoint;    // 0 C: the psychrometer's ice form below, its water form from here
  double lowestTemperature;   // -100 C, where the ice saturation pressure begins
  double highestTemperature;  // 200 C, where the water saturation pressure ends
  double lowestPressure;      // 5 kPa, thinner air than any place people work
  double highestPressure;     // 2 MPa, the pressure of compressed-air and process work
};

inline constexpr UnitConstants kSiConstants{273.15, 0.01, 0.0, -100.0, 200.0, 5.0e3, 2.0e6};
// The same points in F and psia (1 psi = 6894.757293168 Pa).
inline constexpr UnitConstants kIpConstants{459.67, 32.018, 32.0, -148.0, 392.0,
                                            5.0e3 / 6894.757293168, 2.0e6 / 6894.757293168};

inline constexpr const UnitConstants& ConstantsOf(UnitSystem units) {
  return units == UnitSystem::SI ? kSiConstants : kIpConstants;
}

// Pascal per psi, and the standard atmosphere in both systems.
inline constexpr double kPascalPerPsi = 6894.757293168;
inline constexpr double kStandardAtmospherePa = 101325.0;
inline constexpr double kStandardAtmospherePsia = kStandardAtmospherePa / kPascalPerPsi;

inline constexpr double StandardAtmosphere(UnitSystem units) {
  return units == UnitSystem::SI ? kStandardAtmospherePa : kStandardAtmospherePsia;
}

}  // namespace hygro::ashrae
