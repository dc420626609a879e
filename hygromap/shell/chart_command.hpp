#pragma once
// The Chart command: the SI psychrometric chart, or a refusal in English units.

namespace platform {
class Pc;
}

namespace hygromap {

struct Calculator;

void ChartCommand(platform::Pc& pc, Calculator& calculator);

}  // namespace hygromap
