#include "hygromap/engine/property_state.hpp"

#include <algorithm>
#include <cmath>

#include "charset/cp437.hpp"
#include "hygromap/engine/equations.hpp"
#include "hygromap/engine/float32.hpp"

namespace hygromap::engine {
namespace {

using namespace charset::cp437_literals;
using C = EngineConstants;

constexpr std::array<std::string_view, kPropertyCount + 1> kLabels{
    "",
    "Dry-bulb Temp.     (DB)",
    "Wet-bulb Temp.     (WB)",
    "Relative Humidity  (RH)",
    "Dew-point Temp     (DP)",
    "Humidity Ratio     (HR)",
    "Air Specific Volume(SV)",
    "Enthalpy           (EN)",
    "Satur.Vap.Pressure (PS)",
    "Latent Heat of vap.(LH)",
    "Vapor Pressure     (PV)",
};

// English units at 1..10, SI at 11..20, in the PC's characters.
constexpr std::array<std::string_view, 2 * kPropertyCount + 1> kUnitTexts{
    "",
    "°F"_cp437, "°F"_cp437, "%", "°F"_cp437, "Lb water/Lb dry air",
    "ft^3/Lb dry air", "BTU/Lb dry air", "psi", "BTU/Lb dry air", "psi",
    "°C"_cp437, "°C"_cp437, "%", "°C"_cp437, "kg water/kg dry air",
    "m^3/kg dry air", "kJ/kg dry air", "Pascal", "kJ/kg dry air", "Pascal",
};

// English-to-SI factors of SV, EN, PS, LH and PV (EN's is overridden by the recomputed
// enthalpy, but the conversion applies it first all the same).
constexpr std::array<float, 5> kSiFactors{C::kVolumeFactor, C::kEnergyFactor, C::kPressureFactor,
                                          C::kEnergyFactor, C::kPressureFactor};
constexpr int kFirstFactorIndex = IndexOf(Property::SV);

// SI enthalpy of moist air, kJ/kg dry air: t + HR (2501 + 1.805 t), t in C.
constexpr float kSiVapourEnthalpyAtZero = 2501.0f;
constexpr float kSiVapourEnthalpySlope = 1.805f;

constexpr std::array<Property, 3> kTemperatures{Property::DB, Property::WB, Property::DP};

// RH within this of 100 percent counts as saturated.
constexpr double kSaturatedTolerance = 0.0001;

// The default state at 32 F, 14.696 psia, in English units: saturated air at the
// freezing point, which lies inside every relation's domain. The enthalpy takes the form
// chosen by the dew-point fit's value; the snap then makes DP, RH and PS exactly those of
// saturation (WB = DB). The saturation pressure at the previous dry bulb that a reset
// computes first is always replaced by PV in that snap, so it is not computed at all.
PropertyVector DefaultEnglishState() {
  constexpr float kPatm = C::kStandardAtmosphere;
  constexpr float kFreezing = 32.0f;
  const WetBulbVapour wet = *VapourPressureFromWetBulb(kFreezing, kFreezing, kPatm);
  PropertyVector v;
  v[Property::DB] = kFreezing;
  v[Property::WB] = kFreezing;
  v[Property::PV] = wet.pv;
  v[Property::DP] = DewPointFromVapourPressure(wet.pv);
  v[Property::LH] = wet.lh;
  v[Property::HR] = *HumidityRatio(wet.pv, kPatm);
  v[Property::SV] = *SpecificVolume(kFreezing, wet.pv, kPatm);
  v[Property::EN] = *Enthalpy(kFreezing, v[Property::DP], v[Property::HR], wet.lh);
  SnapToSaturation(v);
  return v;
}

}  // namespace

std::string_view Label(int i) { return kLabels.at(static_cast<std::size_t>(i)); }

std::string_view Abbreviation(Property p) {
  const std::string_view label = Label(p);  // ends "(DB)"
  return label.substr(label.size() - 3, 2);
}

std::string_view UnitText(int k) { return kUnitTexts.at(static_cast<std::size_t>(k)); }

EngineState InitEngine() { return EngineState{}; }

EngineState StartUpState() {
  EngineState state = InitEngine();
  state.unit = UnitSystem::English;
  ConvertToEnglish(state);
  ResetState(state);
  return state;
}

float FahrenheitFromCelsius(float t) { return StoredOrInfinite(double(t) * C::kDegreeRatio + 32.0f); }

float CelsiusFromFahrenheit(float t) { return static_cast<float>((double(t) - 32.0f) / C::kDegreeRatio); }

float SiEnthalpy(float dbCelsius, float hr) {
  const double t = dbCelsius;
  return StoredOrInfinite(t + (kSiVapourEnthalpySlope * t + kSiVapourEnthalpyAtZero) * hr);
}

std::optional<float> HumidityRatioFromSiEnthalpy(float en, float dbCelsius) {
  const double t = dbCelsius;
  const double vapourEnthalpy = kSiVapourEnthalpySlope * t + kSiVapourEnthalpyAtZero;
  if (vapourEnthalpy == 0.0) return std::nullopt;
  return Stored((en - t) / vapourEnthalpy);
}

float EnglishEnthalpy(float dbFahrenheit, float hr) {
  const double t = dbFahrenheit;
  return StoredOrInfinite(kWarmDryAirHeat * t + (kVapourEnthalpySlope * t + kVapourEnthalpyAtZero) * hr);
}

void ConvertToSI(PropertyVector& v) {
  for (std::size_t i = 0; i < kSiFactors.size(); ++i) {
    float& value = v.At(kFirstFactorIndex + static_cast<int>(i));
    value = StoredOrInfinite(double(value) * kSiFactors[i]);
  }
  for (Property p : kTemperatures) v[p] = CelsiusFromFahrenheit(v[p]);
  v[Property::EN] = SiEnthalpy(v[Property::DB], v[Property::HR]);
}

void ConvertToEnglish(PropertyVector& v) {
  for (std::size_t i = 0; i < kSiFactors.size(); ++i) {
    float& value = v.At(kFirstFactorIndex + static_cast<int>(i));
    value = static_cast<float>(double(value) / kSiFactors[i]);
  }
  for (Property p : kTemperatures) v[p] = FahrenheitFromCelsius(v[p]);
  v[Property::EN] = EnglishEnthalpy(v[Property::DB], v[Property::HR]);
}

void ConvertToSI(EngineState& state) {
  state.converted = UnitSystem::SI;
  ConvertToSI(state.v);
}

void ConvertToEnglish(EngineState& state) {
  state.converted = UnitSystem::English;
  ConvertToEnglish(state.v);
}

void ToggleUnits(EngineState& state) {
  if (state.unit == UnitSystem::SI) {
    ConvertToEnglish(state);
    state.unit = UnitSystem::English;
  } else {
    ConvertToSI(state);
    state.unit = UnitSystem::SI;
  }
}

EngineState InOtherUnits(EngineState state) {
  ToggleUnits(state);
  return state;
}

void ToggleUnitsTwice(EngineState& state) {
  const EngineState back = InOtherUnits(InOtherUnits(state));
  if (AllFinite(back.v)) state = back;
}

bool AllFinite(const PropertyVector& v) {
  return std::all_of(v.values.begin(), v.values.end(), [](float x) { return std::isfinite(x); });
}

std::optional<Property> OverflowInOtherUnits(const EngineState& state) {
  const EngineState other = InOtherUnits(state);
  for (int i = 1; i <= kPropertyCount; ++i)
    if (!std::isfinite(other.v.At(i))) return PropertyAt(i);
  return std::nullopt;
}

bool PlausibleAtmosphere(float patm) { return patm >= kLowestAtmosphere && patm <= kHighestAtmosphere; }

float RoundTo3(float x) { return static_cast<float>(std::floor(1000.0 * x + 0.5) / 1000.0); }

float PatmFromKilopascals(float kpa) { return static_cast<float>(double(kpa) * 1000.0 / C::kPressureFactor); }

float KilopascalsFromPatm(float patm) { return patm * C::kPressureFactor / 1000.0f; }

void ResetState(EngineState& state) {
  state.v = DefaultEnglishState();
  state.patm = C::kStandardAtmosphere;
  if (state.unit == UnitSystem::SI) ConvertToSI(state);
}

void SnapToSaturation(PropertyVector& v) {
  if (std::fabs(double(v[Property::RH]) - 100.0) < kSaturatedTolerance) {
    v[Property::DP] = v[Property::DB];
    v[Property::WB] = v[Property::DB];
    v[Property::RH] = 100.0f;
    v[Property::PS] = v[Property::PV];
  }
  if (v[Property::WB] == v[Property::DB]) {
    v[Property::DP] = v[Property::DB];
    v[Property::RH] = 100.0f;
    v[Property::PS] = v[Property::PV];
  }
}

}  // namespace hygromap::engine
