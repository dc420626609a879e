#pragma once
// The calculator's row-20 messages that wait for a key.
#include <string>
#include <string_view>

#include "hygromap/engine/pair_rules.hpp"
#include "hygromap/engine/property_state.hpp"

namespace platform {
class Display;
class Pc;
}  // namespace platform

namespace hygromap::shell {

// Row 20 from column 5: 73 blanks.
void ClearMessageRow(platform::Display& display);

// A message at row 20, column; any key goes on (the key is not used).
void ShowMessageAndWait(platform::Pc& pc, std::string_view text, int column);

// The Run command's refusal on row 20, in the colours in force; any key goes on.
void ShowRefusalAndWait(platform::Pc& pc, const engine::Refusal& refusal);

// A command's failure on row 20, centred; after a key the row is cleared.
void TellFailure(platform::Pc& pc, std::string_view text);

// "[ <error> ] PS too large to <action>, Press any key to continue..": a command
// refused because property p would be beyond the float range in the other units.
std::string TooLargeMessage(std::string_view error, engine::Property p, std::string_view action);

// "[ <error> ] unsolved panel: Run or New, Press any key to continue..": a command
// refused because the panel holds typed values that no solve made a state of.
std::string UnsolvedPanelMessage(std::string_view error);

}  // namespace hygromap::shell
