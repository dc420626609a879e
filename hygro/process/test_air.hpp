#pragma once
// The modern engine for the process tests, with the states the tests start from.
#include "hygro/ashrae/relations.hpp"
#include "hygro/process/ashrae_air.hpp"

namespace hygro::process::test_air {

inline constexpr double kSeaLevelPa = 101325.0;

// The humidity ratio of air at db with relative humidity rh (%).
inline double HumidityRatioAtRelativeHumidity(double db, double rh, double patm, UnitSystem units) {
  return ashrae::HumidityRatioFromVapourPressure(ashrae::VapourPressureFromRelativeHumidity(db, rh, units), patm, units);
}

// The modern engine, with the states the tests start from taken as values.
class TestAir final : public Psychrometrics {
 public:
  explicit TestAir(UnitSystem units) : engine_(units) {}
  UnitSystem Units() const override { return engine_.Units(); }
  DryBulbRange Range() const override { return engine_.Range(); }
  Outcome<Air> AtDryBulbAndHumidityRatio(double db, double hr, double patm) const override {
    return engine_.AtDryBulbAndHumidityRatio(db, hr, patm);
  }
  Outcome<Air> Solve(Given first, Given second, double patm) const override { return engine_.Solve(first, second, patm); }
  Air At(double db, double hr, double patm) const { return AtDryBulbAndHumidityRatio(db, hr, patm).Value(); }
  Air Pair(Given first, Given second, double patm = kSeaLevelPa) const { return Solve(first, second, patm).Value(); }

 private:
  AshraeAir engine_;
};

}  // namespace hygro::process::test_air
