/*
 * Polls a condition against a steady-clock deadline, looking before it checks the time, so that
 * even zero seconds gives the condition one look.
 */
#include "tests/support/patience.hpp"

#include <chrono>
#include <thread>

namespace test_support {

bool Eventually(const std::function<bool()>& condition, double seconds) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  return true;
}

}  // namespace test_support
