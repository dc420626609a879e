#include "hygromap/rules/entry_rules.hpp"

namespace hygromap::rules {

using engine::Property;

std::optional<engine::RowMessage> EntryRefusal(engine::EngineState& state, Property first, Property second,
                                               std::optional<engine::RangeBounds>* refusedRange) {
  if (first != Property::DB || second == Property::PS || second == Property::LH)
    return engine::PairMessage(first, second, state.v);
  const auto bounds = engine::DryBulbRangeBounds(state.v, second, state.patm, state.unit);
  if (!bounds) return std::nullopt;
  const float typed = state.v[second];
  state.v = bounds->boundState;
  if (!engine::OutsideRange(*bounds, typed)) return std::nullopt;
  if (refusedRange) *refusedRange = *bounds;
  return engine::RangeErrorMessage(second, *bounds);
}

}  // namespace hygromap::rules
