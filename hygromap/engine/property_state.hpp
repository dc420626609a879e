#pragma once
// The calculator's air state: the ten moist-air properties, the unit system they are
// shown in, the atmospheric pressure, the engine's constants, the property names and
// unit texts (code page 437 bytes), and the conversions between English and SI units.
// The engine computes in English units only (F and R, psia, BTU/lb, ft^3/lb); SI exists
// at the surface, through ConvertToSI and ConvertToEnglish.
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace hygromap::engine {

// The ten properties, 1-based in their fixed order.
enum class Property : std::int16_t { DB = 1, WB, RH, DP, HR, SV, EN, PS, LH, PV };

// Number of properties; bounds every loop over the vector.
inline constexpr int kPropertyCount = 10;

constexpr int IndexOf(Property p) { return static_cast<int>(p); }
// Property i, for i in 1..10.
constexpr Property PropertyAt(int i) { return static_cast<Property>(i); }

// Ten 32-bit values: DB, WB, DP in F (C in SI), RH in percent, HR in lb water per lb
// dry air, SV in ft^3/lb dry air (m^3/kg), EN and LH in BTU/lb dry air (kJ/kg), PS and
// PV in psia (Pa). Always complete: no value marks a property as missing.
struct PropertyVector {
  std::array<float, kPropertyCount> values{};

  float& operator[](Property p) { return At(IndexOf(p)); }
  float operator[](Property p) const { return At(IndexOf(p)); }
  // 1-based access, i in 1..10.
  float& At(int i) { return values[static_cast<std::size_t>(i - 1)]; }
  float At(int i) const { return values[static_cast<std::size_t>(i - 1)]; }

  bool operator==(const PropertyVector&) const = default;
};

// The display units; the value is also the offset into the 20-entry unit-text table.
enum class UnitSystem : std::int16_t { English = 0, SI = 10 };

// Fixed constants of the engine, all single precision.
struct EngineConstants {
  static constexpr float kRankineOffset = 459.69f;   // T (R) = t (F) + this
  static constexpr float kFreezingPoint = 491.69f;   // 32 F in R: switches water and ice forms
  static constexpr float kPercentFactor = 100.0f;    // RH in percent
  static constexpr float kDegreeRatio = 1.8f;        // F per C
  static constexpr float kMassRatio = 0.62194f;      // molecular mass of water vapour / dry air
  static constexpr float kDryAirGasConstant = 53.35f;  // ft lbf per lb per R
  static constexpr float kSquareInchesPerFoot = 144.0f;  // psia to lbf per ft^2
  static constexpr float kDryAirSpecificHeat = 0.2405f;  // BTU per lb per F
  static constexpr float kStandardAtmosphere = 14.696f;  // psia; default and New value of Patm
  static constexpr float kVolumeFactor = 0.0624279f;     // ft^3/lb to m^3/kg
  static constexpr float kEnergyFactor = 2.333335f;      // BTU/lb to kJ/kg (LH)
  static constexpr float kPressureFactor = 6896.552f;    // psi to Pa
  // Saturation-temperature polynomial A0..A8 in ln(10 p), p in psia, result in F.
  static constexpr std::array<float, 9> kDewPointCoefficients{
      35.1579f, 24.5926f, 2.11821f, -0.341447f, 0.157416f,
      -0.0313296f, 0.00386583f, -0.000249018f, 6.84016e-06f};
};

// The engine's whole state. Patm is in psia whatever the unit system.
struct EngineState {
  PropertyVector v;
  float patm = EngineConstants::kStandardAtmosphere;
  UnitSystem unit = UnitSystem::English;
  // The unit system the last conversion of the vector went to, which the status row's
  // banner names; nothing before the first conversion.
  std::optional<UnitSystem> converted;

  bool operator==(const EngineState&) const = default;
};

// Label L(i) of property i (23 characters, printed as they stand); L(0) is the empty
// text that names "no property given yet".
std::string_view Label(int i);
inline std::string_view Label(Property p) { return Label(IndexOf(p)); }

// The property's abbreviation, "DB" to "PV".
std::string_view Abbreviation(Property p);

// Unit text U(k), k in 1..20: English units at 1..10, SI units at 11..20 (cp437 bytes).
std::string_view UnitText(int k);
// The unit text of property p in the given unit system: U(unit + p).
inline std::string_view UnitText(UnitSystem unit, Property p) {
  return UnitText(static_cast<int>(unit) + IndexOf(p));
}

// The state at start-up before the first reset: zero vector, Patm 14.696 psia, English
// units, no conversion yet. (The constants, labels and layouts are compile-time data.)
EngineState InitEngine();

// The state the calculator starts with: InitEngine, English units, the conversion of the
// zero vector to English (which the banner then names), then ResetState.
EngineState StartUpState();

// Temperature conversions on single-precision values.
float FahrenheitFromCelsius(float t);
float CelsiusFromFahrenheit(float t);

// The enthalpies that the conversions recompute from dry bulb and humidity ratio:
// kJ/kg dry air from DB in C, and BTU/lb dry air from DB in F.
float SiEnthalpy(float dbCelsius, float hr);
float EnglishEnthalpy(float dbFahrenheit, float hr);
// The HR at which SiEnthalpy(dbCelsius, hr) is en (kJ/kg dry air); nullopt where none is.
std::optional<float> HumidityRatioFromSiEnthalpy(float en, float dbCelsius);

// Convert the whole vector in place. EN is not carried by a factor but recomputed from
// DB and HR with the target system's simple formula.
void ConvertToSI(PropertyVector& v);
void ConvertToEnglish(PropertyVector& v);
// The same on the state's vector, also noting the conversion. They do not change
// state.unit: the caller does (see ToggleUnits).
void ConvertToSI(EngineState& state);
void ConvertToEnglish(EngineState& state);
// The Unit command: convert to the other system and switch state.unit.
void ToggleUnits(EngineState& state);
// The state as the Unit command would leave it: the same air in the other units.
EngineState InOtherUnits(EngineState state);
// The Unit command twice, there and back: the state keeps what the two conversions
// leave, as it does after the report and the printout have shown both systems; a
// state that would not come back finite stays as it is.
void ToggleUnitsTwice(EngineState& state);

// Whether every value of the vector is a finite number.
bool AllFinite(const PropertyVector& v);
// The first property that would be beyond the float range in the other units (a huge
// value typed and kept when Run was left), nullopt when the whole state converts. The
// Unit command, the report and the printout refuse such a state, so that no infinity
// is stored or shown.
std::optional<Property> OverflowInOtherUnits(const EngineState& state);

// Rounds to three decimals, halves upwards: floor(1000 x + 0.5) / 1000.
float RoundTo3(float x);

// The atmospheric pressures (psia) that AtmP accepts: from 3.5 psia (24.1 kPa, the air
// above the cruising level of airliners; the summit of Everest has 4.9 psia) to 30 psia
// (206.9 kPa, twice sea level, beyond the air at the bottom of the deepest mines).
inline constexpr float kLowestAtmosphere = 3.5f;
inline constexpr float kHighestAtmosphere = 30.0f;
bool PlausibleAtmosphere(float patm);

// Patm (psia) from a pressure in kPa, and the kPa of Patm, both by the pressure factor:
// the SI form of the AtmP command and of the panel's pressure line.
float PatmFromKilopascals(float kpa);
float KilopascalsFromPatm(float patm);

// The New command: the saturated state at 32 F and 14.696 psia computed by the moist-air
// equations, in the state's display units, already snapped to saturation. Patm returns
// to 14.696 psia.
void ResetState(EngineState& state);

// Brings a saturated state (RH within 0.0001 of 100, or WB exactly DB) into its exact
// form: DP = WB = DB, RH = 100, PS = PV. Works in display units; run before the panel
// is drawn.
void SnapToSaturation(PropertyVector& v);

}  // namespace hygromap::engine
