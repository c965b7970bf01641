// Smart fill: which keys get a value, which value source each key and custom name selects, and
// that shared (prebuilt) values are the same for every key that takes them.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "core/value_checks.hpp"
#include "gui/smart_fill/fill_random_values.hpp"
#include "random_generator/thread_rng.hpp"

namespace dovrelle::test {
namespace {

bool all_upper_hex(std::string_view s) {
    return s.find_first_not_of("0123456789ABCDEF") == std::string_view::npos;
}

TEST(SmartFill, CoreAndAppKeysFollowTheirRowsAndTheCountsKeepTheirTexts) {
    reseed_thread_rng_for_testing(11);
    FieldTextMap buffers{
        {"core.title", "T"},      {"core.creator", "c"},    {"core.last_modified_by", "l"},
        {"core.revision", "40"},  {"core.created", "x"},    {"core.modified", "y"},
        {"app.application", "a"}, {"app.app_version", "v"}, {"app.company", "co"},
        {"app.template", "tp"},   {"app.total_time", "1"},  {"app.pages", "3"},
        {"app.words", "4"},       {"app.characters", "5"},  {"app.characters_with_spaces", "6"},
        {"app.lines", "7"},       {"app.paragraphs", "8"},  {"app.doc_security", "0"},
        {"core.unknown", "keep"}, {"other", "keep too"},
    };
    const FieldTextMap before = buffers;
    fill_random_values(buffers, DocumentMetadata{});

    EXPECT_EQ(buffers.size(), before.size());
    for (std::string_view untouched :
         {"app.pages", "app.words", "app.characters", "app.characters_with_spaces", "app.lines",
          "app.paragraphs", "app.doc_security", "core.unknown", "other"}) {
        EXPECT_EQ(buffers.at(std::string(untouched)), before.at(std::string(untouched))) << untouched;
    }
    for (std::string_view changed :
         {"core.title", "core.creator", "core.last_modified_by", "core.created", "core.modified",
          "app.application", "app.app_version", "app.company", "app.template"}) {
        EXPECT_NE(buffers.at(std::string(changed)), before.at(std::string(changed))) << changed;
        EXPECT_FALSE(buffers.at(std::string(changed)).empty()) << changed;
    }
    const int revision = std::stoi(buffers.at("core.revision"));
    EXPECT_GE(revision, 1);
    EXPECT_LE(revision, 19);
    EXPECT_TRUE(buffers.at("app.application").starts_with("WPS Office_"));
    EXPECT_TRUE(buffers.at("core.created").ends_with("+00:00"));
}

TEST(SmartFill, TotalTimeIsDrawnAfreshInItsRangeOnEveryFill) {
    reseed_thread_rng_for_testing(5);
    std::set<std::string> seen;
    for (int i = 0; i < 40; ++i) {
        FieldTextMap buffers{{"app.total_time", "0"}};
        fill_random_values(buffers, DocumentMetadata{});
        const std::string& text = buffers.at("app.total_time");
        EXPECT_EQ(text, std::to_string(std::stoi(text)));  // decimal without leading zeros
        EXPECT_GE(std::stoi(text), 20);
        EXPECT_LE(std::stoi(text), 500);
        seen.insert(text);
    }
    EXPECT_GT(seen.size(), 10U);
}

// Names that share a prebuilt value get the same text; each rule's shape is checked once.
TEST(SmartFill, CustomNamesSelectTheirRuleInOrder) {
    reseed_thread_rng_for_testing(23);
    const std::map<std::string, std::string> group_of{
        {"ICV", "icv"},
        {"Product ICV", "icv"},
        {"Macro", "cro"},
        {"CROSS", "cro"},
        {"kso_build_number", "build"},
        {"TemplateDocerInfo", "docer"},
        {"CreatedOn", "create"},
        {"CREATE", "create"},
        {"LastAuthor", "save"},
        {"LastCreator", "save"},
        {"SaveTime", "save"},
        {"Creator", "author"},
        {"author", "author"},
        {"UserName", "user"},
        {"usr_id", "user"},
        // Full lower-casing: "İ" becomes "i̇", so this name does not contain "icv".
        {"İCV", "fresh"},
    };
    FieldTextMap buffers;
    for (const auto& [name, group] : group_of) {
        buffers["custom." + name] = "old";
    }
    buffers["custom.KSOProductBuildVer"] = "old";
    buffers["custom.ksoproductbuildver"] = "old";
    buffers["custom.KSOTemplateDocerSaveRecord"] = "old";
    buffers["custom.Department"] = "old";
    buffers["custom."] = "old";
    fill_random_values(buffers, DocumentMetadata{});

    std::map<std::string, std::set<std::string>> values_of_group;
    for (const auto& [name, group] : group_of) {
        values_of_group[group].insert(buffers.at("custom." + name));
    }
    for (const auto& [group, values] : values_of_group) {
        EXPECT_EQ(values.size(), 1U) << group;
    }
    const auto value = [&](const std::string& group) { return *values_of_group.at(group).begin(); };
    std::set<std::string> distinct;
    for (const auto& [group, values] : values_of_group) {
        distinct.insert(*values.begin());
    }
    EXPECT_EQ(distinct.size(), values_of_group.size());

    EXPECT_EQ(value("icv").size(), 35U);
    EXPECT_TRUE(value("icv").ends_with("_13"));
    EXPECT_TRUE(all_upper_hex(value("icv").substr(0, 32)));
    EXPECT_EQ(value("cro").size(), 43U);
    EXPECT_TRUE(value("build").starts_with("2052-"));
    EXPECT_EQ(value("docer").size(), 88U);
    EXPECT_TRUE(value("create").ends_with("Z"));
    EXPECT_TRUE(value("save").ends_with("Z"));
    EXPECT_TRUE(value("author").starts_with("Microsoft® Office Word "));
    EXPECT_EQ(value("user").size(), 21U);

    // Fresh draws: their own values, independent of the prebuilt ones and of each other.
    const std::string& build_fresh = buffers.at("custom.KSOProductBuildVer");
    EXPECT_TRUE(build_fresh.starts_with("2052-"));
    EXPECT_NE(build_fresh, value("build"));
    EXPECT_NE(build_fresh, buffers.at("custom.ksoproductbuildver"));
    const std::string& docer_fresh = buffers.at("custom.KSOTemplateDocerSaveRecord");
    EXPECT_EQ(docer_fresh.size(), 88U);
    EXPECT_NE(docer_fresh, value("docer"));
    for (const std::string name : {"custom.Department", "custom.", "custom.İCV"}) {
        const std::string& word = buffers.at(name);
        EXPECT_EQ(word.size(), 8U) << name;
        EXPECT_TRUE(std::isupper(static_cast<unsigned char>(word.front()))) << name;
    }
    EXPECT_NE(buffers.at("custom.Department"), buffers.at("custom."));
}

// A typed property gets a value of its type's form whatever its name says; one of a type whose
// values cannot be edited keeps its text.
TEST(SmartFill, TypedPropertiesGetValuesOfTheirFormAndUneditableOnesAreLeftAlone) {
    reseed_thread_rng_for_testing(31);
    const std::map<std::string, std::string> type_of{
        {"ICV", "r4"},       {"Created", "r8"},     {"Amount", "decimal"}, {"Price", "cy"},
        {"Author", "clsid"}, {"LastSave", "error"}, {"Due", "filetime"},   {"When", "date"},
        {"Count", "ui1"},    {"Flag", "bool"},      {"Data", "blob"},      {"Stream", "vstream"},
    };
    DocumentMetadata document;
    FieldTextMap buffers;
    for (const auto& [name, type] : type_of) {
        document.custom[name] = CustomProperty{std::string("old"), type};
        buffers["custom." + name] = "old";
    }
    for (int fill = 0; fill < 20; ++fill) {
        fill_random_values(buffers, document);
        for (const auto& [name, type] : type_of) {
            const std::string& filled = buffers.at("custom." + name);
            if (custom_type_kind(type) == CustomTypeKind::Unknown) {
                EXPECT_EQ(filled, "old") << name;
            } else {
                EXPECT_EQ(custom_value_problem(type, filled), std::nullopt) << name << " " << filled;
            }
        }
    }
}

TEST(SmartFill, EmptyBuffersStayEmpty) {
    FieldTextMap buffers;
    fill_random_values(buffers, DocumentMetadata{});
    EXPECT_TRUE(buffers.empty());
}

}  // namespace
}  // namespace dovrelle::test
