#pragma once
// The Chart command: the SI psychrometric chart, or a refusal in English units.

namespace platform {
class Pc;
}

namespace hygromap::shell {

struct Calculator;

void SiChartCommand(platform::Pc& pc, Calculator& calculator);

}  // namespace hygromap::shell
