#pragma once
// Numbers as hygro reads and writes them.
#include <optional>
#include <string>
#include <string_view>

namespace hygro::cli {

// The shortest decimal text that reads back to the same 32-bit float, e.g. "65", "0.0131".
std::string ShortestText(float value);
// The same, appended to out.
void AppendShortestText(std::string& out, float value);

// A whole text as a number: blanks around it and a leading '+' allowed, nothing else. A
// value beyond the float range becomes the largest float of its sign, as the calculator
// clamps a typed value.
std::optional<float> ParseNumber(std::string_view text);

}  // namespace hygro::cli
