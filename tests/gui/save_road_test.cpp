// The save, clear and random-fill roads: the update built from the edits, and the whole road
// through real clicks on the toolbar and the dialogs, with packages on disk read back afterwards.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>

#include "core/load.hpp"
#include "core/value_checks.hpp"
#include "gui/edits/field_values.hpp"
#include "gui/harness.hpp"
#include "gui/roads/roads.hpp"
#include "parser_impl/package_parts.hpp"
#include "parser_impl/zip_archive.hpp"
#include "support/docx_builder.hpp"
#include "support/temp_dir.hpp"

namespace dovrelle::test {
namespace {

// The update for one edited key holding the given text.
MetadataUpdate update_for(const std::string& key, const std::string& text) {
    // Marking the key as modified with the placeholder "old" is what puts it in the update. The
    // empty document supplies no types or current values, so the text alone decides what is sent.
    return build_metadata_update(FieldTextMap{{key, "old"}}, FieldTextMap{{key, text}}, DocumentMetadata{})
        .update;
}

// A number is sent only in its strict form and within what the loader keeps (0 to 1000000 here).
TEST(BuildMetadataUpdate, IntegerTextsParseOnlyInTheirStrictFormAndRange) {
    // Each case pairs a revision text with the integer that must be sent for it, or with no value
    // when the text must be refused.
    const struct {
        std::string_view text;
        std::optional<std::int32_t> sent;
    } cases[] = {
        {"15", 15},
        {"+15", 15},
        {"-0", 0},
        {"007", 7},
        {"1000000", 1'000'000},
        {"1000001", {}},
        {"-1", {}},
        {"-2147483648", {}},
        {"2147483647", {}},
        {"2147483648", {}},
        {"-2147483649", {}},
        {"99999999999999999999", {}},
        {"", {}},
        {"+", {}},
        {" 5", {}},
        {"5 ", {}},
        {"12a", {}},
        {"1.0", {}},
        {"+-1", {}},
        {"٣", {}},
    };
    // The cases cover the accepted forms: a plus sign, "-0" sent as 0, leading zeros ("007" gives
    // 7), and the upper bound 1000000. They also cover refusals: 1000001, any negative, values at
    // or past the 32-bit limits, surrounding spaces, a bare sign, a decimal point, mixed signs and
    // a digit outside ASCII.
    for (const auto& c : cases) {
        const MetadataUpdate update = update_for("core.revision", std::string(c.text));
        // An accepted text must produce a core group whose revision is exactly the expected
        // integer.
        if (c.sent) {
            ASSERT_TRUE(update.core) << c.text;
            EXPECT_EQ(update.core->revision, c.sent) << c.text;
        } else {
            // Revision is the only edited key here. A refused text therefore leaves the core group
            // absent altogether, not present and empty.
            EXPECT_FALSE(update.core) << c.text;
        }
        // A core key never creates the app group, whether its text is accepted or refused.
        EXPECT_FALSE(update.app);
    }
}

TEST(BuildMetadataUpdate, KeysMapOntoTheirGroupsAndUnknownOrUnparsedKeysSetNothing) {
    // Each entry probes one mapping rule. Keys are case-sensitive ("core.Title", "app.shared_doc"
    // with "True") and must match a whole name ("core.title2"). An unknown prefix ("other.key") is
    // ignored. Numbers with spaces or out of range (" 4", "-1") are dropped. "custom." names a
    // custom property with an empty name.
    const FieldTextMap buffers{
        {"core.title", "word"},     {"core.revision", "3x"},     {"app.pages", " 4"},
        {"app.shared_doc", "True"}, {"app.scale_crop", "false"}, {"app.template", ""},
        {"custom.", "empty name"},  {"custom.Client", "x,y"},    {"core.Title", "case"},
        {"core.title2", "longer"},  {"other.key", "z"},          {"app.doc_security", "-1"},
    };
    // Every buffer key is marked modified, so only the mapping rules decide which keys reach the
    // update.
    FieldTextMap modified;
    for (const auto& entry : buffers) {
        modified[entry.first] = "before";
    }
    // A modified key with no edit buffer has no text to send, and must add nothing to the update.
    modified["app.company"] = "no buffer";
    // Of the twelve buffers, five are sent: title, scale_crop, template, and the custom properties
    // "" and "Client". This gives the expected field_count of 5.
    const PlannedUpdate planned = build_metadata_update(modified, buffers, DocumentMetadata{});
    const MetadataUpdate& update = planned.update;

    CoreProperties core;
    core.title = "word";
    EXPECT_EQ(update.core, core);
    AppProperties app;
    app.scale_crop = false;
    // An empty text for a string field is still sent, as an explicit empty value, unlike an empty
    // number.
    app.template_ = "";
    EXPECT_EQ(update.app, app);
    EXPECT_EQ(planned.field_count, 5U);
    ASSERT_EQ(update.custom.size(), 2U);
    EXPECT_EQ(update.custom.at("").value, "empty name");
    EXPECT_EQ(update.custom.at("Client").value, "x,y");
    // A new custom property that the document does not hold gets no vt type in the update.
    EXPECT_FALSE(update.custom.at("Client").vt_type);
}

// When the only edit is a number that fails to parse, no group is sent at all, not even an empty
// one.
TEST(BuildMetadataUpdate, OnlyUnparsedNumbersLeaveBothGroupsAbsent) {
    const MetadataUpdate update = update_for("app.pages", " 4");
    EXPECT_FALSE(update.core);
    EXPECT_FALSE(update.app);
    EXPECT_TRUE(update.custom.empty());
}

// Each test gets a fresh temporary folder and a harness running the real GUI. Files are written to
// the folder, opened through the platform's open dialog, and edited and saved by clicks.
class SaveRoad : public ::testing::Test {
protected:
    // The custom part is added only when custom XML is given. The parent folders are created
    // because some tests write into subfolders such as "refused" or "docs".
    std::filesystem::path write_docx(const std::filesystem::path& path, std::string_view core,
                                     std::string_view app, std::string_view custom = {}) {
        DocxParts parts;
        parts.core = core_xml(core);
        parts.app = app_xml(app);
        if (!custom.empty()) {
            parts.custom = custom_xml(custom);
        }
        std::filesystem::create_directories(path.parent_path());
        docx_package(parts).write(path);
        return path;
    }

