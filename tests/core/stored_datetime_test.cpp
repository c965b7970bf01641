// A date-time the date reader takes is stored in one form every reader of the file shares; any
// other text, a leap second included, has no stored form and is refused.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/fixed_fields.hpp"
#include "core/rfc3339.hpp"
#include "core/value_checks.hpp"

namespace dovrelle {
namespace {

TEST(StoredDateTime, TheReadersFormsBecomeTheStandardFormAndNothingElseDoes) {
    const struct {
        const char* typed;
        std::optional<std::string> stored;
    } cases[] = {
        {"2024-06-01T10:30:00Z", "2024-06-01T10:30:00Z"},
        {"2024-06-01 10:30:00Z", "2024-06-01T10:30:00Z"},
        {"2024-06-01t10:30:00z", "2024-06-01T10:30:00Z"},
        // The fraction and the zone stay as typed.
        {"2024-06-01 10:30:00.5+08:00", "2024-06-01T10:30:00.5+08:00"},
        {"2024-06-01T10:30:00.1234567891z", "2024-06-01T10:30:00.1234567891Z"},
        {"2024-06-01T10:30:00-00:00", "2024-06-01T10:30:00-00:00"},
        // The looser form the loader also reads, padded.
        {"2024-6-1T9:5:7+8:00", "2024-06-01T09:05:07+08:00"},
        {"24-06-01T10:30:00-0:30", "0024-06-01T10:30:00-00:30"},
        {"2016-12-31T23:59:60Z", std::nullopt},
        {"2016-12-31 23:59:60.5+01:00", std::nullopt},
        {"2016-12-31T23:59:60+1:00", std::nullopt},
        {"yesterday", std::nullopt},
        {"2024-06-01", std::nullopt},
        {"2024-06-01T10:30:00", std::nullopt},
        {"2024-06-01  10:30:00Z", std::nullopt},
        {"2024-02-30T10:30:00Z", std::nullopt},
        {"2024-06-01T10:30:00+24:00", std::nullopt},
        {"2024-06-01T10:30:00Z ", std::nullopt},
        {"", std::nullopt},
    };
    const FixedField& created = *find_fixed_field("core.created");
    for (const auto& c : cases) {
        EXPECT_EQ(standard_datetime(c.typed), c.stored) << c.typed;
        // The save sends the stored form, or the text as typed for the check to refuse.
        const std::string sent = c.stored.value_or(c.typed);
        EXPECT_EQ(fixed_stored_text(created, c.typed), sent) << c.typed;
        EXPECT_EQ(custom_stored_text("filetime", c.typed), sent) << c.typed;
        EXPECT_EQ(!fixed_value_problem(created, sent), c.stored || sent.empty()) << c.typed;
        EXPECT_EQ(!custom_value_problem("date", sent), c.stored.has_value()) << c.typed;
        if (c.stored) {
            EXPECT_EQ(standard_datetime(*c.stored), c.stored) << c.typed;
        }
    }
    // Other fields and types keep their text as it is.
    EXPECT_EQ(fixed_stored_text(*find_fixed_field("core.title"), "2024-06-01 10:30:00Z"),
              "2024-06-01 10:30:00Z");
    EXPECT_EQ(custom_stored_text("lpwstr", "2024-06-01 10:30:00Z"), "2024-06-01 10:30:00Z");
}

}  // namespace
}  // namespace dovrelle
