#include "parser_impl/entry_time.hpp"

namespace dovrelle {

DosDateTime dos_date_time_utc(std::time_t when) {
    // libzip's own time setter converts through localtime(); the stamp must not depend on the
    // zone of the machine that saves.
    std::tm utc{};
    if (::gmtime_r(&when, &utc) == nullptr || utc.tm_year < 80) {
        return DosDateTime{0, (1 << 5) | 1};
    }
    DosDateTime out;
    out.time = static_cast<std::uint16_t>((utc.tm_hour << 11) | (utc.tm_min << 5) | (utc.tm_sec / 2));
    out.date = static_cast<std::uint16_t>(((utc.tm_year - 80) << 9) | ((utc.tm_mon + 1) << 5) | utc.tm_mday);
    return out;
}

}  // namespace dovrelle