    // The path is queued as the answer to the open dialog, and the open request is then raised.
    // Two frames let the request run and the file load.
    void open(const std::filesystem::path& path) {
        gui_.platform.open_answers.push_back(path);
        gui_.app->open_file_requested = true;
        gui_.frames(2);
        // The edits of an earlier case are left behind through the unsaved-changes dialog.
        if (gui_.app->show_unsaved_warning) {
            ASSERT_TRUE(gui_.click("确认离开"));
            gui_.frame();
        }
        // A successful open leaves the path recorded, no edit pending, and one edit buffer per
        // loaded field.
        ASSERT_EQ(gui_.app->current_file, path);
        ASSERT_TRUE(gui_.app->modified_fields.empty());
        ASSERT_FALSE(gui_.app->edit_buffers.empty());
    }

    // The edit goes through record_field_edit. The document's current value serves as the baseline
    // that the modified entry records. One frame then redraws the view with the new text.
    void edit(const std::string& key, const std::string& text) {
        EditorApp& app = *gui_.app;
        record_field_edit(app.edit_buffers, app.modified_fields, key, text,
                          current_field_value(*app.document, key));
        gui_.frame();
    }

    // The whole temporary tree is scanned recursively, so backups written beside files in
    // subfolders are found too. A backup is recognised only by "_backup_" in its file name.
    [[nodiscard]] std::vector<std::filesystem::path> backups() const {
        std::vector<std::filesystem::path> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(dir_.path())) {
            if (entry.path().filename().string().find("_backup_") != std::string::npos) {
                found.push_back(entry.path());
            }
        }
        return found;
    }

