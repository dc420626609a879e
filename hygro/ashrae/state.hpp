#pragma once
// A complete moist-air state of the modern engine: every property, in one unit system.
//
//   name  property                          SI               IP
//   DB    dry-bulb temperature              C                F
//   WB    thermodynamic wet-bulb temp.      C                F
//   RH    relative humidity                 %                %
//   DP    dew point (frost point on ice)    C                F
//   HR    humidity ratio                    kg/kg dry air    lb/lb dry air
//   SV    specific volume                   m^3/kg dry air   ft^3/lb dry air
//   EN    enthalpy                          kJ/kg dry air    Btu/lb dry air
//   PS    saturation pressure at DB         Pa               psia
//   PV    vapour pressure                   Pa               psia
//   SH    specific humidity                 kg/kg moist air  lb/lb moist air
//   AH    absolute humidity (vapour density) g/m^3           gr/ft^3 (7000 grains a pound)
//   RHO   moist-air density                 kg/m^3           lb/ft^3
//   MU    degree of saturation              %                %
//   VPD   vapour-pressure deficit PS - PV   kPa              psi
//
// The vapour-pressure deficit is in kPa, as greenhouse work quotes it (about 0.8 to
// 1.2 kPa for growing plants); the other pressures keep the unit of the atmospheric one.
#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "hygro/ashrae/units.hpp"

namespace hygro::ashrae {

enum class Property { DB, WB, RH, DP, HR, SV, EN, PS, PV, SH, AH, RHO, MU, VPD };
inline constexpr int kPropertyCount = 14;

struct PropertyInfo {
  Property property;
  std::string_view name;         // the short name, "DB"
  std::string_view description;  // "dry-bulb temperature"
  std::string_view siUnit;       // "°C" (UTF-8)
  std::string_view ipUnit;       // "°F"
};

// Every property, in the order of Property.
std::span<const PropertyInfo, kPropertyCount> Properties();
const PropertyInfo& Describe(Property property);
// The unit of a property in a unit system ("°C", "kg/kg", "Pa", ...).
std::string_view UnitOf(Property property, UnitSystem units);
// The unit of the atmospheric pressure: "Pa" or "psia".
std::string_view PressureUnit(UnitSystem units);
// A property by its short name in any letter case ("rh", "Rho").
std::optional<Property> FindProperty(std::string_view name);

struct State {
  UnitSystem units = UnitSystem::SI;
  double patm = 0.0;  // the atmospheric pressure, Pa or psia
  double db = 0.0, wb = 0.0, rh = 0.0, dp = 0.0, hr = 0.0, sv = 0.0, en = 0.0;
  double ps = 0.0, pv = 0.0, sh = 0.0, ah = 0.0, rho = 0.0, mu = 0.0, vpd = 0.0;
};

// The value of one property of a state, in the state's units.
double ValueOf(const State& state, Property property);
double& ValueOf(State& state, Property property);
// Every value, in the order of Property.
std::array<double, kPropertyCount> Values(const State& state);

// The state of air at dry bulb db with humidity ratio hr at pressure patm, every property
// from the relations. Nothing when that is no state the engine covers: db outside -100 to
// 200 C, hr above saturation (RH over 100 %, vapour pressure at or above patm) or so low
// that the dew point lies below -100 C, patm outside 5 kPa to 2 MPa.
std::optional<State> StateFromDryBulbAndHumidityRatio(double db, double hr, double patm, UnitSystem units);

}  // namespace hygro::ashrae
