// The property view's sections and rows: which rows a document shows, in which order, and how.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/load.hpp"
#include "gui/harness.hpp"
#include "gui/sections/editor_content.hpp"
#include "gui/sections/file_card.hpp"
#include "support/docx_builder.hpp"
#include "support/temp_dir.hpp"

namespace dovrelle::test {
namespace {

constexpr const char* k_core_header = "🏷 Core Properties";
constexpr const char* k_app_header = "⚙ Application Properties";
constexpr const char* k_custom_header = "🔧 Custom Properties";

// Row labels are the texts of size 13 in the secondary colour, in drawing order.
[[nodiscard]] std::vector<std::string> row_labels(const FrameRecord& record) {
    std::vector<std::string> labels;
    for (const auto& drawn : record.texts) {
        if (drawn.size == 13.0F && drawn.colour == palette::k_secondary_text) {
            labels.push_back(drawn.text);
        }
    }
    return labels;
}

class SectionsRows : public ::testing::Test {
protected:
    DocumentMetadata load(const DocxParts& parts) {
        const auto path = dir_ / "document.docx";
        docx_package(parts).write(path);
        auto loaded = load_document(path);
        EXPECT_TRUE(loaded.has_value());
        return loaded ? std::move(*loaded) : DocumentMetadata{};
    }

    // Draws only the sections of the document, as the scrolling column holds them.
    void show(DocumentMetadata document) {
        gui.app->document = std::move(document);
        gui.app->edit_buffers.clear();
        gui.draw_instead([this](Platform& platform) { render_editor_content(*gui.app, platform); });
        gui.frames(2);
    }

