#include "core/value_checks.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>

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
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fixed_value_problem(*find_fixed_field(c.key), c.text), c.problem) << c.key << " " << c.text;
    }
}

TEST(ValueChecks, CustomTypes) {
    struct Case {
        const char* type;
        const char* text;
        bool fits;
    };
    const Case cases[] = {
        {"lpwstr", "Qehepaco", true},
        {"bstr", "", true},
        {"i4", "Qehepaco", false},
        {"i4", "-2147483648", true},
        {"i4", "2147483648", false},
        {"int", "12", true},
        {"i1", "127", true},
        {"i1", "-129", false},
        {"i2", "32768", false},
        {"i8", "-9223372036854775808", true},
        {"i8", "9223372036854775808", false},
        {"ui1", "256", false},
        {"ui1", "-0", true},
        {"ui4", "-1", false},
        {"ui8", "18446744073709551615", true},
        {"ui8", "18446744073709551616", false},
        {"uint", "4294967295", true},
        {"i4", "", false},
        {"i4", "1.0", false},
        {"bool", "1", true},
        {"bool", "false", true},
        {"bool", "True", false},
        {"r8", "-1.5e-3", true},
        {"r8", ".5", true},
        {"r8", "INF", true},
        {"r8", "1e", false},
        {"r4", "abc", false},
        {"decimal", "12.50", true},
        {"decimal", "1e3", false},
        {"decimal", ".", false},
        {"filetime", "2024-05-01T10:00:00Z", true},
        {"filetime", "2024-05-01", false},
        {"date", "2024-02-30T10:00:00Z", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(!custom_value_problem(c.type, c.text), c.fits) << c.type << " " << c.text;
    }
    EXPECT_EQ(custom_value_problem("i1", "300"), "\"300\" is not between -128 and 127");
    EXPECT_EQ(custom_value_problem("bool", "yes"), "\"yes\" is not true, false, 1 or 0");
    EXPECT_EQ(custom_value_problem("r8", "x"), "\"x\" is not a number");
    EXPECT_EQ(custom_value_problem("date", "x"), "\"x\" is not an RFC 3339 date-time");
}

}  // namespace
}  // namespace dovrelle
