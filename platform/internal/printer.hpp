#pragma once
// The printer: HYG_PRINTER names a file that gets the lines as the PC sends them
// (code page 437, CR LF); otherwise lp or lpr takes them as UTF-8 text.
#include <string>
#include <vector>

namespace platform {

// False when there is no printer or it did not take the lines.
[[nodiscard]] bool PrintLines(const std::vector<std::string>& cp437Lines);

}  // namespace platform
