#pragma once
// The welcome page that the calculator shows when it starts: a double frame round
// the screen, the program's title in big letters, what the software is about and
// its credits. It waits for a new key, then leaves the screen cleared.
#include <string_view>

#include "platform/pc.hpp"

namespace hyglogo {

// The first column of a line of the given length centred on the 80-column screen.
int CentredColumn(std::string_view text);

// Draws the page, waits for a key typed after the page is complete, clears the screen.
void ShowWelcomePage(platform::Pc& pc);

}  // namespace hyglogo
