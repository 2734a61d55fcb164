/*
 * Gives today's date and the time of day from the local clock, unless a test has fixed either one
 * through its setter, which each query checks first.
 */
#include "platform/clock.h"

#include <cstdio>
#include <ctime>

namespace talvor::clock {

namespace {
std::optional<Date> fixed_date;
std::optional<std::string> fixed_time;

std::tm local_now() {
    std::time_t t = std::time(nullptr);
    std::tm tm{};
    // localtime_r fills the caller's own tm rather than a shared static one.
    localtime_r(&t, &tm);
    return tm;
}
}  // namespace

Date today() {
    if (fixed_date) return *fixed_date;
    std::tm tm = local_now();
    // tm_mon counts from 0 and tm_year from 1900, hence the offsets.
    return Date{tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900};
}

std::string time_of_day() {
    if (fixed_time) return *fixed_time;
    std::tm tm = local_now();
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", tm.tm_hour, tm.tm_min, tm.tm_sec);
    return buf;
}

void set_fixed_date(std::optional<Date> d) {
    fixed_date = d;
}
void set_fixed_time(std::optional<std::string> hhmmss) {
    fixed_time = std::move(hhmmss);
}

}  // namespace talvor::clock
