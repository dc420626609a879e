#include "hygromap/shell/chart_command.hpp"

#include <string>

#include "hygromap/basic/write_at.hpp"
#include "hygromap/chart/chart.hpp"
#include "hygromap/shell/calculator.hpp"
#include "platform/pc.hpp"

namespace hygromap {

void ChartCommand(platform::Pc& pc, Calculator& calculator) {
  if (calculator.engine.unit == engine::UnitSystem::SI) {
    chart::ShowChart(pc, calculator.engine.v);
    return;
  }
  basic::WriteAt(pc.display(), 21, 15, "For SI unit only, Press <Enter> to continue");
  pc.keyboard().Read();
  basic::WriteAt(pc.display(), 21, 15, std::string(50, ' '));
}

}  // namespace hygromap
