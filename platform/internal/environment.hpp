#pragma once
// The environment variables through which the user and the tests choose the
// platform's behaviour; a variable set to the empty text counts as unset.
#include <optional>
#include <string>

namespace platform {

// The variable's value when it is set and not empty.
std::optional<std::string> EnvironmentValue(const char* name);

}  // namespace platform
