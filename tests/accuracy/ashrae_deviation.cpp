// Prints how far the calculator's and the chart program's equations lie from the ASHRAE
// Handbook formulation over the manual's grid, as the manual's table, and the calculator's
// wet-bulb excess at altitude.
#include <cstdio>

#include "platform/cp437.hpp"
#include "tests/accuracy/deviation.hpp"

int main() {
  const accuracy::Grid grid;
  for (const std::string& line : accuracy::DeviationTable(grid)) std::printf("%s\n", platform::Cp437ToUtf8(line).c_str());
  std::printf("\nThe calculator's WB above the Handbook's, mean over the grid:\n");
  for (const std::string& line : accuracy::AltitudeTable(grid)) std::printf("%s\n", platform::Cp437ToUtf8(line).c_str());
  return 0;
}
