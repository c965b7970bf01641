// Packages written by real producers (pandoc, python-docx) load with the values they wrote, and
// after a save python-docx, exiftool and unzip read them back.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <map>
#include <memory>
#include <regex>
#include <string>

#include "core/load.hpp"
#include "core/save.hpp"
#include "package/package_inspect.hpp"
#include "support/temp_dir.hpp"
#include "support/zip_builder.hpp"

namespace dovrelle {
namespace {

struct CommandResult {
    int status = -1;
    std::string output;
};

// Runs a shell command whose only variable parts are test-made paths (quoted); stdout and stderr.
CommandResult run(const std::string& command) {
    CommandResult result;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) return result;
    std::array<char, 4096> chunk{};
    for (std::size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0;)
        result.output.append(chunk.data(), n);
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string quoted(const std::filesystem::path& path) { return "'" + path.string() + "'"; }

bool have(const std::string& tool) { return run("command -v " + tool + " >/dev/null").status == 0; }

// A Python that can import python-docx (the distribution's, when another one comes first).
std::string python_with_docx() {
    for (const char* python : {"python3", "/usr/bin/python3"}) {
        if (run(std::string(python) + " -c 'import docx'").status == 0) return python;
    }
    return {};
}

// exiftool's JSON for one file as key -> raw value text (strings without their quotes); empty
// when exiftool cannot look inside .docx packages (it needs Archive::Zip for that).
std::map<std::string, std::string> exif(const std::filesystem::path& file) {
    std::map<std::string, std::string> tags;
    const CommandResult r = run("exiftool -j -n " + quoted(file));
    if (r.status != 0 || r.output.find("Install Archive::Zip") != std::string::npos) return tags;
    static const std::regex line(R"re(^\s*"([^"]+)": (?:"((?:[^"\\]|\\.)*)"|([^,]*)),?\s*$)re");
    std::smatch m;
    std::size_t start = 0;
    while (start < r.output.size()) {
        std::size_t end = r.output.find('\n', start);
        if (end == std::string::npos) end = r.output.size();
        const std::string text = r.output.substr(start, end - start);
        if (std::regex_match(text, m, line)) tags[m[1]] = m[2].matched ? m[2].str() : m[3].str();
        start = end + 1;
    }
    return tags;
}

void skip_without(const std::string& tool) {
    if (!have(tool)) GTEST_SKIP() << tool << " is not installed";
}

// Each integer and text field the loader read agrees with what exiftool reads from app.xml.
void expect_app_matches_exiftool(const AppProperties& app, const std::map<std::string, std::string>& tags) {
    auto text = [&](const char* tag, const std::optional<std::string>& field) {
        if (tags.contains(tag)) {
            EXPECT_EQ(field, tags.at(tag)) << tag;
        } else {
            EXPECT_FALSE(field.has_value()) << tag;
        }
    };
    auto number = [&](const char* tag, const std::optional<std::int32_t>& field) {
        ASSERT_TRUE(tags.contains(tag)) << tag;
        EXPECT_EQ(field, std::stoi(tags.at(tag))) << tag;
    };
    text("Application", app.application);
    text("AppVersion", app.app_version);
    text("Template", app.template_);
    number("Pages", app.pages);
    number("Words", app.words);
    number("Characters", app.characters);
    number("CharactersWithSpaces", app.characters_with_spaces);
    number("Lines", app.lines);
    number("Paragraphs", app.paragraphs);
    number("DocSecurity", app.doc_security);
}

// After the save: the new values reach the other readers, the archive is sound, and every entry
// but the property parts decompresses to exactly what the source held.
void save_and_check(const std::filesystem::path& doc, const std::string& python, bool has_custom) {
    const auto before = test::entries_of(doc);
    MetadataUpdate update;
    update.core.emplace().title = "Saved Title";
    update.app.emplace().company = "Saved Co";
    update.custom["client"] = CustomPropertyUpdate{"Initech", std::nullopt};
    auto saved = save_document(doc, update, SaveOptions{});
    ASSERT_TRUE(saved.has_value()) << saved.error().text();

    const auto after = test::entries_of(doc);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i].name, before[i].name);
        if (!after[i].name.starts_with("docProps/")) {
            EXPECT_EQ(after[i].content, before[i].content) << after[i].name;
        }
    }

    const CommandResult tested = run("unzip -tq " + quoted(doc));
    EXPECT_EQ(tested.status, 0) << tested.output;
    EXPECT_NE(tested.output.find("No errors detected"), std::string::npos) << tested.output;

    if (!python.empty()) {
        const CommandResult title =
            run(python + " -c 'import sys, docx; print(docx.Document(sys.argv[1]).core_properties.title)' " +
                quoted(doc));
        EXPECT_EQ(title.status, 0) << title.output;
        EXPECT_EQ(title.output, "Saved Title\n");
    }
    const auto tags = exif(doc);
    if (tags.empty()) {
        ADD_FAILURE() << "exiftool cannot read .docx packages here (install libarchive-zip-perl)";
        return;
    }
    EXPECT_EQ(tags.at("Title"), "Saved Title");
    EXPECT_EQ(tags.at("Company"), "Saved Co");
    if (has_custom) {
        EXPECT_EQ(tags.at("Client"), "Initech");
    } else {
        EXPECT_FALSE(tags.contains("Client"));
    }
}