    TempDir dir_;
    GuiHarness gui;
};

TEST_F(SectionsRows, ALoadedPackageShowsExactlyItsPresentFieldsInOrder) {
    DocxParts parts;
    parts.core = core_xml(
        "<dc:title>Plan</dc:title><dc:creator>Ann</dc:creator><cp:revision>3</cp:revision>"
        "<dcterms:created xsi:type=\"dcterms:W3CDTF\">2024-01-02T03:04:05Z</dcterms:created>");
    parts.app = app_xml(
        "<Application>Writer</Application><Pages>4</Pages><TotalTime>12</TotalTime>"
        "<DocSecurity>2</DocSecurity><SharedDoc>false</SharedDoc>");
    parts.custom =
        custom_xml(custom_property(2, "beta", "lpwstr", "b") + custom_property(3, "Alpha", "i4", "7") +
                   custom_property(4, "alpha", "bool", "true"));
    show(load(parts));

    const std::vector<std::string> expected{"Title", "Creator",          "Revision", "Created", "Application",
                                            "Pages", "Total Time (min)", "Security", "Alpha",   "alpha",
                                            "beta"};
    EXPECT_EQ(row_labels(gui.record()), expected);
    for (const char* header : {k_core_header, k_app_header, k_custom_header}) {
        EXPECT_TRUE(gui.drew(header)) << header;
    }
    EXPECT_TRUE(gui.drew("DOCX"));
    EXPECT_TRUE(gui.drew("document.docx"));
    // Every editable row has its text edit; "Security" has none and shows its number read-only.
    for (const char* key : {"core.title", "core.created", "app.total_time", "custom.Alpha", "custom.alpha"}) {
        EXPECT_TRUE(gui.record().find_item(key)) << key;
    }
    EXPECT_FALSE(gui.record().find_item("app.doc_security"));
    EXPECT_FALSE(gui.app->edit_buffers.contains("app.doc_security"));
    EXPECT_FALSE(gui.app->edit_buffers.contains("app.shared_doc"));
    const auto security_value = gui.record().text_starting_with("2");
    ASSERT_TRUE(security_value);
    EXPECT_EQ(security_value->colour, palette::k_muted_text);
    // Only the created row is a date-time row.
    EXPECT_TRUE(gui.record().find_item("now"));
    EXPECT_FALSE(gui.record().find_item("now", 1));
}

TEST_F(SectionsRows, SectionsAppearOnlyForTheFieldsThatArePresent) {
    const struct {
        const char* name;
        DocxParts parts;
        std::vector<const char*> headers;
        std::vector<std::string> labels;
    } cases[] = {
        {"no property parts", DocxParts{}, {}, {}},
        {"security only",
         DocxParts{std::nullopt, app_xml("<DocSecurity>0</DocSecurity>"), std::nullopt},
         {k_app_header},
         {"Security"}},
        {"flags only",
         DocxParts{std::nullopt,
                   app_xml("<LinksUpToDate>true</LinksUpToDate><ScaleCrop>false</ScaleCrop><SharedDoc>true</"
                           "SharedDoc>"),
                   std::nullopt},
         {},
         {}},
        {"custom only",
         DocxParts{std::nullopt, std::nullopt, custom_xml(custom_property(2, "Zeta", "lpwstr", "z"))},
         {k_custom_header},
         {"Zeta"}},
    };
    for (const auto& c : cases) {
        show(load(c.parts));
        EXPECT_TRUE(gui.drew("DOCX")) << c.name;
        for (const char* header : {k_core_header, k_app_header, k_custom_header}) {
            const bool wanted =
                std::find(c.headers.begin(), c.headers.end(), std::string_view(header)) != c.headers.end();
            EXPECT_EQ(gui.drew(header), wanted) << c.name << ": " << header;
        }
        EXPECT_EQ(row_labels(gui.record()), c.labels) << c.name;
        EXPECT_EQ(gui.app->edit_buffers.size(), c.labels == std::vector<std::string>{"Zeta"} ? 1U : 0U)
            << c.name;
    }
}

TEST_F(SectionsRows, EditingMarksTheRowUntilTheLoadedTextIsBack) {
    DocxParts parts;
    parts.core = core_xml("<dc:title>Plan</dc:title>");
    parts.app = app_xml("<DocSecurity>1</DocSecurity>");
    show(load(parts));
    EXPECT_FALSE(gui.drew("●"));

    ASSERT_TRUE(gui.click("core.title"));
    gui.press_key(ImGuiKey_End);
    gui.type_text("s");
    gui.frame();
    EXPECT_EQ(gui.app->edit_buffers.at("core.title"), "Plans");
    EXPECT_EQ(gui.app->modified_fields, (FieldTextMap{{"core.title", "Plan"}}));
    const auto marker = gui.record().text_starting_with("●");
    ASSERT_TRUE(marker);
    EXPECT_EQ(marker->size, 10.0F);
    EXPECT_EQ(marker->colour, palette::k_orange);

    gui.press_key(ImGuiKey_Backspace);
    gui.frame();
    EXPECT_TRUE(gui.app->modified_fields.empty());
    EXPECT_FALSE(gui.drew("●"));
    // "Security" stayed a plain label and value throughout.
    EXPECT_FALSE(gui.record().find_item("app.doc_security"));
}

TEST_F(SectionsRows, TheMarkerExplainsItselfOnHover) {
    DocxParts parts;
    parts.core = core_xml("<dc:title>Plan</dc:title>");
    show(load(parts));
    gui.app->edit_buffers["core.title"] = "Other";
    gui.app->modified_fields["core.title"] = "Plan";
    gui.frame();
    ASSERT_TRUE(gui.drew("●"));
    EXPECT_FALSE(gui.drew("已修改"));
    const auto marker = gui.record().find_item("●");
    ASSERT_TRUE(marker);
    gui.move_mouse(ImVec2((marker->min.x + marker->max.x) * 0.5F, (marker->min.y + marker->max.y) * 0.5F));
    gui.frame();
    EXPECT_TRUE(gui.drew("已修改"));
}

TEST(SectionsFileCard, ShowsTheFinalNameOrTheWholePath) {
    const struct {
        const char* path;
        const char* shown;
    } cases[] = {
        {"/home/ann/reports/plan.docx", "plan.docx"},
        {"plan.docx", "plan.docx"},
        {"reports/2024/", "2024"},
        {"reports/./", "reports"},
        {"reports/..", "reports/.."},
        {"/", "/"},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(card_file_name(c.path), c.shown) << c.path;
    }
}

}  // namespace
}  // namespace dovrelle::test
