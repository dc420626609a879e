#pragma once
// The Run command's checks of a typed pair before it is solved: the pair rules, and for a
// property given with the dry bulb its range at that dry bulb.
#include <optional>

#include "hygromap/engine/pair_rules.hpp"
#include "hygromap/engine/property_state.hpp"

namespace hygromap::rules {

// The refusal of the pair first, second (first the lower index) typed into state.v, or
// nothing when it goes on to the solve. A property given with DB is held to its range at
// that DB; computing the range leaves its bound state in state.v (with the two typed
// values), as the calculator's check does, and the solve starts from there.
std::optional<engine::Refusal> EntryRefusal(engine::EngineState& state, engine::Property first, engine::Property second);

// The same refusal for a front end that solves the pair next and shows only the solved
// state, which does not depend on the bound state: the vector is left as typed, and the
// range is checked from the bounds alone, the bound states computed only for a value
// outside them (to tell a range error from a bound state that does not exist).
std::optional<engine::Refusal> EntryRefusalBeforeSolve(const engine::EngineState& state, engine::Property first,
                                                       engine::Property second);

}  // namespace hygromap::rules
