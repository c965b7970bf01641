#include "core/value_checks.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>
#include <string_view>

#include "core/fixed_fields.hpp"

namespace dovrelle {
namespace {

TEST(FixedFields, EveryKeyOnceAndEachTextReadsBack) {
    const char* samples[] = {"Title", "42", "true"};
    for (const FixedField& field : fixed_fields()) {
        EXPECT_EQ(find_fixed_field(field.key), &field) << field.key;
        DocumentMetadata document;
        const std::string text = samples[static_cast<int>(field.kind)];
        ASSERT_TRUE(set_fixed_field(document.core, document.app, field, text)) << field.key;
        EXPECT_EQ(fixed_field_text(document, field), text) << field.key;
        EXPECT_EQ(document.core == CoreProperties{}, field.group == FieldGroup::App) << field.key;
        clear_fixed_field(document.core, document.app, field);
        EXPECT_EQ(document, DocumentMetadata{}) << field.key;
    }
    EXPECT_EQ(fixed_fields().size(), 21u);
    EXPECT_EQ(find_fixed_field("core.nothing"), nullptr);
}

TEST(FixedFields, AFailedParseLeavesTheRecord) {
    DocumentMetadata document;
    document.app.pages = 3;
    EXPECT_FALSE(set_fixed_field(document.core, document.app, *find_fixed_field("app.pages"), "2a"));
    EXPECT_FALSE(set_fixed_field(document.core, document.app, *find_fixed_field("app.shared_doc"), "1"));
    EXPECT_EQ(document.app.pages, 3);
    EXPECT_FALSE(document.app.shared_doc);
}

TEST(ValueChecks, FixedFields) {
    struct Case {
        const char* key;
        const char* text;
        std::optional<std::string> problem;
    };
    const Case cases[] = {
        {"core.title", "anything at all", std::nullopt},
        {"app.pages", "2a", "\"2a\" is not a whole number"},
        {"app.pages", "", "\"\" is not a whole number"},
        {"app.pages", "100000", std::nullopt},
        {"app.pages", "+7", std::nullopt},
        {"app.pages", "100001", "\"100001\" is not between 0 and 100000"},
        {"app.pages", "-1", "\"-1\" is not between 0 and 100000"},
        {"core.revision", "2000000", "\"2000000\" is not between 0 and 1000000"},
        {"core.revision", "99999999999", "\"99999999999\" is not between 0 and 1000000"},
        {"app.doc_security", "10", std::nullopt},
        {"app.shared_doc", "yes", "\"yes\" is not true or false"},
        {"app.words", "1\n", "\"1\\n\" is not a whole number"},
        {"core.created", "2024-06-01T10:30:00Z", std::nullopt},
        {"core.modified", "", std::nullopt},  // empties the element
        {"core.created", "yesterday", "\"yesterday\" is not an RFC 3339 date-time"},
        {"core.modified", "2016-12-31T23:59:60+00:00",
         "\"2016-12-31T23:59:60+00:00\" names a leap second, which the file cannot hold"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fixed_value_problem(*find_fixed_field(c.key), c.text), c.problem) << c.key << " " << c.text;
    }
}

// Each type takes the values its readers hold, and says why it refuses any other.
TEST(ValueChecks, CustomTypes) {
    struct Case {
        const char* type;
        const char* text;
        std::optional<std::string> problem;
    };
    const std::string whole = " is not a whole number";
    const std::string number = " is not a number";
    const std::string cy_range = " is not between -922337203685477.5808 and 922337203685477.5807";
    const std::string guid = " is not a GUID in braces such as {00020906-0000-0000-C000-000000000046}";
    const std::string code = " is not a 32-bit code in hex such as 0x80004005";
    const Case cases[] = {
        {"lpwstr", "Qehepaco", std::nullopt},
        {"bstr", "", std::nullopt},
        {"lpstr", "12", std::nullopt},
        {"", "no value element", std::nullopt},
        {"i4", "Qehepaco", "\"Qehepaco\"" + whole},
        {"i4", "-2147483648", std::nullopt},
        {"i4", "2147483648", "\"2147483648\" is not between -2147483648 and 2147483647"},
        {"int", "12", std::nullopt},
        {"i1", "127", std::nullopt},
        {"i1", "300", "\"300\" is not between -128 and 127"},
        {"i8", "-9223372036854775808", std::nullopt},
        {"i8", "9223372036854775808",
         "\"9223372036854775808\" is not between -9223372036854775808 and 9223372036854775807"},
        {"ui1", "-0", std::nullopt},
        {"ui4", "-1", "\"-1\" is not between 0 and 4294967295"},
        {"ui8", "18446744073709551615", std::nullopt},
        {"ui8", "18446744073709551616", "\"18446744073709551616\" is not between 0 and 18446744073709551615"},
        {"i4", "", "\"\"" + whole},
        {"i4", "1.0", "\"1.0\"" + whole},
        {"bool", "1", std::nullopt},
        {"bool", "false", std::nullopt},
        {"bool", "True", "\"True\" is not true, false, 1 or 0"},
        {"r8", "-1.5e-3", std::nullopt},
        {"r8", ".5", std::nullopt},
        {"r8", "+1.7976931348623157e308", std::nullopt},
        {"r8", "1e400", "\"1e400\" is beyond the range of r8"},
        {"r8", "-0.001e312", "\"-0.001e312\" is beyond the range of r8"},
        {"r8", "1e-400", std::nullopt},  // rounds towards zero, as every reader does
        {"r8", "0e99999", std::nullopt},
        {"r8", "INF", "\"INF\"" + number},
        {"r8", "-INF", "\"-INF\"" + number},
        {"r8", "NaN", "\"NaN\"" + number},
        {"r8", "1e", "\"1e\"" + number},
        {"r4", "3.4028235e38", std::nullopt},
        {"r4", "3.5e38", "\"3.5e38\" is beyond the range of r4"},
        {"r4", "1e-50", std::nullopt},
        {"r4", "abc", "\"abc\"" + number},
        {"decimal", "12.50", std::nullopt},
        {"decimal", "-79228162514264337593543950335", std::nullopt},
        {"decimal", "79228162514264337593543950336",
         "\"79228162514264337593543950336\" is beyond the range of decimal"},
        {"decimal", "1e3", "\"1e3\"" + number},
        {"decimal", "NaN", "\"NaN\"" + number},
        {"decimal", ".", "\".\"" + number},
        {"cy", "12.3456", std::nullopt},
        {"cy", "-922337203685477.5808", std::nullopt},
        {"cy", "922337203685477.5807", std::nullopt},
        {"cy", "922337203685477.5808", "\"922337203685477.5808\"" + cy_range},
        {"cy", "1000000000000000", "\"1000000000000000\"" + cy_range},
        {"cy", "1.23456", "\"1.23456\" has more than four decimal places"},
        {"cy", "1e3", "\"1e3\"" + number},
        {"cy", "ten", "\"ten\"" + number},
        {"clsid", "{00020906-0000-0000-c000-000000000046}", std::nullopt},
        {"clsid", "00020906-0000-0000-C000-000000000046", "\"00020906-0000-0000-C000-000000000046\"" + guid},
        {"clsid", "{00020906-0000-0000-C000-00000000004G}",
         "\"{00020906-0000-0000-C000-00000000004G}\"" + guid},
        {"clsid", "Qehepaco", "\"Qehepaco\"" + guid},
        {"error", "0x80004005", std::nullopt},
        {"error", "0x8000400", "\"0x8000400\"" + code},
        {"error", "0x800040050", "\"0x800040050\"" + code},
        {"error", "80004005", "\"80004005\"" + code},
        {"error", "0x8000400Z", "\"0x8000400Z\"" + code},
        {"filetime", "2024-05-01T10:00:00Z", std::nullopt},
        {"date", "2024-05-01T10:00:00.25+08:00", std::nullopt},
        {"filetime", "2024-05-01", "\"2024-05-01\" is not an RFC 3339 date-time"},
        {"date", "2024-02-30T10:00:00Z", "\"2024-02-30T10:00:00Z\" is not an RFC 3339 date-time"},
        {"filetime", "2016-12-31T23:59:60Z",
         "\"2016-12-31T23:59:60Z\" names a leap second, which the file cannot hold"},
        // A form the reader takes is rewritten before it is checked (custom_stored_text).
        {"filetime", "2024-05-01 10:00:00z",
         "\"2024-05-01 10:00:00z\" is not in the stored form 2024-05-01T10:00:00Z"},
        {"blob", "AAAA", "values of type blob cannot be edited"},
        {"vstream", "", "values of type vstream cannot be edited"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(custom_value_problem(c.type, c.text), c.problem) << c.type << " " << c.text;
    }
}

// A value the check takes is saved in the form the type's schema allows: other programs that
// validate the part refuse "12.5" as a currency and a GUID with lower-case digits.
TEST(ValueChecks, CustomStoredForms) {
    const struct {
        const char* type;
        const char* typed;
        const char* stored;
    } cases[] = {
        {"cy", "12.5", "12.5000"},
        {"cy", "72", "72.0000"},
        {"cy", ".5", "0.5000"},
        {"cy", "+3.25", "3.2500"},
        {"cy", "-12.3456", "-12.3456"},
        {"cy", "922337203685477.5807", "922337203685477.5807"},
        {"cy", "1.23456", "1.23456"},  // refused by the check, so sent as typed
        {"cy", "ten", "ten"},
        {"clsid", "{00020906-0000-0000-c000-00000000004a}", "{00020906-0000-0000-C000-00000000004A}"},
        {"clsid", "{00020906-0000-0000-C000-000000000046}", "{00020906-0000-0000-C000-000000000046}"},
        {"clsid", "not-a-guid", "not-a-guid"},
        {"lpwstr", "12.5", "12.5"},
        {"r8", "12.5", "12.5"},
        {"error", "0x8000ffff", "0x8000ffff"},
    };
    const std::regex schema_currency(R"(-?[0-9]*\.[0-9]{4})");
    const std::regex schema_guid(R"(\{[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}\})");
    for (const auto& c : cases) {
        const std::string stored = custom_stored_text(c.type, c.typed);
        EXPECT_EQ(stored, c.stored) << c.type << " " << c.typed;
        if (custom_value_problem(c.type, c.typed)) {
            continue;
        }
        EXPECT_EQ(custom_value_problem(c.type, stored), std::nullopt) << c.type << " " << c.typed;
        if (std::string_view(c.type) == "cy") {
            EXPECT_TRUE(std::regex_match(stored, schema_currency)) << stored;
        } else if (std::string_view(c.type) == "clsid") {
            EXPECT_TRUE(std::regex_match(stored, schema_guid)) << stored;
        }
    }
}

}  // namespace
}  // namespace dovrelle
