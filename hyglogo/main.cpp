// HYGLOGO: the welcome page the calculator runs when it starts.
#include "hyglogo/welcome.hpp"
#include "platform/pc.hpp"

int main() {
  return platform::RunProgram("hyglogo", [](platform::Pc& pc) {
    hyglogo::ShowWelcomePage(pc);
    return 0;
  });
}
