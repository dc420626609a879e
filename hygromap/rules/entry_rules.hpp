#pragma once
// The Run command's checks of a typed pair, before or with its solve: the pair rules, and
// for a property given with the dry bulb its range at that dry bulb.
#include <optional>

#include "hygromap/engine/pair_rules.hpp"
#include "hygromap/engine/property_state.hpp"

namespace hygromap::rules {

// The refusal of the pair first, second (first the lower index) typed into state.v, or
// nothing when it goes on to the solve. A property given with DB is held to its range at
// that DB; computing the range leaves its bound state in state.v (with the two typed
// values), as the calculator's check does, and the solve starts from there.
std::optional<engine::Refusal> EntryRefusal(engine::EngineState& state, engine::Property first, engine::Property second);

// The check and the solve of the pair in one, for a front end that shows only the solved
// state (which does not depend on the bound state the calculator's check leaves): the
// refusal EntryRefusal gives, else NoSolution where SolvePair finds no state, else nothing
// with state solved (left as typed when refused). A property given with DB is checked
// after the solve, from the bounds alone and with the solved state's saturation pressure
// in English units; the bound states are computed only for a value outside the bounds (to
// tell a range error from a bound state that does not exist).
std::optional<engine::Refusal> SolveChecked(engine::EngineState& state, engine::Property first, engine::Property second);

}  // namespace hygromap::rules
