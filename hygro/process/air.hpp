#pragma once
// What a process needs of a property engine: the unit system, the state of air at a dry
// bulb and humidity ratio (every property a process reads), and the state with two given
// values. The modern engine plugs in through AshraeAir (ashrae_air.hpp); another engine
// through an adapter of its own that converts to these units.
//
//   SI: temperatures C, humidity ratio kg/kg dry air, enthalpy kJ/kg dry air, volume
//       m^3/kg dry air, pressure Pa; air flows m^3/s (volume) or kg/s (dry air), heat kW,
//       water kg/h.
//   IP: temperatures F, lb/lb, Btu/lb, ft^3/lb, psia; cfm or lb/h, heat Btu/h, water lb/h.
#include <optional>
#include <string>
#include <utility>

#include "hygro/ashrae/solve_pair.hpp"

namespace hygro::process {

using ashrae::Given;
using ashrae::Property;
using ashrae::UnitSystem;

// A value, or the sentence that says why there is none ("DB=5 °C is below the dew point
// 10.2 °C: ...").
template <class T>
class Outcome {
 public:
  Outcome(T value) : value_(std::move(value)) {}  // NOLINT(google-explicit-constructor): a result is an outcome
  static Outcome Refused(std::string why) {
    Outcome outcome;
    outcome.refusal_ = std::move(why);
    return outcome;
  }
  bool Ok() const { return value_.has_value(); }
  const T& Value() const { return value_.value(); }
  T& Value() { return value_.value(); }
  const std::string& Refusal() const { return refusal_; }

 private:
  Outcome() = default;
  std::optional<T> value_;
  std::string refusal_;
};

// The properties of a state a process reads and reports, in the engine's units.
struct Air {
  double db = 0.0;    // dry bulb
  double wb = 0.0;    // thermodynamic wet bulb
  double rh = 0.0;    // relative humidity, %
  double dp = 0.0;    // dew point
  double hr = 0.0;    // humidity ratio
  double sv = 0.0;    // specific volume
  double en = 0.0;    // enthalpy
  double patm = 0.0;  // atmospheric pressure
};

// The value of DB, WB, RH, DP, HR, SV or EN of a state; nothing for another property.
std::optional<double> ValueOf(const Air& air, Property property);

// The dry bulbs an engine covers, where a process searches for a state.
struct DryBulbRange {
  double lowest = 0.0;
  double highest = 0.0;
};

class Psychrometrics {
 public:
  virtual ~Psychrometrics() = default;
  virtual UnitSystem Units() const = 0;
  virtual DryBulbRange Range() const = 0;
  // The state of air at dry bulb db with humidity ratio hr at pressure patm, or why the
  // engine has none (beyond saturation, out of its range).
  virtual Outcome<Air> AtDryBulbAndHumidityRatio(double db, double hr, double patm) const = 0;
  // The state with two given values at pressure patm, or the engine's refusal.
  virtual Outcome<Air> Solve(Given first, Given second, double patm) const = 0;
};

}  // namespace hygro::process
