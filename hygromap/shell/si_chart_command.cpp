#include "hygromap/shell/si_chart_command.hpp"

#include <string>

#include "hygromap/basic/display/write_at.hpp"
#include "hygromap/si_chart/chart.hpp"
#include "hygromap/shell/calculator.hpp"
#include "platform/pc.hpp"

namespace hygromap::shell {

void SiChartCommand(platform::Pc& pc, Calculator& calculator) {
  if (calculator.engine.unit == engine::UnitSystem::SI) {
    si_chart::ShowChart(pc, calculator.engine.v);
    return;
  }
  basic::display::WriteAt(pc.display(), 21, 15, "For SI unit only, Press <Enter> to continue");
  pc.keyboard().Read();
  basic::display::WriteAt(pc.display(), 21, 15, std::string(50, ' '));
}

}  // namespace hygromap::shell
