#pragma once
// Waiting for what a test expects: a screen, a window, a file, a process ending.
#include <functional>

namespace test_support {

// How long a test waits for a state it expects before it fails: generous, so that a
// loaded machine still passes; a state that comes sooner ends the wait at once.
inline constexpr double kPatience = 30;

// Waits (up to seconds, looking every 50 ms) until condition holds; false on time-out.
bool Eventually(const std::function<bool()>& condition, double seconds = kPatience);

}  // namespace test_support
