#pragma once
// Sv and Prt on the screen: the report and the printout, with a message on row 20
// when the disk or the printer does not take them, or a value does not fit the
// other units. Both leave the state as the
// report's conversions to the other units and back leave it (engine::ToggleUnitsTwice).

namespace platform {
class Pc;
}

namespace hygromap::shell {

struct Calculator;

void SaveReport(platform::Pc& pc, Calculator& calculator);
void PrintReport(platform::Pc& pc, Calculator& calculator);

}  // namespace hygromap::shell
