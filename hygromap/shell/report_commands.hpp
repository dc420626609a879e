#pragma once
// Sv and Prt on the screen: the report and the printout, with a message on row 20
// when the disk or the printer does not take them.

namespace platform {
class Pc;
}

namespace hygromap {

struct Calculator;

void SaveReport(platform::Pc& pc, Calculator& calculator);
void PrintReport(platform::Pc& pc, Calculator& calculator);

}  // namespace hygromap
