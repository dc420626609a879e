#include "hygromap/rules/atmosphere_rules.hpp"

#include <cstdio>

namespace hygromap::rules {

using engine::UnitSystem;

TypedBounds TypedPressureBounds(UnitSystem unit) {
  if (unit == UnitSystem::English) return {engine::kLowestAtmosphere, engine::kHighestAtmosphere};
  return {engine::RoundTo3(engine::KilopascalsFromPatm(engine::kLowestAtmosphere)),
          engine::RoundTo3(engine::KilopascalsFromPatm(engine::kHighestAtmosphere))};
}

float PatmFromTyped(UnitSystem unit, float typed) {
  return unit == UnitSystem::SI ? engine::PatmFromKilopascals(typed) : typed;
}

bool AcceptedPressure(UnitSystem unit, float patm) {
  const TypedBounds bounds = TypedPressureBounds(unit);
  return patm >= PatmFromTyped(unit, bounds.lowest) && patm <= PatmFromTyped(unit, bounds.highest);
}

std::string PressureRangeMessage(UnitSystem unit) {
  const TypedBounds bounds = TypedPressureBounds(unit);
  char text[80];
  std::snprintf(text, sizeof text, "[ RANGE ERROR ] Patm %.3f to %.3f %s, Press any key to continue..",
                double(bounds.lowest), double(bounds.highest), unit == UnitSystem::SI ? "kPa" : "psi");
  return text;
}

float ShownPressure(const engine::EngineState& state) {
  if (state.unit == UnitSystem::SI) return engine::RoundTo3(engine::KilopascalsFromPatm(state.patm));
  return state.patm;
}

}  // namespace hygromap::rules
