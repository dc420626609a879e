#include "hygro/process/ashrae_air.hpp"

#include "hygro/ashrae/relations.hpp"
#include "hygro/process/text.hpp"

namespace hygro::process {

Air AirOf(const ashrae::State& s) { return Air{s.db, s.wb, s.rh, s.dp, s.hr, s.sv, s.en, s.patm}; }

DryBulbRange AshraeAir::Range() const {
  const ashrae::UnitConstants& range = ashrae::ConstantsOf(units_);
  return {range.lowestTemperature, range.highestTemperature};
}

Outcome<Air> AshraeAir::AtDryBulbAndHumidityRatio(double db, double hr, double patm) const {
  if (const std::optional<ashrae::State> state = ashrae::StateFromDryBulbAndHumidityRatio(db, hr, patm, units_))
    return AirOf(*state);
  const std::string named = ComputedValue(Property::DB, db, units_) + " with " + ComputedValue(Property::HR, hr, units_);
  const double saturated = ashrae::SaturationHumidityRatio(db, patm, units_);
  if (hr > saturated)
    return Outcome<Air>::Refused(named + " lies beyond saturation (" + ComputedValue(Property::HR, saturated, units_) +
                                 " at that dry bulb): the air would condense or form fog");
  const ashrae::UnitConstants& range = ashrae::ConstantsOf(units_);
  return Outcome<Air>::Refused(named + " is no state the engine covers (DB " + ComputedText(range.lowestTemperature) +
                               " to " + ComputedText(range.highestTemperature) + " " +
                               std::string(ashrae::UnitOf(Property::DB, units_)) + ", dew point from " +
                               ComputedText(range.lowestTemperature) + ")");
}

Outcome<Air> AshraeAir::Solve(Given first, Given second, double patm) const {
  const ashrae::PairResult result = ashrae::SolvePair(first, second, patm, units_);
  if (result.state) return AirOf(*result.state);
  return Outcome<Air>::Refused(ashrae::RefusalText(result.refusal, units_));
}

}  // namespace hygro::process
