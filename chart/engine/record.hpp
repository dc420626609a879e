#pragma once
// The property record V/ISTAT that the chart program's callers share with PSICAL, and the
// codes by which the engine's routines report to the driver.
#include <array>
#include <cstdint>

namespace chart::engine {

// Indices of the property record, 1-based; the names are the symbols of the relations.
// Temperatures are degrees F outside PSICAL and degrees Rankine inside it; pressures psia.
namespace prop {
enum : int {
  TDB = 1,   // dry-bulb temperature
  TWB = 2,   // wet-bulb temperature
  TDP = 3,   // dew-point temperature
  PSDB = 4,  // saturation vapour pressure at the dry bulb
  PSWB = 5,  // saturation vapour pressure at the wet bulb
  PV = 6,    // vapour pressure (saturation pressure at the dew point)
  H = 7,     // enthalpy, BTU per lb dry air
  W = 8,     // humidity ratio, lb water per lb dry air
  VOL = 9,   // specific volume, ft3 per lb dry air
  RH = 10,   // relative humidity, fraction
  P = 11,    // atmospheric pressure
};
inline constexpr int kCount = 11;
// Index i + kSaturationOffset holds the saturation pressure at the temperature of index i (1 to 3).
inline constexpr int kSaturationOffset = 3;
}  // namespace prop

// The one pressure the chart program works at: the standard atmosphere, psia.
inline constexpr float kAtmosphericPressure = 14.696f;

// Values of an ISTAT flag.
inline constexpr std::int16_t kMissing = 0;
inline constexpr std::int16_t kKnown = 1;

// The property record V/ISTAT shared by PSICAL and its callers: eleven 32-bit values and
// their 16-bit flags (1 known, 0 still missing), both indexed 1 to 11 as in `prop`.
struct PropertyRecord {
  std::array<float, prop::kCount> values{};
  std::array<std::int16_t, prop::kCount> flags{};

  float& V(int i) { return values[static_cast<std::size_t>(i - 1)]; }
  float V(int i) const { return values[static_cast<std::size_t>(i - 1)]; }
  std::int16_t& ISTAT(int i) { return flags[static_cast<std::size_t>(i - 1)]; }
  std::int16_t ISTAT(int i) const { return flags[static_cast<std::size_t>(i - 1)]; }

  bool Known(int i) const { return ISTAT(i) == kKnown; }
  bool Missing(int i) const { return ISTAT(i) == kMissing; }

  // Stores a computed value and marks it known.
  void Set(int i, float value) {
    V(i) = value;
    ISTAT(i) = kKnown;
  }
  // Sets value i to 0.0 and marks it missing.
  void Clear(int i) {
    V(i) = 0.0f;
    ISTAT(i) = kMissing;
  }
  // Clears V(1) to V(10) for a new state; the pressure V(11) stays as it is.
  void ClearAllButPressure() {
    for (int i = 1; i < prop::P; ++i) Clear(i);
  }
};

// Sequence numbers of the engine's routines; error codes carry them (k for a zero divisor
// or bad argument, -k for no convergence in 100 steps).
enum class Routine : std::int16_t {
  PSICAL = 1,
  TRAN,
  RATIO1,
  RATIO2,
  TDRY1,
  TDRY2,
  TDRY3,
  TDRY4,
  TDRY5,
  TDRY6,
  TWETCL,
  TDEW1,
  TDEW2,
  TDEW3,
  TDEW4,
  PVCAL1,
  PVCAL2,
  PVCAL3,
  ENTALP,
  HUMCAL,
  VSACAL,
  RHPVPS
};
inline constexpr int kRoutineCount = 22;

constexpr std::int16_t Code(Routine r) { return static_cast<std::int16_t>(r); }

// What a component routine reports to the driver.
struct RoutineCodes {
  std::int16_t ICHG = 0;  // set to 1 when a routine of this pass stored its result
  std::int16_t IERR = 0;  // 0, the routine's sequence number, or its negative
  std::int16_t IROUT =
      0;  // code of an inner routine (RATIO1, RATIO2, PSATCL) that failed inside it

  // Clears the error codes of a routine about to run.
  void ClearErrors() {
    IERR = 0;
    IROUT = 0;
  }
  // The opening of a component routine: its error codes cleared (with ITC, its step count
  // too); returns the routine's own code, the one it fails with.
  std::int16_t Begin(Routine routine) {
    ClearErrors();
    return Code(routine);
  }
  std::int16_t Begin(Routine routine, std::int16_t& ITC) {
    ITC = 0;
    return Begin(routine);
  }

  // True when the code `inner` of an inner routine is 0; otherwise routine `own` fails
  // with it as its inner code.
  [[nodiscard]] bool InnerSucceeded(std::int16_t own, std::int16_t inner) {
    if (inner == 0) return true;
    IERR = own;
    IROUT = inner;
    return false;
  }
};

}  // namespace chart::engine