    // The toolbar button only opens the confirmation. Two frames let that dialog be drawn before
    // its confirm button can be clicked. No frame follows the click, so callers see the state the
    // click's own frame left.
    void save_through_dialog() {
        ASSERT_TRUE(gui_.click("💾 保存到文件"));
        ASSERT_TRUE(gui_.app->show_confirm_save);
        gui_.frames(2);
        ASSERT_TRUE(gui_.click("确认修改"));
    }

    // dir_ is declared before gui_, so the GUI is torn down first, and the folder is removed only
    // after that.
    TempDir dir_;
    GuiHarness gui_;
};

TEST_F(SaveRoad, ConfirmedSaveWritesTheEditsKeepsABackupAndReportsInTheSameFrame) {
    // Creator and page count are left unedited, so the read-back can show that a save keeps the
    // fields it does not touch.
    const auto path = write_docx(dir_ / "a.docx", "<dc:title>Old</dc:title><dc:creator>Ann</dc:creator>",
                                 "<Company>Co</Company><Pages>3</Pages>");
    open(path);
    edit("core.title", "新标题");
    edit("app.company", "Acme, Inc.");
    save_through_dialog();

    // The frame of the click ran the road and already drew the completion dialog.
    EXPECT_TRUE(gui_.drew("2 fields updated in:"));
    // The completion dialog names the saved file. The count of 2 matches the two edited fields.
    EXPECT_TRUE(gui_.drew("a.docx"));
    EXPECT_TRUE(gui_.app->show_save_complete);
    EXPECT_FALSE(gui_.app->show_confirm_save);
    EXPECT_EQ(gui_.app->saved_field_count, 2U);
    EXPECT_TRUE(gui_.app->modified_fields.empty());
    // After the save the status line reads "Loaded: " and the path. The in-memory document already
    // carries the new title (checked below).
    EXPECT_EQ(gui_.app->status_message, "Loaded: " + path.string());
    EXPECT_FALSE(gui_.app->error_message);

    // The file is read back from disk through the loader, not from the app's state.
    const Result<DocumentMetadata> saved = load_document(path);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->core.title, "新标题");
    EXPECT_EQ(saved->core.creator, "Ann");
    EXPECT_EQ(saved->app.company, "Acme, Inc.");
    EXPECT_EQ(saved->app.pages, 3);
    EXPECT_EQ(gui_.app->document->core.title, "新标题");
    // Exactly one backup is made, and it holds the content from before the save.
    ASSERT_EQ(backups().size(), 1U);
    const Result<DocumentMetadata> backup = load_document(backups().front());
    ASSERT_TRUE(backup);
    EXPECT_EQ(backup->core.title, "Old");

    // The completion dialog needs frames to be drawn before its OK button can be clicked. The
    // click closes it.
    gui_.frames(2);
    ASSERT_TRUE(gui_.click("OK"));
    EXPECT_FALSE(gui_.app->show_save_complete);
}

TEST_F(SaveRoad, FailedSaveShowsTheBannerAndKeepsEveryEdit) {
    const auto folder = dir_ / "docs";
    const auto path = write_docx(folder / "a.docx", "<dc:title>Old</dc:title>", "<Pages>3</Pages>");
    open(path);
    edit("core.title", "New");
    edit("app.pages", "4");
    // The document's folder is replaced by a plain file: nothing can be written there now.
    std::filesystem::remove_all(folder);
    write_file(folder, "not a folder");
    save_through_dialog();

    ASSERT_TRUE(gui_.app->error_message);
    EXPECT_TRUE(gui_.app->error_message->starts_with("Failed to save changes: ")) << *gui_.app->error_message;
    // A failed save drops nothing: both modified entries and both typed texts remain, and the same
    // file stays current.
    EXPECT_EQ(gui_.app->modified_fields.size(), 2U);
    EXPECT_EQ(gui_.app->edit_buffers.at("core.title"), "New");
    EXPECT_EQ(gui_.app->edit_buffers.at("app.pages"), "4");
    EXPECT_FALSE(gui_.app->show_save_complete);
    EXPECT_FALSE(gui_.record().text_starting_with("Metadata successfully"));
    EXPECT_EQ(gui_.app->current_file, path);
    // No backup exists either, so a failed save leaves no stray file in the folder.
    EXPECT_TRUE(backups().empty());
}

