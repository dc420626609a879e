#pragma once
// The processes a test has started, looked up in /proc.
#include <string>

namespace test_support {

// The first process below pid (child, grandchild, ...) whose command is name; 0 when none.
int DescendantNamed(int pid, const std::string& name);

// Whether the process still exists and has not ended (a zombie has ended).
bool Alive(int pid);

}  // namespace test_support
