#include "hygromap/shell/chart_command.hpp"

#include <string>

#include "hygromap/chart/chart.hpp"
#include "hygromap/shell/calculator.hpp"
#include "platform/pc.hpp"

namespace hygromap {

void ChartCommand(platform::Pc& pc, Calculator& calculator) {
  if (calculator.engine.unit == engine::UnitSystem::SI) {
    chart::ShowChart(pc, calculator.engine.v);
    return;
  }
  platform::Display& display = pc.display();
  display.setCursor(21, 15);
  display.write("For SI unit only, Press <Enter> to continue");
  pc.keyboard().read();
  display.setCursor(21, 15);
  display.write(std::string(50, ' '));
}

}  // namespace hygromap
