#pragma once
// The help program that the calculator's Help command starts: the user manual
// in a full-screen viewer.
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "hyghelp/manual.hpp"

namespace platform {
class Pc;
}

namespace hyghelp {

// The title row of the viewer.
inline constexpr std::string_view kTitle = "HYGROMAP Ver. 3.4  -  User Manual";

// The switch the calculator passes on its first Help command.
inline constexpr std::string_view kMenuSwitch = "/s";

// Whether the program's arguments hold the switch "/s", in either case.
bool HasMenuSwitch(const std::vector<std::string>& args);

// The line the manual opens at: the title page, or with "/s" the section on the
// menu bar and its commands.
std::size_t OpeningLine(const Manual& manual, const std::vector<std::string>& args);

// Shows the user manual until the user leaves it with Esc or Q.
void ShowManual(platform::Pc& pc, const std::vector<std::string>& args);

}  // namespace hyghelp
