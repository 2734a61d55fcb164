// Date and time of day from the operating system. Tests may fix both so that report headers are
// reproducible.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace talvor::clock {

struct Date {
    int day;    // 1..31
    int month;  // 1..12
    int year;   // four digits
};

// The computer's current date (local time), or the fixed date when one is set.
Date today();
// The time of day as hh:mm:ss (8 characters), or the fixed time when one is set.
std::string time_of_day();
// Fix the date or the time for tests; std::nullopt returns to the computer's clock.
void set_fixed_date(std::optional<Date> d);
void set_fixed_time(std::optional<std::string> hhmmss);

}  // namespace talvor::clock
