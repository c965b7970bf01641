// What a save with custom edits keeps and when it refuses, on custom parts written the ways other
// producers write them: the stored part is the old one with only the edit in it, and a reader that
// shares no code with Dovrelle (Python's zipfile and xml.etree, which matches names by namespace
// and expands the entities a DOCTYPE declares) reads the edit and every other property as before.
// A refused save leaves the file byte for byte as it was, with no backup.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/save.hpp"
#include "package/external_tools.hpp"
#include "package/package_inspect.hpp"
#include "support/docx_builder.hpp"
#include "support/temp_dir.hpp"

namespace dovrelle {
namespace {

// One line per custom property of each document: its name and the text of its last value element
// (or its own text without one), whatever the prefixes; a part that does not parse says so.
constexpr const char* k_reader_script = R"(import sys, zipfile, xml.etree.ElementTree as ET
CUSTOM = ('http://schemas.openxmlformats.org/officeDocument/2006/custom-properties',
          'http://purl.oclc.org/ooxml/officeDocument/customProperties')
VT = ('http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes',
      'http://purl.oclc.org/ooxml/officeDocument/docPropsVTypes')
def split(tag): return tag[1:].split('}') if tag.startswith('{') else ('', tag)
for doc, path in enumerate(sys.argv[1:]):
    try: root = ET.fromstring(zipfile.ZipFile(path).read('docProps/custom.xml'))
    except ET.ParseError as error:
        print('%d|unreadable\t%s' % (doc, error)); continue
    for p in root.iter():
        uri, local = split(p.tag)
        if uri not in CUSTOM or local != 'property': continue
        values = [v for v in p.iter() if split(v.tag)[0] in VT and len(v) == 0]
        text = values[-1].text if values else p.text
        print('%d|%s\t%r' % (doc, p.get('name'), text or ''))
)";

constexpr std::string_view k_ns = "http://schemas.openxmlformats.org/officeDocument/2006/custom-properties";
constexpr std::string_view k_vt = "http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes";

std::string root_declarations() {
    return " xmlns=\"" + std::string(k_ns) + "\" xmlns:vt=\"" + std::string(k_vt) + "\"";
}

std::string property(int pid, std::string_view name, std::string_view inside) {
    return "<property fmtid=\"{D5CDD505-2E9C-101B-9397-08002B2CF9AE}\" pid=\"" + std::to_string(pid) +
           "\" name=\"" + std::string(name) + "\">" + std::string(inside) + "</property>";
}

std::string lpwstr(std::string_view text) { return "<vt:lpwstr>" + std::string(text) + "</vt:lpwstr>"; }

// A property as the save adds it under a root that binds both namespaces as `prefix` and `vt`.
std::string added(int pid, std::string_view name, std::string_view value, std::string_view prefix = "",
                  std::string_view vt = "vt:") {
    const std::string element = std::string(prefix) + "property";
    return "<" + element + " fmtid=\"{D5CDD505-2E9C-101B-9397-08002B2CF9AE}\" pid=\"" + std::to_string(pid) +
           "\" name=\"" + std::string(name) + "\"><" + std::string(vt) + "lpwstr>" + std::string(value) +
           "</" + std::string(vt) + "lpwstr></" + element + ">";
}

struct Case {
    std::string what;
    std::string part;
    std::map<std::string, std::string> edits;
    // The stored part after the save, or the start of the refusal's text.
    std::string stored;
    std::string refused;
    // What the independent reader reads from the saved part.
    std::map<std::string, std::string> read;
};

std::vector<Case> cases() {
    const std::string strict =
        " xmlns=\"http://purl.oclc.org/ooxml/officeDocument/customProperties\" "
        "xmlns:vt=\"http://purl.oclc.org/ooxml/officeDocument/docPropsVTypes\"";
    const std::string declaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n";
    const std::string rich_root = "<Properties" + root_declarations() +
                                  " xmlns:mc=\"http://schemas.openxmlformats.org/markup-compatibility/2006\""
                                  " xmlns:w14=\"urn:w14\" mc:Ignorable=\"w14\" xml:lang=\"fr-FR\">";
    const std::string doctype = "<!DOCTYPE Properties [<!ENTITY co \"Acme\">]>\n";
    const std::string prefixed_root =
        "<op:Properties xmlns:op=\"" + std::string(k_ns) + "\" xmlns:v=\"" + std::string(k_vt) + "\">";
    const std::string prefixed_client =
        "<op:property fmtid=\"{D5CDD505-2E9C-101B-9397-08002B2CF9AE}\" pid=\"5\" name=\"Client\">"
        "<v:lpwstr>Globex</v:lpwstr></op:property>";
    return {
        {"a strict part keeps its namespaces and the new property takes them",
         declaration + "<Properties" + strict + ">" + property(2, "Client", lpwstr("Globex")) +
             "</Properties>",
         {{"Client", "Initech"}, {"Added", "new"}},
         declaration + "<Properties" + strict + ">" + property(2, "Client", lpwstr("Initech")) +
             added(3, "Added", "new") + "</Properties>",
         "",
         {{"Client", "'Initech'"}, {"Added", "'new'"}}},
        {"root declarations, comments, processing instructions and a wrapper stay",
         declaration + rich_root + "\r\n  <!-- kept -->\r\n  " + property(7, "Client", lpwstr("Globex")) +
             "<?app keep?><w:group xmlns:w=\"urn:w\"><w:note>n</w:note>" + property(9, "Inner", lpwstr("i")) +
             "</w:group>\r\n</Properties>",
         {{"Inner", "j"}},
         declaration + rich_root + "\r\n  <!-- kept -->\r\n  " + property(2, "Client", lpwstr("Globex")) +
             "<?app keep?><w:group xmlns:w=\"urn:w\"><w:note>n</w:note>" + property(3, "Inner", lpwstr("j")) +
             "</w:group>\r\n</Properties>",
         "",
         {{"Client", "'Globex'"}, {"Inner", "'j'"}}},
        {"a DOCTYPE and the entity it declares stay, so the part still reads",
         declaration + doctype + "<Properties" + root_declarations() + ">" +
             property(2, "Firm", lpwstr("&co;")) + property(3, "Client", lpwstr("Globex")) + "</Properties>",
         {{"Client", "Initech"}},
         declaration + doctype + "<Properties" + root_declarations() + ">" +
             property(2, "Firm", lpwstr("&co;")) + property(3, "Client", lpwstr("Initech")) + "</Properties>",
         "",
         {{"Firm", "'Acme'"}, {"Client", "'Initech'"}}},
        {"an edited value holding a declared entity cannot be replaced in place",
         declaration + doctype + "<Properties" + root_declarations() + ">" +
             property(2, "Firm", lpwstr("&co; Ltd")) + "</Properties>",
         {{"Firm", "Other"}},
         "",
         "XML parsing error: docProps/custom.xml cannot be edited in place: the value of custom property "
         "\"Firm\" holds a reference that cannot be resolved",
         {}},
        {"a self-closing root is opened for the new property",
         declaration + "<Properties" + root_declarations() + "/>",
         {{"Added", "new"}},
         declaration + "<Properties" + root_declarations() + ">" + added(2, "Added", "new") + "</Properties>",
         "",
         {{"Added", "'new'"}}},
        {"a property under other prefixes takes the edit instead of getting a twin",
         prefixed_root + prefixed_client + "</op:Properties>",
         {{"Client", "Initech"}, {"Added", "new"}},
         prefixed_root +
             "<op:property fmtid=\"{D5CDD505-2E9C-101B-9397-08002B2CF9AE}\" pid=\"2\" name=\"Client\">"
             "<v:lpwstr>Initech</v:lpwstr></op:property>" +
             added(3, "Added", "new", "op:", "v:") + "</op:Properties>",
         "",
         {{"Client", "'Initech'"}, {"Added", "'new'"}}},
        {"a CDATA value is replaced where it stands; text after the value's end tag stays",
         "<Properties" + root_declarations() + ">" + property(2, "Data", lpwstr("<![CDATA[<old>]]>")) +
             property(3, "Stray", lpwstr("a") + "after") + "</Properties>",
         {{"Data", "new"}, {"Stray", "b"}},
         "<Properties" + root_declarations() + ">" + property(2, "Data", lpwstr("new")) +
             property(3, "Stray", lpwstr("b") + "after") + "</Properties>",
         "",
         {{"Data", "'new'"}, {"Stray", "'b'"}}},
    };
}

// The independent reading of each document, in their order, from one run of the reader.
std::vector<std::map<std::string, std::string>> read_back(const std::string& python,
                                                          const std::filesystem::path& folder,
                                                          const std::vector<std::filesystem::path>& docs) {
    std::string arguments;
    for (const auto& path : docs) {
        arguments += ' ' + test::quoted(path);
    }
    const test::CommandResult read = test::run_python(python, folder, k_reader_script, arguments);
    EXPECT_EQ(read.status, 0) << read.output;
    std::vector<std::map<std::string, std::string>> readings(docs.size());
    for (const auto& [key, value] : test::key_values(read.output, '\t')) {
        const std::size_t bar = key.find('|');
        readings.at(std::stoul(key.substr(0, bar)))[key.substr(bar + 1)] = value;
    }
    return readings;
}

std::string stored_custom_part(const std::filesystem::path& doc) {
    for (const auto& entry : test::entries_of(doc)) {
        if (entry.name == "docProps/custom.xml") {
            return entry.content;
        }
    }
    return {};
}

TEST(CustomFidelity, TheCustomPartIsEditedInPlaceOrTheSaveRefuses) {
    const std::string python = "/usr/bin/python3";
    const bool have_python = test::run(python + " -c 'import xml.etree.ElementTree'").status == 0;
    const std::vector<Case> all = cases();
    test::TempDir dir;
    std::vector<std::filesystem::path> docs;
    for (std::size_t i = 0; i < all.size(); ++i) {
        std::filesystem::create_directory(dir / std::to_string(i));
        docs.push_back(dir / std::to_string(i) / "doc.docx");
        test::docx_package({test::core_xml("<dc:title>T</dc:title>"), test::app_xml(""), all[i].part})
            .write(docs.back());
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Case& c = all[i];
        SCOPED_TRACE(c.what);
        MetadataUpdate update;
        for (const auto& [name, value] : c.edits) {
            update.custom[name] = CustomPropertyUpdate{value, std::nullopt};
        }
        const std::string original = test::read_file(docs[i]);
        SaveOptions options;
        options.create_backup = true;
        testing::internal::CaptureStdout();
        const auto saved = save_document(docs[i], update, options);
        const std::string printed = testing::internal::GetCapturedStdout();
        if (!c.refused.empty()) {
            ASSERT_FALSE(saved.has_value());
            EXPECT_TRUE(saved.error().text().starts_with(c.refused)) << saved.error().text();
            EXPECT_EQ(test::read_file(docs[i]), original);
            EXPECT_EQ(test::listing(docs[i].parent_path()), std::set<std::string>{"doc.docx"});
            EXPECT_EQ(printed, "");
            continue;
        }
        ASSERT_TRUE(saved.has_value()) << saved.error().text();
        EXPECT_EQ(stored_custom_part(docs[i]), c.stored);
    }
    if (!have_python) {
        GTEST_SKIP() << "no Python with xml.etree to read the saved parts";
    }
    const auto readings = read_back(python, dir.path(), docs);
    for (std::size_t i = 0; i < all.size(); ++i) {
        SCOPED_TRACE(all[i].what);
        if (all[i].refused.empty()) {
            EXPECT_EQ(readings[i], all[i].read);
        }
    }
}

}  // namespace
}  // namespace dovrelle
