/*
 * Gives the current date and time, from HYG_CLOCK if all six of its fields can be read and
 * otherwise from the system's local time, and formats either part as text.
 */
#include "platform/clock.hpp"

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace platform {
namespace {

bool ParseFixedClock(const char* text, DateTime& t) {
  return text && std::sscanf(text, "%d-%d-%dT%d:%d:%d", &t.year, &t.month, &t.day, &t.hour, &t.minute,
                             &t.second) == 6;
}

}  // namespace

DateTime Now() {
  DateTime t;
  if (ParseFixedClock(std::getenv("HYG_CLOCK"), t)) return t;
  const std::time_t seconds = std::time(nullptr);
  std::tm local{};
  localtime_r(&seconds, &local);
  return DateTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour,        local.tm_min,     local.tm_sec};
}

std::string DateText(const DateTime& t) {
  char text[16];
  // The remainders bound the width of each field, so the text fits the 16 bytes whatever the
  // numbers are.
  std::snprintf(text, sizeof text, "%02d-%02d-%04d", t.month % 100, t.day % 100, t.year % 10000);
  return text;
}

std::string TimeText(const DateTime& t) {
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour % 100, t.minute % 100, t.second % 100);
  return text;
}

}  // namespace platform
