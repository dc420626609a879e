#include "hygromap/rules/entry_rules.hpp"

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

std::optional<engine::Refusal> EntryRefusalBeforeSolve(const engine::EngineState& state, Property first, Property second) {
  if (first == Property::DB) {
    const auto bounds = engine::DryBulbBoundsAlone(state.v, second, state.patm, state.unit);
    if (bounds && !engine::OutsideRange(*bounds, state.v[second])) return std::nullopt;
  }
  engine::EngineState checked = state;
  return EntryRefusal(checked, first, second);
}

}  // namespace hygromap::rules
