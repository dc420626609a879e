#pragma once
// The modern engine as a process's Psychrometrics, in the unit system it is made with.
#include "hygro/ashrae/state.hpp"
#include "hygro/process/air.hpp"

namespace hygro::process {

// The properties a process reads, of a modern-engine state.
Air AirOf(const ashrae::State& state);

class AshraeAir final : public Psychrometrics {
 public:
  explicit AshraeAir(UnitSystem units) : units_(units) {}
  UnitSystem Units() const override { return units_; }
  DryBulbRange Range() const override;
  Outcome<Air> AtDryBulbAndHumidityRatio(double db, double hr, double patm) const override;
  Outcome<Air> Solve(Given first, Given second, double patm) const override;

 private:
  UnitSystem units_;
};

}  // namespace hygro::process
