// hyghelp: the calculator's help program, started as "HYGHELP" or "HYGHELP /s".
#include <string>
#include <vector>

#include "hyghelp/help.hpp"
#include "platform/pc.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return platform::RunProgram("hyghelp", [&](platform::Pc& pc) {
    hyghelp::ShowManual(pc, args);
    return 0;
  });
}
