#include "random_generator/dates.hpp"

#include <fmt/format.h>

#include <string_view>

#include "random_generator/primitives.hpp"

namespace dovrelle {

namespace {

using std::chrono::days;
using std::chrono::hours;
using std::chrono::minutes;
using std::chrono::seconds;
using std::chrono::sys_seconds;

sys_seconds current_utc_time() { return std::chrono::floor<seconds>(std::chrono::system_clock::now()); }

// Formats through the calendar types rather than gmtime or fmt's time_point support, whose time zone
// handling differs between library versions; the values here are always UTC.
std::string format_date(sys_seconds time, std::string_view offset) {
    const auto day = std::chrono::floor<days>(time);
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss clock{time - day};
    return fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}{}", static_cast<int>(date.year()),
                       static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                       clock.hours().count(), clock.minutes().count(), clock.seconds().count(), offset);
}

// The day `days_back` days before `now`, at a freshly drawn hour, minute and second.
std::string random_core_date(RandomGenerator& generator, sys_seconds now, std::int64_t min_days,
                             std::int64_t max_days) {
    const auto days_back = random_int(generator, min_days, max_days);
    const auto day = std::chrono::floor<days>(now - days(days_back));
    const auto hour = random_int(generator, 0, 23);
    const auto minute = random_int(generator, 0, 59);
    const auto second = random_int(generator, 0, 59);
    return format_core_date(day + hours(hour) + minutes(minute) + seconds(second));
}

}  // namespace

std::string format_core_date(sys_seconds time) { return format_date(time, "+00:00"); }

std::string format_custom_date(sys_seconds time) { return format_date(time, "Z"); }

std::string random_created_date(RandomGenerator& generator) {
    return random_created_date(generator, current_utc_time());
}

std::string random_created_date(RandomGenerator& generator, sys_seconds now) {
    return random_core_date(generator, now, 30, 300);
}

std::string random_modified_date(RandomGenerator& generator) {
    return random_modified_date(generator, current_utc_time());
}

std::string random_modified_date(RandomGenerator& generator, sys_seconds now) {
    return random_core_date(generator, now, 1, 30);
}

std::string random_custom_create_date(RandomGenerator& generator) {
    return random_custom_create_date(generator, current_utc_time());
}

std::string random_custom_create_date(RandomGenerator& generator, sys_seconds now) {
    return format_custom_date(now - days(random_int(generator, 4, 100)));
}

std::string random_custom_save_date(RandomGenerator& generator) {
    return random_custom_save_date(generator, current_utc_time());
}

std::string random_custom_save_date(RandomGenerator& generator, sys_seconds now) {
    return format_custom_date(now - hours(random_int(generator, 0, 72)));
}

}  // namespace dovrelle