TEST_F(SaveRoad, FileReplacedSinceTheLoadIsNeverWritten) {
    const auto path = write_docx(dir_ / "a.docx", "<dc:title>Old</dc:title>", "<Pages>3</Pages>");
    open(path);
    edit("core.title", "New");
    // Another program puts its own file at the path after the window loaded it.
    const auto theirs = write_docx(dir_ / "theirs.docx", "<dc:title>Theirs</dc:title>", "<Pages>9</Pages>");
    // Their bytes are read before the rename, so the check below can prove that the file at the
    // path was never rewritten.
    const std::string their_bytes = read_file(theirs);
    std::filesystem::rename(theirs, path);
    save_through_dialog();

    ASSERT_TRUE(gui_.app->error_message);
    // The refusal names the replacement, behind the usual save-failure prefix.
    EXPECT_EQ(*gui_.app->error_message,
              "Failed to save changes: IO error: the document was replaced since it was loaded");
    EXPECT_EQ(read_file(path), their_bytes);
    EXPECT_EQ(gui_.app->edit_buffers.at("core.title"), "New");
    EXPECT_TRUE(backups().empty());
}

TEST_F(SaveRoad, ClearAllThenSaveEmptiesTheTitleAndKeepsTheNumbers) {
    // One text field and two number fields, so clearing and saving can show how empty texts and
    // empty numbers differ.
    const auto path =
        write_docx(dir_ / "c.docx", "<dc:title>T</dc:title><cp:revision>5</cp:revision>", "<Pages>9</Pages>");
    open(path);
    // The toolbar button opens the clear dialog. Two frames draw it, and its button then clears
    // every editable value.
    ASSERT_TRUE(gui_.click("🗑 清空所有"));
    gui_.frames(2);
    ASSERT_TRUE(gui_.click("🗑 清除所有数据"));
    EXPECT_EQ(gui_.app->status_message, "All editable values cleared");
    // Each cleared field records its original text as the baseline, here the three fields the
    // document held.
    EXPECT_EQ(gui_.app->modified_fields,
              (FieldTextMap{{"core.title", "T"}, {"core.revision", "5"}, {"app.pages", "9"}}));
    gui_.frame();
    // No refill: the cleared texts stay.
    for (const auto& entry : gui_.app->edit_buffers) {
        EXPECT_EQ(entry.second, "") << entry.first;
    }
    // Nothing has reached the file yet.
    EXPECT_EQ(load_document(path)->core.title, "T");

    save_through_dialog();
    // Only the title was written: an emptied number is no value and is left out.
    EXPECT_TRUE(gui_.drew("1 fields updated in:"));
    const Result<DocumentMetadata> saved = load_document(path);
    ASSERT_TRUE(saved);
    // After the save, the title is either absent or empty.
    EXPECT_FALSE(saved->core.title.value_or("").size());
    EXPECT_EQ(saved->core.revision, 5);
    EXPECT_EQ(saved->app.pages, 9);
}

// Custom properties of a few types beside a text one, for the refusals and the typed fill.
constexpr std::string_view k_typed_custom =
    R"(<property fmtid="{D5CDD505-2E9C-101B-9397-08002B2CF9AE}" pid="2" name="Client"><vt:lpwstr>ACME</vt:lpwstr></property>)"
    R"(<property fmtid="{D5CDD505-2E9C-101B-9397-08002B2CF9AE}" pid="3" name="Count"><vt:i4>7</vt:i4></property>)"
    R"(<property fmtid="{D5CDD505-2E9C-101B-9397-08002B2CF9AE}" pid="4" name="Due"><vt:filetime>2024-05-01T10:00:00Z</vt:filetime></property>)"
    R"(<property fmtid="{D5CDD505-2E9C-101B-9397-08002B2CF9AE}" pid="5" name="Flag"><vt:bool>true</vt:bool></property>)"
    R"(<property fmtid="{D5CDD505-2E9C-101B-9397-08002B2CF9AE}" pid="6" name="Ratio"><vt:r8>0.5</vt:r8></property>)";

