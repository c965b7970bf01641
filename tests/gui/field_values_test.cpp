// Field keys, document values and the modified-field rule of the editor.
#include "gui/edits/field_values.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace dovrelle {
namespace {

DocumentMetadata sample_document() {
    DocumentMetadata doc;
    doc.core.title = "Report";
    doc.core.revision = -7;
    doc.core.created = "2024-01-02T03:04:05Z";
    doc.app.template_ = "Normal.dotm";
    doc.app.pages = 12;
    doc.app.doc_security = 0;
    doc.app.shared_doc = false;
    doc.custom.emplace("Flag", CustomProperty{CustomValue{true}, "bool"});
    doc.custom.emplace("Off", CustomProperty{CustomValue{false}, "bool"});
    doc.custom.emplace("Count", CustomProperty{CustomValue{std::int64_t{-42}}, "i8"});
    doc.custom.emplace("", CustomProperty{CustomValue{std::string("unnamed")}, "lpwstr"});
    return doc;
}

TEST(FieldValues, FillHoldsEveryPresentKeyedFieldAndNothingElse) {
    FieldTextMap buffers;
    fill_edit_buffers(sample_document(), buffers);
    const FieldTextMap expected{
        {"core.title", "Report"},        {"core.revision", "-7"}, {"core.created", "2024-01-02T03:04:05Z"},
        {"app.template", "Normal.dotm"}, {"app.pages", "12"},     {"custom.Flag", "true"},
        {"custom.Off", "false"},         {"custom.Count", "-42"}, {"custom.", "unnamed"},
    };
    EXPECT_EQ(buffers, expected);
}

TEST(FieldValues, CurrentValueAnswersOnlyForKeysOfTheTable) {
    const DocumentMetadata doc = sample_document();
    const struct {
        const char* key;
        std::optional<std::string> value;
    } cases[] = {
        {"core.title", "Report"},
        {"core.revision", "-7"},
        {"app.pages", "12"},
        {"custom.", "unnamed"},
        {"custom.Count", "-42"},
        {"core.creator", std::nullopt},
        {"app.doc_security", std::nullopt},
        {"app.shared_doc", std::nullopt},
        {"custom.Missing", std::nullopt},
        {"Core.title", std::nullopt},
        {"core.titles", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(current_field_value(doc, c.key), c.value) << c.key;
    }
}

TEST(FieldValues, AFieldIsModifiedExactlyWhileItDiffersFromTheDocument) {
    FieldTextMap buffers;
    FieldTextMap modified;
    const std::optional<std::string> loaded = "Report";
    record_field_edit(buffers, modified, "core.title", "Report ", loaded);  // one trailing blank
    EXPECT_EQ(modified.at("core.title"), "Report");
    EXPECT_EQ(buffers.at("core.title"), "Report ");
    record_field_edit(buffers, modified, "core.title", "Report", loaded);
    EXPECT_FALSE(modified.contains("core.title"));
    EXPECT_EQ(buffers.at("core.title"), "Report");

    // Without a document value the empty text is the loaded text.
    record_field_edit(buffers, modified, "core.creator", "Ann", std::nullopt);
    EXPECT_EQ(modified.at("core.creator"), "");
    record_field_edit(buffers, modified, "core.creator", "", std::nullopt);
    EXPECT_FALSE(modified.contains("core.creator"));
    EXPECT_EQ(buffers.at("core.creator"), "");
}

TEST(FieldValues, CollectPairsEveryBufferKeyWithItsDocumentValue) {
    const DocumentMetadata doc = sample_document();
    EXPECT_TRUE(collect_field_values({}, doc).empty());
    const FieldTextMap buffers{{"core.title", "x"}, {"core.creator", "y"}};
    auto values = collect_field_values(buffers, doc);
    ASSERT_EQ(values.size(), 2U);
    std::sort(values.begin(), values.end());
    EXPECT_EQ(values[0], (std::pair<std::string, std::optional<std::string>>{"core.creator", std::nullopt}));
    EXPECT_EQ(values[1], (std::pair<std::string, std::optional<std::string>>{"core.title", "Report"}));
}

}  // namespace
}  // namespace dovrelle
