#pragma once
// The modern engine for the process tests, with the states the tests start from.
#include <cmath>

#include "hygro/ashrae/relations.hpp"
#include "hygro/process/ashrae_air.hpp"

namespace hygro::process::test_air {

inline constexpr double kSeaLevelPa = 101325.0;

// The humidity ratio of air at db with relative humidity rh (%), or wet bulb wb.
inline double HumidityRatioAtRelativeHumidity(double db, double rh, double patm, UnitSystem units) {
  return ashrae::HumidityRatioFromVapourPressure(ashrae::VapourPressureFromRelativeHumidity(db, rh, units), patm, units);
}

// The engine, with the pairs DB-RH and DB-WB solved through the relations while the pair
// solver is not at hand.
class TestAir final : public Psychrometrics {
 public:
  explicit TestAir(UnitSystem units) : engine_(units) {}
  UnitSystem Units() const override { return engine_.Units(); }
  DryBulbRange Range() const override { return engine_.Range(); }
  Outcome<Air> AtDryBulbAndHumidityRatio(double db, double hr, double patm) const override {
    return engine_.AtDryBulbAndHumidityRatio(db, hr, patm);
  }
  Outcome<Air> Solve(Given first, Given second, double patm) const override {
    if (first.property == Property::DB && second.property == Property::RH) {
      // Saturated air's humidity ratio, rounded, can lie a hair beyond saturation.
      double w = HumidityRatioAtRelativeHumidity(first.value, second.value, patm, Units());
      Outcome<Air> air = AtDryBulbAndHumidityRatio(first.value, w, patm);
      for (int ulp = 0; !air.Ok() && ulp < 8; ++ulp) air = AtDryBulbAndHumidityRatio(first.value, w = std::nextafter(w, 0.0), patm);
      return air;
    }
    if (first.property == Property::DB && second.property == Property::WB)
      return At(first.value, ashrae::HumidityRatioFromWetBulb(first.value, second.value, patm, Units()), patm);
    return engine_.Solve(first, second, patm);
  }
  Air At(double db, double hr, double patm) const { return AtDryBulbAndHumidityRatio(db, hr, patm).Value(); }
  Air Pair(Given first, Given second, double patm = kSeaLevelPa) const { return Solve(first, second, patm).Value(); }

 private:
  AshraeAir engine_;
};

}  // namespace hygro::process::test_air