// The typed kinds with a form of their own, and one whose values cannot be edited.
constexpr std::string_view k_formed_custom =
    R"(<property fmtid="{D5CDD505-2E9C-101B-9397-08002B2CF9AE}" pid="7" name="Price"><vt:cy>9.5</vt:cy></property>)"
    R"(<property fmtid="{D5CDD505-2E9C-101B-9397-08002B2CF9AE}" pid="8" name="Class"><vt:clsid>{00020906-0000-0000-C000-000000000046}</vt:clsid></property>)"
    R"(<property fmtid="{D5CDD505-2E9C-101B-9397-08002B2CF9AE}" pid="9" name="Status"><vt:error>0x80004005</vt:error></property>)"
    R"(<property fmtid="{D5CDD505-2E9C-101B-9397-08002B2CF9AE}" pid="10" name="Data"><vt:blob>AAAA</vt:blob></property>)";

// A save with a text its field cannot take does not start: the banner says which and why, the
// file and its folder stay as they were, and every edit stays.
TEST_F(SaveRoad, TextsAFieldCannotTakeRefuseTheSaveAndKeepEveryEdit) {
    // Each case lists edits and the banner text expected after the "Failed to save changes: "
    // prefix. Pages are limited to 0 to 100000, and revision to 0 to 1000000.
    const struct {
        std::vector<std::pair<std::string, std::string>> edits;
        std::string banner;
    } cases[] = {
        {{{"app.pages", "2a"}}, R"(Pages: "2a" is not a whole number)"},
        {{{"app.pages", "-1"}}, R"(Pages: "-1" is not between 0 and 100000)"},
        {{{"core.revision", "2000000"}}, R"(Revision: "2000000" is not between 0 and 1000000)"},
        {{{"custom.Count", "Qehepaco"}}, R"(Count: "Qehepaco" is not a whole number)"},
        {{{"custom.Flag", "yes"}}, R"(Flag: "yes" is not true, false, 1 or 0)"},
        {{{"custom.Due", "yesterday"}}, R"(Due: "yesterday" is not an RFC 3339 date-time)"},
        {{{"custom.Ratio", "half"}}, R"(Ratio: "half" is not a number)"},
        {{{"core.created", "yesterday"}}, R"(Created: "yesterday" is not an RFC 3339 date-time)"},
        {{{"core.modified", "2016-12-31 23:59:60Z"}},
         R"(Modified: "2016-12-31 23:59:60Z" names a leap second, which the file cannot hold)"},
        {{{"custom.Due", "2016-12-31t23:59:60z"}},
         R"(Due: "2016-12-31t23:59:60z" names a leap second, which the file cannot hold)"},
        {{{"custom.Ratio", "1e400"}}, R"(Ratio: "1e400" is beyond the range of r8)"},
        {{{"custom.Ratio", "NaN"}}, R"(Ratio: "NaN" is not a number)"},
        {{{"custom.Price", "1.23456"}}, R"(Price: "1.23456" has more than four decimal places)"},
        {{{"custom.Class", "Qehepaco"}},
         R"(Class: "Qehepaco" is not a GUID in braces such as {00020906-0000-0000-C000-000000000046})"},
        {{{"custom.Status", "word"}}, R"(Status: "word" is not a 32-bit code in hex such as 0x80004005)"},
        {{{"custom.Data", "BBBB"}}, R"(Data: values of type blob cannot be edited)"},
        // Named in the order of the rows, whatever the order of the edits; good fields are no reason.
        {{{"custom.Count", "x"}, {"core.title", "fine"}, {"app.pages", "2a"}, {"core.revision", "+"}},
         R"(Revision: "+" is not a whole number; Pages: "2a" is not a whole number; Count: "x" is not a whole number)"},
    };
    // Each case writes a fresh package under "refused" and removes it at the end. Every case
    // therefore starts from the same bytes, and backups() sees nothing left by an earlier case.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.banner);
        const auto path =
            write_docx(dir_ / "refused" / "a.docx", "<dc:title>T</dc:title><cp:revision>5</cp:revision>",
                       "<Pages>2</Pages>", std::string(k_typed_custom).append(k_formed_custom));
        const std::string bytes_before = read_file(path);
        // The previous case's edits are still pending, so open() passes through the
        // unsaved-changes dialog here.
        open(path);
        for (const auto& [key, text] : c.edits) {
            edit(key, text);
        }
        // The buffers and modified entries are copied before the save, to prove that the refusal
        // leaves both exactly as they were.
        const FieldTextMap buffers = gui_.app->edit_buffers;
        const FieldTextMap modified = gui_.app->modified_fields;
        save_through_dialog();

        // The error is set in the frame of the confirm click. The banner is drawn in the frame
        // that follows.
        EXPECT_EQ(gui_.app->error_message, "Failed to save changes: " + c.banner);
        EXPECT_FALSE(gui_.app->show_save_complete);
        EXPECT_EQ(gui_.app->edit_buffers, buffers);
        EXPECT_EQ(gui_.app->modified_fields, modified);
        gui_.frame();
        EXPECT_TRUE(gui_.drew("Failed to save changes: " + c.banner));
        EXPECT_FALSE(gui_.record().text_starting_with("Metadata successfully"));
        // Not a byte of the file changed, and no backup was made, so the refusal happened before
        // any write began.
        EXPECT_EQ(read_file(path), bytes_before);
        EXPECT_TRUE(backups().empty());
        std::filesystem::remove_all(dir_ / "refused");
    }
}