TEST(RealProducers, PandocPackage) {
    skip_without("pandoc");
    skip_without("exiftool");
    skip_without("unzip");
    test::TempDir dir;
    test::write_file(
        dir / "in.md",
        "---\ntitle: Pandoc Title\nauthor: Pan Author\nsubject: Subject Line\nclient: Globex\n---\n\n"
        "Some *body* text.\n");
    const auto doc = dir / "pandoc.docx";
    const CommandResult made = run("pandoc " + quoted(dir / "in.md") + " -o " + quoted(doc));
    ASSERT_EQ(made.status, 0) << made.output;

    auto loaded = load_document(doc);
    ASSERT_TRUE(loaded.has_value()) << loaded.error().text();
    EXPECT_EQ(loaded->core.title, "Pandoc Title");
    EXPECT_EQ(loaded->core.creator, "Pan Author");
    EXPECT_FALSE(loaded->core.last_modified_by.has_value());
    EXPECT_FALSE(loaded->core.revision.has_value());
    EXPECT_TRUE(loaded->core.created.has_value());
    EXPECT_TRUE(loaded->core.modified.has_value());
    ASSERT_EQ(loaded->custom.size(), 1U);
    EXPECT_EQ(custom_value_text(loaded->custom.at("client").value), "Globex");
    EXPECT_EQ(loaded->custom.at("client").vt_type, "lpwstr");
    EXPECT_TRUE(loaded->warnings.empty());
    const auto tags = exif(doc);
    ASSERT_FALSE(tags.empty()) << "exiftool cannot read .docx packages here (install libarchive-zip-perl)";
    expect_app_matches_exiftool(loaded->app, tags);

    save_and_check(doc, python_with_docx(), true);
}

TEST(RealProducers, PythonDocxPackage) {
    const std::string python = python_with_docx();
    if (python.empty()) GTEST_SKIP() << "python-docx is not installed";
    skip_without("exiftool");
    skip_without("unzip");
    test::TempDir dir;
    const auto doc = dir / "python.docx";
    const CommandResult made = run(python +
                                   " -c 'import sys, docx\n"
                                   "d = docx.Document()\n"
                                   "p = d.core_properties\n"
                                   "p.title = \"Py Title\"; p.author = \"Py Author\"; p.last_modified_by = "
                                   "\"Py Editor\"; p.revision = 4\n"
                                   "d.add_paragraph(\"hello\")\n"
                                   "d.save(sys.argv[1])' " +
                                   quoted(doc));
    ASSERT_EQ(made.status, 0) << made.output;

    auto loaded = load_document(doc);
    ASSERT_TRUE(loaded.has_value()) << loaded.error().text();
    EXPECT_EQ(loaded->core.title, "Py Title");
    EXPECT_EQ(loaded->core.creator, "Py Author");
    EXPECT_EQ(loaded->core.last_modified_by, "Py Editor");
    EXPECT_EQ(loaded->core.revision, 4);
    EXPECT_TRUE(loaded->core.created.has_value());
    EXPECT_FALSE(loaded->app.company.has_value());  // <Company/> holds nothing
    EXPECT_TRUE(loaded->custom.empty());
    EXPECT_TRUE(loaded->warnings.empty());
    const auto tags = exif(doc);
    ASSERT_FALSE(tags.empty()) << "exiftool cannot read .docx packages here (install libarchive-zip-perl)";
    expect_app_matches_exiftool(loaded->app, tags);
    EXPECT_EQ(loaded->app.scale_crop, false);
    EXPECT_EQ(loaded->app.shared_doc, false);

    // No custom part: the custom edit has no effect and no part is added.
    save_and_check(doc, python, false);
}

}  // namespace
}  // namespace dovrelle
