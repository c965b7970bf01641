#include "random_generator/dates.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <regex>
#include <set>
#include <string>

#include "random_generator/thread_rng.hpp"

namespace dovrelle {
namespace {

using namespace std::chrono;
using namespace std::chrono_literals;

// 2025-03-14T08:05:09 UTC.
const sys_seconds k_now = sys_days{2025y / March / 14} + 8h + 5min + 9s;

// Reads a generated date back; nullopt unless it has exactly the given offset suffix.
std::optional<sys_seconds> parse(const std::string& text, const std::string& suffix) {
    static const std::regex k_shape(R"(\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:\d{2}(\+00:00|Z))");
    if (!std::regex_match(text, k_shape) || !text.ends_with(suffix)) {
        return std::nullopt;
    }
    int y = 0;
    unsigned mo = 0, d = 0, h = 0, mi = 0, s = 0;
    if (std::sscanf(text.c_str(), "%d-%u-%uT%u:%u:%u", &y, &mo, &d, &h, &mi, &s) != 6) {
        return std::nullopt;
    }
    const year_month_day date{year{y}, month{mo}, day{d}};
    if (!date.ok() || h > 23 || mi > 59 || s > 59) {
        return std::nullopt;
    }
    return sys_days{date} + hours{h} + minutes{mi} + seconds{s};
}

class Dates : public ::testing::Test {
protected:
    void SetUp() override { reseed_thread_rng_for_testing(1178); }
    RandomGenerator generator = new_generator(0.5, default_name_config());
};

TEST_F(Dates, FormsAreFixed) {
    EXPECT_EQ(format_core_date(k_now), "2025-03-14T08:05:09+00:00");
    EXPECT_EQ(format_custom_date(k_now), "2025-03-14T08:05:09Z");
    EXPECT_EQ(format_custom_date(sys_days{2024y / December / 31} + 23h + 59min + 59s),
              "2024-12-31T23:59:59Z");
}

TEST_F(Dates, CoreDatesLieTheirDaysBackAtARandomTime) {
    struct Case {
        const char* name;
        std::string (*draw)(RandomGenerator&, sys_seconds);
        int min_days;
        int max_days;
    };
    const auto today = floor<days>(k_now);
    for (const auto& c :
         {Case{"created", random_created_date, 30, 300}, Case{"modified", random_modified_date, 1, 30}}) {
        std::set<int> days_back;
        std::set<unsigned> hours_seen;
        for (int i = 0; i < 20000; ++i) {
            const auto text = c.draw(generator, k_now);
            const auto time = parse(text, "+00:00");
            ASSERT_TRUE(time) << c.name << ' ' << text;
            const auto day = floor<days>(*time);
            days_back.insert(static_cast<int>((today - day).count()));
            hours_seen.insert(static_cast<unsigned>(hh_mm_ss{*time - day}.hours().count()));
        }
        EXPECT_EQ(*days_back.begin(), c.min_days) << c.name;
        EXPECT_EQ(*days_back.rbegin(), c.max_days) << c.name;
        EXPECT_EQ(days_back.size(), static_cast<std::size_t>(c.max_days - c.min_days + 1)) << c.name;
        EXPECT_EQ(hours_seen.size(), 24u) << c.name;  // the time of day is drawn, not kept
    }
}

TEST_F(Dates, CustomCreateDateKeepsTheTimeOfDay) {
    std::set<int> days_back;
    for (int i = 0; i < 5000; ++i) {
        const auto text = random_custom_create_date(generator, k_now);
        const auto time = parse(text, "Z");
        ASSERT_TRUE(time) << text;
        EXPECT_EQ((k_now - *time) % days{1}, 0s) << text;
        days_back.insert(static_cast<int>(duration_cast<days>(k_now - *time).count()));
    }
    EXPECT_EQ(*days_back.begin(), 4);
    EXPECT_EQ(*days_back.rbegin(), 100);
}

TEST_F(Dates, CustomSaveDateIsWholeHoursBack) {
    std::set<int> hours_back;
    for (int i = 0; i < 5000; ++i) {
        const auto text = random_custom_save_date(generator, k_now);
        const auto time = parse(text, "Z");
        ASSERT_TRUE(time) << text;
        EXPECT_EQ((k_now - *time) % hours{1}, 0s) << text;
        hours_back.insert(static_cast<int>(duration_cast<hours>(k_now - *time).count()));
    }
    EXPECT_EQ(*hours_back.begin(), 0);  // zero hours back is the current time itself
    EXPECT_EQ(*hours_back.rbegin(), 72);
    EXPECT_EQ(hours_back.size(), 73u);
}

TEST_F(Dates, DrawsWithoutAGivenTimeCountBackFromNow) {
    const auto before = floor<seconds>(system_clock::now());
    const auto created = parse(random_created_date(generator), "+00:00");
    const auto modified = parse(random_modified_date(generator), "+00:00");
    const auto create = parse(random_custom_create_date(generator), "Z");
    const auto save = parse(random_custom_save_date(generator), "Z");
    const auto after = floor<seconds>(system_clock::now());
    ASSERT_TRUE(created && modified && create && save);
    EXPECT_GE(*created, floor<days>(before) - days{300});
    EXPECT_LT(*created, floor<days>(after) - days{29});
    EXPECT_GE(*modified, floor<days>(before) - days{30});
    EXPECT_LT(*modified, floor<days>(after));
    EXPECT_GE(*create, before - days{100});
    EXPECT_LE(*create, after - days{4});
    EXPECT_GE(*save, before - hours{72});
    EXPECT_LE(*save, after);
}

}  // namespace
}  // namespace dovrelle