// A date typed in a form the reader takes is written in the standard form, in core and custom alike.
TEST_F(SaveRoad, DatesAreWrittenInTheirStandardForm) {
    // The core part holds a created date, and the custom part holds the typed properties, among
    // them the filetime Due.
    const auto path =
        write_docx(dir_ / "d.docx",
                   R"(<dcterms:created xsi:type="dcterms:W3CDTF">2020-01-01T00:00:00Z</dcterms:created>)",
                   "<Pages>2</Pages>", k_typed_custom);
    open(path);
    // A space separator and a lowercase z are accepted on input.
    edit("core.created", "2024-06-01 10:30:00z");
    // One-digit month, day, hour and offset hour are accepted too. They must come out zero-padded.
    edit("custom.Due", "2024-5-2T8:00:00+8:00");
    save_through_dialog();
    ASSERT_FALSE(gui_.app->error_message) << *gui_.app->error_message;
    EXPECT_TRUE(gui_.drew("2 fields updated in:"));

    // The raw XML is read from the archive, not through the loader, so the exact written text of
    // each date can be checked.
    const auto archive = ZipArchive::open(path);
    ASSERT_TRUE(archive);
    const auto core = read_optional_part(*archive, "docProps/core.xml");
    const auto custom = read_optional_part(*archive, "docProps/custom.xml");
    // Each read must succeed and must find the part, which is why both the outer result and the
    // inner value are tested.
    ASSERT_TRUE(core && *core && custom && *custom);
    // The core date gains the T separator and an uppercase Z. The custom date keeps its offset,
    // padded to +08:00.
    EXPECT_NE((*core)->find(">2024-06-01T10:30:00Z</dcterms:created>"), std::string::npos) << **core;
    EXPECT_NE((*custom)->find("<vt:filetime>2024-05-02T08:00:00+08:00</vt:filetime>"), std::string::npos)
        << **custom;
}

