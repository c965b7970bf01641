// CSV export: cell escaping, the rows and their order, the file text, the proposed file name,
// the save dialog and the write, and a read-back by Python's own CSV reader.
#include "gui/file_ops/csv_export.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>

#include "gui/edits/field_values.hpp"
#include "gui/file_ops/csv_rows.hpp"
#include "gui/harness.hpp"
#include "support/docx_builder.hpp"
#include "support/temp_dir.hpp"
#include "support/zip_builder.hpp"

namespace dovrelle::test {
namespace {

TEST(CsvEscape, QuotesAndDefusesExactlyTheCellsThatNeedIt) {
    const struct {
        std::string_view in;
        std::string_view out;
    } cases[] = {
        {"", ""},
        {"plain", "plain"},
        {"A,B", "\"A,B\""},
        {"say \"hi\"", "\"say \"\"hi\"\"\""},
        {"\"", "\"\"\"\""},
        {"line1\nline2", "\"line1\nline2\""},
        // A bare carriage return is quoted as well: readers end a record at it.
        {"a\rb", "\"a\rb\""},
        {"-42", "-42"},
        {"标题 with spaces", "标题 with spaces"},
        // A cell a spreadsheet would run as a formula gets a leading apostrophe; plain numbers
        // stay numbers.
        {"=HYPERLINK(\"http://x.test\",\"open\")", "\"'=HYPERLINK(\"\"http://x.test\"\",\"\"open\"\")\""},
        {"=1+2", "'=1+2"},
        {"+A1", "'+A1"},
        {"-A1", "'-A1"},
        {"@SUM(A1:A9)", "'@SUM(A1:A9)"},
        {"\t=1", "'\t=1"},
        {"\r=1", "\"'\r=1\""},
        {"=a,b", "\"'=a,b\""},
        {"-", "'-"},
        {"+", "'+"},
        {"--5", "'--5"},
        {"-5", "-5"},
        {"+3.5", "+3.5"},
        {"-.5", "-.5"},
        {"+1.2.3", "'+1.2.3"},
        {"-5 ", "'-5 "},
        {"a=b", "a=b"},
        {" =1", " =1"},
        {"'quoted", "'quoted"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(escape_csv_field(c.in), c.out) << c.in;
    }
}

DocumentMetadata full_document() {
    DocumentMetadata doc;
    doc.file_path = "/tmp/x/report.docx";
    doc.core.title = "A,B";
    doc.core.creator = "张三";
    doc.core.revision = -3;
    doc.core.created = "2024-01-02T03:04:05Z";
    doc.app.application = "say \"hi\"";
    doc.app.pages = 12;
    doc.app.total_time = 0;
    doc.app.doc_security = 2;
    doc.app.links_up_to_date = false;
    doc.app.shared_doc = true;
    doc.custom["b,name"] = CustomProperty{std::int64_t{-9000000000}, "i8"};
    doc.custom["a"] = CustomProperty{std::string("two\nlines"), "lpwstr"};
    doc.custom["flag"] = CustomProperty{true, "bool"};
    return doc;
}

TEST(CsvRows, FollowTheFixedOrderWithCustomPropertiesLastByName) {
    const std::vector<CsvRow> expected{
        {"file_path", "/tmp/x/report.docx"},
        {"format", "docx"},
        {"core.title", "A,B"},
        {"core.creator", "张三"},
        {"core.revision", "-3"},
        {"core.created", "2024-01-02T03:04:05Z"},
        {"app.application", "say \"hi\""},
        {"app.pages", "12"},
        {"app.total_time", "0"},
        {"app.doc_security", "2"},
        {"app.links_up_to_date", "false"},
        {"app.shared_doc", "true"},
        {"custom.a", "two\nlines"},
        {"custom.b,name", "-9000000000"},
        {"custom.flag", "true"},
    };
    EXPECT_EQ(csv_rows(full_document()), expected);
}

TEST(CsvRows, EmptyDocumentGivesHeaderPathAndFormatOnly) {
    DocumentMetadata doc;
    doc.file_path = "a.docx";
    EXPECT_EQ(csv_file_text(csv_rows(doc)), "Key,Value\nfile_path,a.docx\nformat,docx\n");
}

TEST(CsvRows, FileTextEscapesKeysAndValuesAndEndsEveryLineWithOneLineFeed) {
    DocumentMetadata doc;
    doc.file_path = "p";
    doc.core.title = "A,B";
    doc.custom["x,y"] = CustomProperty{std::string("q\"r"), "lpwstr"};
    EXPECT_EQ(csv_file_text(csv_rows(doc)),
              "Key,Value\nfile_path,p\nformat,docx\ncore.title,\"A,B\"\n\"custom.x,y\",\"q\"\"r\"\n");
}

TEST(CsvDefaultName, TakesTheStemOrFallsBackToMetadata) {
    const struct {
        std::optional<std::filesystem::path> current;
        std::string_view expected;
    } cases[] = {
        {std::nullopt, "metadata.csv"},
        {std::filesystem::path("/d/report.docx"), "report.csv"},
        {std::filesystem::path("/d/report.final.docx"), "report.final.csv"},
        {std::filesystem::path("/d/.hidden"), ".hidden.csv"},
        {std::filesystem::path("/d/noext"), "noext.csv"},
        {std::filesystem::path("/d/"), "metadata.csv"},
        {std::filesystem::path("/d/bad\xff.docx"), "metadata.csv"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(csv_default_file_name(c.current), c.expected) << (c.current ? c.current->string() : "none");
    }
}

class CsvExport : public ::testing::Test {
protected:
    void run_export(const std::optional<DocumentMetadata>& doc,
                    const std::optional<std::filesystem::path>& current) {
        export_csv(doc, current, error_, status_, platform_);
    }

    TempDir dir_;
    FakePlatform platform_;
    std::optional<std::string> error_;
    std::string status_ = "before";
};

TEST_F(CsvExport, AsksThroughTheSaveDialogAndWritesTheFile) {
    const auto target = dir_ / "out.csv";
    write_file(target, "an older, much longer content that must disappear entirely\n");
    platform_.save_answers.push_back(target);
    error_ = "earlier banner";
    run_export(full_document(), std::filesystem::path("/x/report.final.docx"));

    ASSERT_EQ(platform_.dialog_calls.size(), 1U);
    const auto& call = platform_.dialog_calls.front();
    EXPECT_EQ(call.kind, "save");
    EXPECT_EQ(call.title, "保存 CSV");
    EXPECT_EQ(call.default_name, "report.final.csv");
    EXPECT_EQ(call.filter.name, "CSV Files");
    EXPECT_EQ(call.filter.extensions, std::vector<std::string>{"csv"});
    EXPECT_EQ(read_file(target), csv_file_text(csv_rows(full_document())));
    EXPECT_EQ(status_, "已导出: " + target.string());
    // A success leaves the banner as it was.
    EXPECT_EQ(error_, "earlier banner");
}

TEST_F(CsvExport, NoDocumentCancelAndWriteFailure) {
    run_export(std::nullopt, std::nullopt);
    EXPECT_EQ(error_, "没有可导出的元数据");
    EXPECT_TRUE(platform_.dialog_calls.empty());

    error_.reset();
    run_export(full_document(), std::nullopt);  // no scripted answer: the user cancels
    EXPECT_EQ(platform_.dialog_calls.back().default_name, "metadata.csv");
    EXPECT_FALSE(error_);
    EXPECT_EQ(status_, "before");

    platform_.save_answers.push_back(dir_.path());  // a folder cannot be written as a file
    run_export(full_document(), std::nullopt);
    ASSERT_TRUE(error_);
    EXPECT_EQ(*error_, "导出失败: Is a directory");
    EXPECT_EQ(status_, "before");

    platform_.save_answers.push_back(dir_ / "missing" / "out.csv");
    run_export(full_document(), std::nullopt);
    EXPECT_EQ(error_, "导出失败: No such file or directory");
}

TEST_F(CsvExport, ToolbarExportWritesTheDocumentAsLoadedNotThePendingEdits) {
    GuiHarness gui;
    DocxParts parts;
    parts.core = core_xml("<dc:title>Loaded title</dc:title>");
    const auto path = dir_ / "report.final.docx";
    docx_package(parts).write(path);
    gui.platform.open_answers.push_back(path);
    gui.app->open_file_requested = true;
    gui.frames(2);
    EditorApp& app = *gui.app;
    record_field_edit(app.edit_buffers, app.modified_fields, "core.title", "pending edit", "Loaded title");

    const auto target = dir_ / "exported.csv";
    gui.platform.save_answers.push_back(target);
    ASSERT_TRUE(gui.click("📤 导出CSV"));
    EXPECT_EQ(gui.platform.dialog_calls.back().default_name, "report.final.csv");
    const std::string written = read_file(target);
    EXPECT_NE(written.find("core.title,Loaded title\n"), std::string::npos) << written;
    EXPECT_EQ(written.find("pending edit"), std::string::npos);
    EXPECT_EQ(app.status_message, "已导出: " + target.string());
    EXPECT_EQ(app.modified_fields.size(), 1U);
}

// Each row as hex(key) space hex(value), as Python's csv module reads the file.
std::string python_read_back(const std::filesystem::path& csv) {
    const std::string command =
        "/usr/bin/python3 -c \"import csv,sys\n"
        "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
        "    for row in csv.reader(f):\n"
        "        print(' '.join(c.encode('utf-8').hex() for c in row))\" '" +
        csv.string() + "'";
    std::string out;
    std::FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return out;
    }
    char buffer[4096];
    std::size_t n = 0;
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) {
        out.append(buffer, n);
    }
    const int status = pclose(pipe);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        return "python failed";
    }
    return out;
}

std::string hex(std::string_view text) {
    static constexpr char k_digits[] = "0123456789abcdef";
    std::string out;
    for (unsigned char c : text) {
        out += k_digits[c >> 4];
        out += k_digits[c & 15];
    }
    return out;
}

TEST_F(CsvExport, PythonCsvReaderReadsBackTheSamePairs) {
    if (!std::filesystem::exists("/usr/bin/python3")) {
        GTEST_SKIP() << "no /usr/bin/python3";
    }
    DocumentMetadata doc = full_document();
    doc.core.last_modified_by = "cr\ronly";
    doc.app.company = "\"\",,\n\r\n";
    doc.custom[""] = CustomProperty{std::string(""), "lpwstr"};
    const auto target = dir_ / "round.csv";
    platform_.save_answers.push_back(target);
    run_export(doc, std::nullopt);
    ASSERT_FALSE(error_);

    std::string expected = hex("Key") + " " + hex("Value") + "\n";
    for (const auto& [key, value] : csv_rows(doc)) {
        expected += hex(key) + " " + hex(value) + "\n";
    }
    EXPECT_EQ(python_read_back(target), expected);
}

}  // namespace
}  // namespace dovrelle::test
