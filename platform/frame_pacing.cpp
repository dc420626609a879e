#include "platform/frame_pacing.hpp"

#include <chrono>
#include <thread>

#include "platform/pc.hpp"

namespace platform {

void presentPaced(Pc& pc) {
  // The 70 Hz refresh of the PC's colour text modes.
  constexpr auto kFrame = std::chrono::microseconds(1'000'000 / 70);
  pc.present();
  if (!pc.headless()) std::this_thread::sleep_for(kFrame);
}

}  // namespace platform
