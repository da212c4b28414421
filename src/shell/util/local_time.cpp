/*
 * Converts a local calendar time to time_t through mktime, which leaves daylight saving to the
 * system.
 */
#include "shell/util/local_time.h"

namespace vantrix::shell {

std::optional<std::time_t> LocalTime(int year, int month, int day, int hour, int minute, int second) {
  // These checks are coarse: day 31 of a 30-day month, or an out-of-range hour, still reaches
  // mktime, which normalises it forward.
  if (year < 1900 || month < 1 || month > 12 || day < 1 || day > 31) return std::nullopt;
  std::tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  parts.tm_sec = second;
  parts.tm_isdst = -1;
  const std::time_t result = std::mktime(&parts);
  return result == static_cast<std::time_t>(-1) ? std::nullopt : std::optional<std::time_t>(result);
}

}  // namespace vantrix::shell
