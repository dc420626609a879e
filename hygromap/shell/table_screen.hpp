#pragma once
// The Table command: the reference table of the pairs from which the calculator
// can find the remaining properties, with a running clock.

namespace platform {
class Pc;
}

namespace hygromap::shell {

void PairTableScreen(platform::Pc& pc);

}  // namespace hygromap::shell
