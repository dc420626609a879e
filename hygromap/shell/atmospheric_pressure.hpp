#pragma once
// The AtmP command: standard pressures by altitude, and a new atmospheric pressure.

namespace platform {
class Pc;
}

namespace hygromap::shell {

// Shows the altitude box in psi or kPa and reads a new pressure on row 20; an
// empty reply keeps it. patm is in psia whatever the units shown.
void AtmosphericPressure(platform::Pc& pc, bool si, float& patm);

}  // namespace hygromap::shell