// The completion dialog counts the fields whose new value is in the file: an emptied number or
// typed property is left out of the save, and out of the count.
TEST_F(SaveRoad, ClearedTypedPropertiesAreLeftOutAndNotCounted) {
    const auto path =
        write_docx(dir_ / "t.docx", "<dc:title>T</dc:title>", "<Pages>2</Pages>", k_typed_custom);
    open(path);
    const DocumentMetadata before = *gui_.app->document;
    ASSERT_TRUE(gui_.click("🗑 清空所有"));
    gui_.frames(2);
    ASSERT_TRUE(gui_.click("🗑 清除所有数据"));
    // Seven fields were cleared: title, pages, and the five custom properties.
    EXPECT_EQ(gui_.app->modified_fields.size(), 7U);
    save_through_dialog();
    ASSERT_FALSE(gui_.app->error_message) << *gui_.app->error_message;
    // Only the two text fields, title and Client, count as written. Pages and the four typed
    // properties were left out.
    EXPECT_TRUE(gui_.drew("2 fields updated in:"));

    const Result<DocumentMetadata> saved = load_document(path);
    ASSERT_TRUE(saved);
    // The emptied texts were written; the loader keeps no blank value.
    EXPECT_FALSE(saved->core.title);
    EXPECT_FALSE(saved->custom.contains("Client"));
    EXPECT_EQ(saved->app.pages, 2);
    // Every typed property keeps the value it had before the clear.
    for (const char* name : {"Count", "Due", "Flag", "Ratio"}) {
        EXPECT_EQ(saved->custom.at(name), before.custom.at(name)) << name;
    }
}

// Smart fill gives a typed property a value of its type; the save writes them all, and counts them.
TEST_F(SaveRoad, SmartFillGivesTypedPropertiesValuesOfTheirTypeThatTheSaveWrites) {
    const auto path =
        write_docx(dir_ / "f.docx", "<dc:title>T</dc:title>", "<Pages>2</Pages>", k_typed_custom);
    open(path);
    // The toolbar button opens the fill dialog. Two frames draw it, and its button fills every
    // editable field.
    ASSERT_TRUE(gui_.click("🎲 智能填充"));
    gui_.frames(2);
    ASSERT_TRUE(gui_.click("🎲 生成随机数据"));
    const DocumentMetadata document = *gui_.app->document;
    // Each filled custom text must be one that custom_value_problem accepts for that property's vt
    // type.
    for (const auto& [name, property] : document.custom) {
        const std::string& filled = gui_.app->edit_buffers.at("custom." + name);
        EXPECT_EQ(custom_value_problem(property.vt_type, filled), std::nullopt) << name << " " << filled;
    }
    const std::string client = gui_.app->edit_buffers.at("custom.Client");
    // The text property receives eight letters, and the filetime a date ending in Z.
    EXPECT_EQ(client.size(), 8U);
    EXPECT_TRUE(
        std::ranges::all_of(client, [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }));
    EXPECT_TRUE(gui_.app->edit_buffers.at("custom.Due").ends_with("Z"));

    const FieldTextMap filled = gui_.app->edit_buffers;
    // The count is taken before saving. The completion dialog must report that same number, so
    // every filled field is written.
    const std::size_t changed = gui_.app->modified_fields.size();
    save_through_dialog();
    ASSERT_FALSE(gui_.app->error_message) << *gui_.app->error_message;
    EXPECT_TRUE(gui_.drew(std::to_string(changed) + " fields updated in:"));
    const Result<DocumentMetadata> saved = load_document(path);
    ASSERT_TRUE(saved);
    // The save keeps each custom property's vt type.
    for (const auto& [name, property] : saved->custom) {
        EXPECT_EQ(property.vt_type, document.custom.at(name).vt_type) << name;
    }
    // Each typed value read back must equal the filled text parsed for its type. Flag is true only
    // when "true" was filled.
    EXPECT_EQ(saved->custom.at("Count").value, CustomValue(std::stoll(filled.at("custom.Count"))));
    EXPECT_EQ(saved->custom.at("Flag").value, CustomValue(filled.at("custom.Flag") == "true"));
    EXPECT_EQ(custom_value_text(saved->custom.at("Due").value), filled.at("custom.Due"));
    EXPECT_EQ(custom_value_text(saved->custom.at("Ratio").value), filled.at("custom.Ratio"));
    EXPECT_EQ(custom_value_text(saved->custom.at("Client").value), client);
}

