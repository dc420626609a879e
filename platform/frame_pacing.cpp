#include "platform/frame_pacing.hpp"

#include <chrono>
#include <thread>

#include "platform/pc.hpp"

namespace platform {

void PresentPaced(Pc& pc) {
  // The 70 Hz refresh of the PC's colour text modes.
  constexpr auto kFrame = std::chrono::microseconds(1'000'000 / 70);
  pc.Present();
  if (!pc.Headless()) std::this_thread::sleep_for(kFrame);
}

}  // namespace platform
