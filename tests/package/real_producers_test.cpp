// Packages written by real producers (pandoc, python-docx) load with the values they wrote, and
// after a save python-docx, Python's own ZIP/XML readers and unzip read them back.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "core/load.hpp"
#include "core/save.hpp"
#include "package/external_tools.hpp"
#include "package/package_inspect.hpp"
#include "support/temp_dir.hpp"
#include "support/zip_builder.hpp"

namespace dovrelle {
namespace {

using test::CommandResult;
using test::have;
using test::python_with_docx;
using test::quoted;
using test::run;

// The property parts as Python's own ZIP and XML readers see them, one "part/name=value" line per
// element (custom properties by their name attribute), so the loader is checked against a reader
// that shares no code with it.
std::map<std::string, std::string> independent_read(const std::string& python,
                                                    const std::filesystem::path& file) {
    static constexpr const char* k_script =
        "import sys, zipfile, xml.etree.ElementTree as ET\n"
        "z = zipfile.ZipFile(sys.argv[1])\n"
        "names = set(z.namelist())\n"
        "for part in ('core', 'app'):\n"
        "    n = 'docProps/%s.xml' % part\n"
        "    if n in names:\n"
        "        for e in ET.fromstring(z.read(n)):\n"
        "            if len(e) == 0: print('%s/%s=%s' % (part, e.tag.split('}')[-1], (e.text or "
        "'').strip()))\n"
        "if 'docProps/custom.xml' in names:\n"
        "    for p in ET.fromstring(z.read('docProps/custom.xml')):\n"
        "        print('custom/%s=%s' % (p.get('name'), ''.join(p.itertext()).strip()))\n";
    const CommandResult read = test::run_python(python, file.parent_path(), k_script, quoted(file));
    EXPECT_EQ(read.status, 0) << read.output;
    return test::key_values(read.output, '=');
}

void skip_without(const std::string& tool) {
    if (!have(tool)) {
        GTEST_SKIP() << tool << " is not installed";
    }
}

// Each integer and text field the loader read agrees with the independent reader's app.xml.
void expect_app_matches(const AppProperties& app, const std::map<std::string, std::string>& read) {
    auto text = [&](const char* tag, const std::optional<std::string>& field) {
        const std::string key = std::string("app/") + tag;
        if (read.contains(key) && !read.at(key).empty()) {
            EXPECT_EQ(field, read.at(key)) << tag;
        } else {
            EXPECT_FALSE(field.has_value()) << tag;
        }
    };
    auto number = [&](const char* tag, const std::optional<std::int32_t>& field) {
        const std::string key = std::string("app/") + tag;
        ASSERT_TRUE(read.contains(key)) << tag;
        EXPECT_EQ(field, std::stoi(read.at(key))) << tag;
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
    if (!has_custom) {
        // Without a custom part the custom edit has nowhere to go: refused, the file unchanged.
        const std::string original = test::read_file(doc);
        auto refused = save_document(doc, update, SaveOptions{});
        ASSERT_FALSE(refused.has_value());
        EXPECT_EQ(
            refused.error().text(),
            "Cannot save custom property \"client\": the document has no docProps/custom.xml to hold it");
        EXPECT_EQ(test::read_file(doc), original);
        update.custom.clear();
    }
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
    const auto read = independent_read(python, doc);
    EXPECT_EQ(read.at("core/title"), "Saved Title");
    EXPECT_EQ(read.at("app/Company"), "Saved Co");
    if (has_custom) {
        EXPECT_EQ(read.at("custom/client"), "Initech");
    } else {
        EXPECT_FALSE(read.contains("custom/client"));
    }
}

TEST(RealProducers, PandocPackage) {
    skip_without("pandoc");
    skip_without("unzip");
    const std::string python = python_with_docx();
    if (python.empty()) {
        GTEST_SKIP() << "python-docx is not installed";
    }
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
    expect_app_matches(loaded->app, independent_read(python, doc));

    save_and_check(doc, python, true);
}

TEST(RealProducers, PythonDocxPackage) {
    const std::string python = python_with_docx();
    if (python.empty()) {
        GTEST_SKIP() << "python-docx is not installed";
    }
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
    expect_app_matches(loaded->app, independent_read(python, doc));
    EXPECT_EQ(loaded->app.scale_crop, false);
    EXPECT_EQ(loaded->app.shared_doc, false);

    // No custom part: the custom edit has no effect and no part is added.
    save_and_check(doc, python, false);
}

}  // namespace
}  // namespace dovrelle
