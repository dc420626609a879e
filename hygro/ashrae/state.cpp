#include "hygro/ashrae/state.hpp"

#include <algorithm>
#include <cctype>
#include <limits>

#include "charset/letter_case.hpp"
#include "hygro/ashrae/relations.hpp"

namespace hygro::ashrae {
namespace {

constexpr std::array<PropertyInfo, kPropertyCount> kProperties{{
    {Property::DB, "DB", "dry-bulb temperature", "°C", "°F"},
    {Property::WB, "WB", "thermodynamic wet-bulb temperature", "°C", "°F"},
    {Property::RH, "RH", "relative humidity", "%", "%"},
    {Property::DP, "DP", "dew point (a frost point on ice)", "°C", "°F"},
    {Property::HR, "HR", "humidity ratio", "kg/kg", "lb/lb"},
    {Property::SV, "SV", "specific volume", "m³/kg", "ft³/lb"},
    {Property::EN, "EN", "enthalpy", "kJ/kg", "Btu/lb"},
    {Property::PS, "PS", "saturation pressure at the dry bulb", "Pa", "psia"},
    {Property::PV, "PV", "vapour pressure", "Pa", "psia"},
    {Property::SH, "SH", "specific humidity", "kg/kg", "lb/lb"},
    {Property::AH, "AH", "absolute humidity (vapour density)", "g/m³", "gr/ft³"},
    {Property::RHO, "RHO", "moist-air density", "kg/m³", "lb/ft³"},
    {Property::MU, "MU", "degree of saturation", "%", "%"},
    {Property::VPD, "VPD", "vapour-pressure deficit", "kPa", "psi"},
}};

// kPa (SI) or psi (IP) from the unit of the other pressures.
double DeficitUnitsFromPressure(double pressure, UnitSystem units) {
  return units == UnitSystem::SI ? pressure / 1000.0 : pressure;
}

}  // namespace

std::span<const PropertyInfo, kPropertyCount> Properties() { return kProperties; }

const PropertyInfo& Describe(Property property) { return kProperties[static_cast<std::size_t>(property)]; }

std::string_view UnitOf(Property property, UnitSystem units) {
  const PropertyInfo& info = Describe(property);
  return units == UnitSystem::SI ? info.siUnit : info.ipUnit;
}

std::string_view PressureUnit(UnitSystem units) { return units == UnitSystem::SI ? "Pa" : "psia"; }

std::optional<Property> FindProperty(std::string_view name) {
  for (const PropertyInfo& info : kProperties)
    if (charset::SameLetters(info.name, name)) return info.property;
  return std::nullopt;
}

std::array<double, kPropertyCount> Values(const State& s) {
  return {s.db, s.wb, s.rh, s.dp, s.hr, s.sv, s.en, s.ps, s.pv, s.sh, s.ah, s.rho, s.mu, s.vpd};
}

double ValueOf(const State& state, Property property) { return Values(state)[static_cast<std::size_t>(property)]; }

double& ValueOf(State& s, Property property) {
  switch (property) {
    case Property::DB: return s.db;
    case Property::WB: return s.wb;
    case Property::RH: return s.rh;
    case Property::DP: return s.dp;
    case Property::HR: return s.hr;
    case Property::SV: return s.sv;
    case Property::EN: return s.en;
    case Property::PS: return s.ps;
    case Property::PV: return s.pv;
    case Property::SH: return s.sh;
    case Property::AH: return s.ah;
    case Property::RHO: return s.rho;
    case Property::MU: return s.mu;
    default: return s.vpd;
  }
}

std::optional<State> StateFromDryBulbAndHumidityRatio(double db, double hr, double patm, UnitSystem units) {
  const UnitConstants& range = ConstantsOf(units);
  if (!(patm >= range.lowestPressure && patm <= range.highestPressure)) return std::nullopt;
  if (!(db >= range.lowestTemperature && db <= range.highestTemperature)) return std::nullopt;
  if (!(hr >= 0.0)) return std::nullopt;
  State s;
  s.units = units;
  s.patm = patm;
  s.db = db;
  s.hr = hr;
  s.ps = SaturationPressure(db, units);
  // Ws (eq 21) from the saturation pressure at hand; infinite where it reaches patm.
  const double ws = s.ps < patm ? HumidityRatioFromVapourPressure(s.ps, patm, units) : std::numeric_limits<double>::infinity();
  if (!(hr <= ws)) return std::nullopt;
  // Saturated air has its vapour pressure, dew point and wet bulb those of its dry bulb,
  // not a rounding away.
  const bool saturated = hr == ws;
  s.pv = saturated ? s.ps : std::min(VapourPressureFromHumidityRatio(hr, patm, units), s.ps);
  if (!(s.pv < patm)) return std::nullopt;
  const std::optional<double> dp = DewPointFromVapourPressure(s.pv, units);
  if (!dp) return std::nullopt;
  s.dp = saturated ? db : std::min(*dp, db);
  const std::optional<double> wb = WetBulbFromHumidityRatio(db, hr, patm, s.dp, units);
  if (!wb) return std::nullopt;
  s.wb = std::min(*wb, db);
  s.rh = 100.0 * (s.pv / s.ps);
  s.sv = MoistAirVolume(db, hr, patm, units);
  s.en = MoistAirEnthalpy(db, hr, units);
  s.sh = SpecificHumidityFromHumidityRatio(hr, units);
  s.ah = AbsoluteHumidity(db, hr, patm, units);
  s.rho = MoistAirDensity(db, hr, patm, units);
  s.mu = 100.0 * (hr / ws);  // eq 12 with the Ws at hand
  s.vpd = DeficitUnitsFromPressure(s.ps - s.pv, units);
  return s;
}

}  // namespace hygro::ashrae
