#pragma once
// The date and time of day the programs see.
#include <string>

namespace platform {

struct DateTime {
  int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

// HYG_CLOCK=YYYY-MM-DDTHH:MM:SS fixes it; otherwise the local time.
DateTime Now();
// "mm-dd-yyyy", as DOS gives the date.
std::string DateText(const DateTime& t);
// "hh:mm:ss"
std::string TimeText(const DateTime& t);

}  // namespace platform
