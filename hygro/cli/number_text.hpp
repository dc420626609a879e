#pragma once
// Numbers and fields as hygro reads and writes them.
#include <optional>
#include <string>
#include <string_view>

namespace hygro::cli {

// The shortest decimal text that reads back to the same 32-bit float, e.g. "65", "0.0131".
std::string ShortestText(float value);
// The same, appended to out; and for a double, the shortest that reads back to it.
void AppendShortestText(std::string& out, float value);
void AppendShortestText(std::string& out, double value);

// The text without the blanks and tabs around it, as a field or a number is read.
std::string_view Trimmed(std::string_view text);

// A whole text as a finite number: blanks around it and a leading '+' allowed, nothing
// else. The engine decides about a value beyond what it stores (the calculator's range
// message for one beyond the 32-bit range).
std::optional<double> ParseNumber(std::string_view text);

}  // namespace hygro::cli
