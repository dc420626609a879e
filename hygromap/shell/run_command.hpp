#pragma once
// The Run command: two properties typed on the panel, checked, and solved.
#include "hygromap/shell/calculator.hpp"

namespace platform {
class Pc;
}

namespace hygromap::shell {

// The outcome of one entry dialogue.
struct EntryResult {
  bool quit = false;   // the user typed Q or q
  bool error = false;  // a message refused the pair
};

// One entry dialogue on the panel: passes over the ten fields until two values
// are typed or the user quits; stores them in the vector and the pair in given.
EntryResult EnterPair(platform::Pc& pc, Calculator& calculator);

// The Run command: entry dialogues until one is accepted (or the user quits),
// then the solve. A pair the equations cannot solve brings back the state from
// before the command, with a message on row 20.
void RunPair(platform::Pc& pc, Calculator& calculator);

}  // namespace hygromap::shell
