#pragma once

#include <ctime>
#include <optional>

namespace vantrix::shell {

// The moment a local wall-clock date and time name (daylight saving as the system's time zone says),
// or nothing for a date outside the calendar.
std::optional<std::time_t> LocalTime(int year, int month, int day, int hour, int minute, int second);

}  // namespace vantrix::shell