TEST_F(SaveRoad, ClearKeepsTheStateOfFieldsTheDocumentLeavesEmpty) {
    EditorApp& app = *gui_.app;
    // The document holds only a title, so custom.x has no document value to return to.
    app.document = DocumentMetadata{};
    app.document->core.title = "T";
    app.edit_buffers = {{"core.title", "edited"}, {"custom.x", "typed"}};
    // custom.x is already modified, with an empty baseline.
    app.modified_fields = {{"custom.x", ""}};
    // Clearing empties every buffer. It records the title's document text "T" as its baseline.
    clear_all_values(app);
    EXPECT_EQ(app.edit_buffers, (FieldTextMap{{"core.title", ""}, {"custom.x", ""}}));
    // custom.x has no document value: its earlier entry stays although the text is now empty.
    EXPECT_EQ(app.modified_fields, (FieldTextMap{{"core.title", "T"}, {"custom.x", ""}}));
}

TEST_F(SaveRoad, SmartFillThroughTheDialogRecordsTheNewValuesButWritesNothing) {
    const auto path = write_docx(dir_ / "r.docx", "<dc:title>T</dc:title><dc:creator>Ann</dc:creator>",
                                 "<Pages>9</Pages><Words>120</Words>");
    const std::string bytes_before = read_file(path);
    open(path);
    // An earlier edit of the page count is undone when the fill leaves it at the document's text.
    edit("app.pages", "10");
    edit("app.pages", "9");
    // The word count is marked modified by hand, with its own document text, so the fill must also
    // drop an entry whose text matches the document.
    gui_.app->modified_fields["app.words"] = "120";
    gui_.app->edit_buffers["app.words"] = "120";

    ASSERT_TRUE(gui_.click("🎲 智能填充"));
    gui_.frames(2);
    ASSERT_TRUE(gui_.click("🎲 生成随机数据"));

    const EditorApp& app = *gui_.app;
    EXPECT_EQ(app.status_message, "Random data generated for all editable fields");
    // The fill leaves both numbers at the document's texts, so neither stays in the modified
    // entries.
    EXPECT_EQ(app.edit_buffers.at("app.pages"), "9");
    EXPECT_EQ(app.edit_buffers.at("app.words"), "120");
    EXPECT_FALSE(app.modified_fields.contains("app.pages"));
    EXPECT_FALSE(app.modified_fields.contains("app.words"));
    // The title got a new text, and its baseline records the document's "T". The creator's
    // baseline records "Ann".
    EXPECT_NE(app.edit_buffers.at("core.title"), "T");
    EXPECT_EQ(app.modified_fields.at("core.title"), "T");
    EXPECT_EQ(app.modified_fields.at("core.creator"), "Ann");
    // The fill changes only the app's state. The file on disk is untouched, and the fill dialog
    // has closed.
    EXPECT_EQ(read_file(path), bytes_before);
    EXPECT_FALSE(gui_.app->show_random_fill);
}

TEST_F(SaveRoad, LeavingWithUnsavedChangesEntersComparisonAndKeepsTheEdits) {
    const auto path = write_docx(dir_ / "u.docx", "<dc:title>T</dc:title>", "<Pages>1</Pages>");
    open(path);
    edit("core.title", "changed");
    // With an edit pending, the comparison button raises the unsaved-changes dialog instead of
    // entering the comparison page.
    ASSERT_TRUE(gui_.click("🔍 双文件对比模式"));
    ASSERT_TRUE(gui_.app->show_unsaved_warning);
    // The comparison state is not entered until the leave is confirmed.
    EXPECT_FALSE(gui_.app->compare_state);
    gui_.frames(2);
    // The dialog shows the title's original text in quotes.
    EXPECT_TRUE(gui_.drew("\"T\""));
    // Confirming the leave enters the comparison page.
    ASSERT_TRUE(gui_.click("确认离开"));
    EXPECT_TRUE(gui_.app->compare_state);
    EXPECT_FALSE(gui_.app->show_unsaved_warning);
    // The pending edit survives the switch: both its baseline and its typed text remain.
    EXPECT_EQ(gui_.app->modified_fields, (FieldTextMap{{"core.title", "T"}}));
    EXPECT_EQ(gui_.app->edit_buffers.at("core.title"), "changed");
}

}  // namespace
}  // namespace dovrelle::test
