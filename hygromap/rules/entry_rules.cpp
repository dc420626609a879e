#include "hygromap/rules/entry_rules.hpp"

#include "hygromap/engine/solver.hpp"

namespace hygromap::rules {

using engine::Property;

std::optional<engine::Refusal> EntryRefusal(engine::EngineState& state, Property first, Property second) {
  if (first != Property::DB || second == Property::PS || second == Property::LH)
    return engine::PairRefusal(first, second, state.v);
  const auto bounds = engine::DryBulbRangeBounds(state.v, second, state.patm, state.unit);
  if (!bounds) return std::nullopt;
  const float typed = state.v[second];
  state.v = bounds->boundState;
  if (engine::OutsideRange(*bounds, typed)) return engine::OutOfRangeRefusal(second, *bounds);
  return std::nullopt;
}

std::optional<engine::Refusal> SolveChecked(engine::EngineState& state, Property first, Property second) {
  const bool withDryBulb = first == Property::DB;
  if (!withDryBulb)
    if (auto refusal = engine::PairRefusal(first, second, state.v)) return refusal;
  engine::EngineState solved = state;
  const bool found = engine::SolvePair(solved, first, second).Solved();
  const auto outcome = [&]() -> std::optional<engine::Refusal> {
    if (!found) return engine::Refusal{engine::RefusalReason::NoSolution};
    state = solved;
    return std::nullopt;
  };
  if (!withDryBulb) return outcome();
  // In English units the solve computed PS at the typed DB as the bound states would.
  const std::optional<float> ps =
      found && state.unit == engine::UnitSystem::English ? std::optional(solved.v[Property::PS]) : std::nullopt;
  const auto bounds = engine::DryBulbBoundsAlone(state.v, second, state.patm, state.unit, ps);
  if (bounds && !engine::OutsideRange(*bounds, state.v[second])) return outcome();
  engine::EngineState checked = state;
  if (auto refusal = EntryRefusal(checked, first, second)) return refusal;
  return outcome();
}

}  // namespace hygromap::rules
