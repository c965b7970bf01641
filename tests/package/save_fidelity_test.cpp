// What a save keeps and when it refuses, read back by a reader that shares no code with Dovrelle
// (Python's zipfile and xml.etree): after a save every element, attribute and text of the property
// parts reads exactly as before apart from the edits; a refused save leaves the file byte for byte
// as it was, with no backup and no temporary file.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/load.hpp"
#include "core/save.hpp"
#include "package/external_tools.hpp"
#include "package/package_inspect.hpp"
#include "parser_xml/xml_reader.hpp"
#include "support/docx_builder.hpp"
#include "support/temp_dir.hpp"

namespace dovrelle {
namespace {

using test::DocxParts;
using Reading = std::map<std::string, std::string>;

// One line per attribute, text and tail of every element of the three parts, values as Python
// literals (so blanks, carriage returns and line feeds show): core and app by element path, custom
// properties by name and occurrence (pids apart, in "custom/pids"). A part Python cannot parse is
// one line saying so; "<part>/raw" holds each part's text as stored.
constexpr const char* k_reader_script = R"(import sys, zipfile, xml.etree.ElementTree as ET
NS = {'http://purl.org/dc/elements/1.1/': 'dc', 'http://purl.org/dc/terms/': 'dcterms',
      'http://schemas.openxmlformats.org/package/2006/metadata/core-properties': 'cp',
      'http://www.w3.org/2001/XMLSchema-instance': 'xsi',
      'http://schemas.openxmlformats.org/officeDocument/2006/extended-properties': 'ep',
      'http://schemas.openxmlformats.org/officeDocument/2006/custom-properties': 'cu',
      'http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes': 'vt'}
def name(tag):
    if not tag.startswith('{'): return tag
    uri, local = tag[1:].split('}')
    return NS.get(uri, '{' + uri + '}') + ':' + local
def out(key, value): print('%d|%s\t%r' % (doc, key, value))
def dump(e, path, skip=()):
    for k, v in sorted(e.attrib.items()):
        if k not in skip: out('%s@%s' % (path, name(k)), v)
    out(path + '/text()', e.text or '')
    seen = {}
    for c in e:
        n = seen.get(c.tag, 0); seen[c.tag] = n + 1
        p = '%s/%s[%d]' % (path, name(c.tag), n)
        dump(c, p)
        out(p + '/tail()', c.tail or '')
for doc, path in enumerate(sys.argv[1:]):
  z = zipfile.ZipFile(path)
  for part in ('core', 'app', 'custom'):
      entry = 'docProps/%s.xml' % part
      if entry not in z.namelist(): continue
      raw = z.read(entry)
      out(part + '/raw', raw.decode('utf-8', 'replace'))
      try: root = ET.fromstring(raw)
      except ET.ParseError as error:
          out(part + '/unreadable', str(error)); continue
      if part != 'custom':
          dump(root, part); continue
      seen = {}; pids = []
      for p in root:
          if name(p.tag).split(':')[-1] != 'property':
              out('custom/other/' + name(p.tag), ''); continue
          n = seen.get(p.get('name'), 0); seen[p.get('name')] = n + 1
          pids.append(p.get('pid') or '')
          dump(p, 'custom/%s[%d]' % (p.get('name'), n), ('pid',))
      out('custom/pids', ','.join(pids))
)";

// Tries the absolute path first, then whichever python3 the shell's search path finds. The first
// one that can import ElementTree is used; an empty string makes the test skip.
std::string python() {
    for (const char* candidate : {"/usr/bin/python3", "python3"}) {
        if (test::run(std::string(candidate) + " -c 'import xml.etree.ElementTree'").status == 0) {
            return candidate;
        }
    }
    return {};
}

// The readings of the documents, in their order, from one run of the reader.
std::vector<Reading> read_independently(const std::string& python,
                                        const std::vector<std::filesystem::path>& docs,
                                        const std::filesystem::path& scratch) {
    // Each path is quoted and preceded by a space, so the script's sys.argv[1:] lists the
    // documents in `docs` order, and each index matches a position in `docs`.
    std::string arguments;
    for (const auto& doc : docs) {
        arguments += ' ';
        arguments += test::quoted(doc);
    }
    // In this single run, the script prints one line per value for every document: "index|key", a
    // tab, then the value's repr.
    const test::CommandResult read = test::run_python(python, scratch, k_reader_script, arguments);
    // EXPECT rather than ASSERT, so the lines printed before a failure are still parsed.
    EXPECT_EQ(read.status, 0) << read.output;
    std::vector<Reading> readings(docs.size());
    // The number before the first '|' picks the reading. A key "3|core/dc:title[0]/text()" with
    // value "'Old'" sets readings[3]["core/dc:title[0]/text()"] to "'Old'"; at() throws on an
    // index beyond `docs`.
    for (auto& [key, value] : test::key_values(read.output, '\t')) {
        const std::size_t bar = key.find('|');
        readings.at(std::stoul(key.substr(0, bar)))[key.substr(bar + 1)] = value;
    }
    return readings;
}

// A Python string literal as repr() writes it for plain text.
std::string py(std::string_view text) { return "'" + std::string(text) + "'"; }

// `attributes` is pasted right after the name attribute, so it must begin with a blank. `name` and
// `inside` are pasted as raw XML, unescaped.
std::string custom_property(int pid, std::string_view name, std::string_view inside,
                            std::string_view attributes = "") {
    return "<property fmtid=\"{D5CDD505-2E9C-101B-9397-08002B2CF9AE}\" pid=\"" + std::to_string(pid) +
           "\" name=\"" + std::string(name) + "\"" + std::string(attributes) + ">" + std::string(inside) +
           "</property>";
}

// The text is placed as raw XML, so callers write references such as &#13; themselves.
std::string lpwstr(std::string_view text) { return "<vt:lpwstr>" + std::string(text) + "</vt:lpwstr>"; }

// The blanks and line feeds around the elements show in the reading as the root's text and the
// elements' tails, so a save that moves them is caught.
const std::string k_core = test::core_xml("\n  <dc:title>Old</dc:title>\n  <dc:creator>Ann</dc:creator>\n");
// The blanks inside Template's value must survive an edit to another app field.
const std::string k_app = test::app_xml("<Template> Normal.dotm </Template><Company>Old Co</Company>");
// Two properties with pids 2 and 3: a string Client and a whole-number Count.
const std::string k_custom = test::custom_xml(custom_property(2, "Client", lpwstr("Globex")) +
                                              custom_property(3, "Count", "<vt:i4>4</vt:i4>"));

MetadataUpdate title(std::string text) {
    MetadataUpdate update;
    // Only the core section is created, so the update edits the title alone.
    update.core.emplace().title = std::move(text);
    return update;
}

// The type stays empty unless given, as in the vector case that asks for i4.
MetadataUpdate custom(std::string name, std::string value, std::optional<std::string> type = std::nullopt) {
    MetadataUpdate update;
    update.custom[std::move(name)] = CustomPropertyUpdate{std::move(value), std::move(type)};
    return update;
}

using Changes = std::map<std::string, std::optional<std::string>>;

// A case is refused exactly when `refused` is non-empty; the other fields describe a saved case.
struct Case {
    std::string what;
    DocxParts parts;
    MetadataUpdate update;
    // A saved case: the lines of the reading that change (nothing: the line goes) ...
    Changes changes;
    // ... and texts the stored parts must hold (for what Python cannot parse).
    std::vector<std::string> stored;
    // A refused case: the start of the error text.
    std::string refused;
};

Case saved(std::string what, DocxParts parts, MetadataUpdate update, Changes changes,
           std::vector<std::string> stored = {}) {
    return Case{std::move(what),    std::move(parts),  std::move(update),
                std::move(changes), std::move(stored), {}};
}

// A refused case has nothing to compare after the save, only the start of its error text.
Case refused(std::string what, DocxParts parts, MetadataUpdate update, std::string error) {
    return Case{std::move(what), std::move(parts), std::move(update), {}, {}, std::move(error)};
}

std::vector<Case> cases() {
    // Link targets and an xml:lang attribute, which the edited property must keep and the other
    // property must keep untouched.
    const std::string linked =
        custom_property(2, "Chapter", lpwstr("Intro"), " linkTarget=\"_Toc1\"") +
        custom_property(3, "Other", lpwstr("o"), " linkTarget=\"Mark\" xml:lang=\"en\"");
    // The middle property closes <vt:lpwstr> with </vt:i4>, so the part is not well formed, with
    // readable properties on both sides.
    const std::string damaged = custom_property(2, "Client", lpwstr("Globex")) +
                                "<property name=\"Bad\" pid=\"3\"><vt:lpwstr>x</vt:i4></property>" +
                                custom_property(4, "After", lpwstr("kept"));
    // The vector's shown item is its last, the third lpwstr, which the vector case expects to take
    // the edit.
    const std::string vector = custom_property(2, "Tags",
                                               "<vt:vector size=\"3\" baseType=\"lpwstr\">" + lpwstr("a") +
                                                   lpwstr("b") + lpwstr("c") + "</vt:vector>");
    // The last 20 characters are cut, so the part stops short inside its markup and Python reports
    // it unreadable.
    const std::string cut_app = k_app.substr(0, k_app.size() - 20);
    const std::string pages_app = test::app_xml("<Pages>2</Pages>");
    // Exactly the closing root tag is cut, so the part ends after </Pages> with its root still
    // open.
    const std::string unclosed_app =
        pages_app.substr(0, pages_app.size() - std::string_view("</Properties>").size());
    // The root binds a third prefix, o, used only inside the Note property; after the rewrite the
    // carried property must still find that binding.
    const std::string other_prefix_root =
        "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/custom-properties\" "
        "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\" "
        "xmlns:o=\"urn:other\">" +
        custom_property(2, "Note", "<o:note o:kind=\"k\">n</o:note>") +
        custom_property(3, "Client", lpwstr("Globex")) + "</Properties>";
    // The root binds cu to the same namespace as the default and holds a foreign ext:data element
    // and a property spelled cu:property. The reader counts both spellings as properties, since it
    // compares local names.
    const std::string other_elements_root =
        "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/custom-properties\" "
        "xmlns:vt=\"http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes\" "
        "xmlns:cu=\"http://schemas.openxmlformats.org/officeDocument/2006/custom-properties\">" +
        custom_property(2, "Client", lpwstr("Globex")) + "<ext:data xmlns:ext=\"urn:ext\">kept</ext:data>" +
        "<cu:property fmtid=\"{D5CDD505-2E9C-101B-9397-08002B2CF9AE}\" pid=\"9\" name=\"Prefixed\">" +
        lpwstr("p") + "</cu:property>" + "</Properties>";
    MetadataUpdate company;
    company.app.emplace().company = "New Co";
    MetadataUpdate lines;
    lines.app.emplace().lines = 5;
    // The extended-properties namespace, used by the hand-written app roots below.
    constexpr std::string_view k_app_ns =
        "http://schemas.openxmlformats.org/officeDocument/2006/extended-properties";
    const std::string declaration(R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)");
    // A self-closing core root with nothing in it, the form a metadata remover leaves.
    const std::string removed_core =
        declaration + R"(<cp:coreProperties xmlns:cp="http://schemas.openxmlformats.org/package/)"
                      R"(2006/metadata/core-properties"/>)";
    const std::string removed_app = declaration + "<Properties xmlns=\"" + std::string(k_app_ns) + "\"/>";
    // A prefixed app root whose end tag has a blank before '>'.
    const std::string prefixed_app = declaration + "<ep:Properties xmlns:ep=\"" + std::string(k_app_ns) +
                                     "\"><ep:Pages>2</ep:Pages></ep:Properties >";
    // The core part with its declaration swapped. Cutting declaration.size() characters relies on
    // core_xml starting with a declaration of exactly that length.
    const std::string latin1_core = R"(<?xml version="1.0" encoding="ISO-8859-1"?>)" +
                                    test::core_xml("<dc:title>Old</dc:title>").substr(declaration.size());
    MetadataUpdate counts;
    // Pages already exists in prefixed_app and is changed; Lines and SharedDoc are new and are
    // added before the root's end tag.
    counts.app.emplace().pages = 7;
    counts.app->lines = 5;
    counts.app->shared_doc = true;
    MetadataUpdate cleared;
    // An empty company and template for an app part that has neither element, so the reading must
    // not change at all.
    cleared.app.emplace().company = "";
    cleared.app->template_ = "";

    // Expected keys follow the reader's paths, where the index counts same-named siblings. Of two
    // Dup properties the later one is Dup[1], and the vector's third item is vt:lpwstr[2]. The CR
    // LF value is written as the repr Python prints, ' a\r\nb ', because py cannot escape.
    return {
        refused("a custom edit on a custom part damaged in the middle",
                {k_core, k_app, test::custom_xml(damaged)}, custom("Client", "Initech"),
                "XML parsing error: docProps/custom.xml cannot be read in full: end tag </vt:i4>"),
        saved("without custom edits the damaged custom part is copied untouched",
              {k_core, k_app, test::custom_xml(damaged)}, title("New"),
              {{"core/dc:title[0]/text()", py("New")}}),
        saved("a linked property keeps its attributes when edited, the other one untouched",
              {k_core, k_app, test::custom_xml(linked)}, custom("Chapter", "Methods"),
              {{"custom/Chapter[0]/vt:lpwstr[0]/text()", py("Methods")}}),
        saved("untouched values read back exactly: outer blanks, CR LF, tab",
              {k_core, k_app,
               test::custom_xml(custom_property(2, "Blank", lpwstr("  spaced  ")) +
                                custom_property(3, "Lines", lpwstr("one&#13;&#10;two")) +
                                custom_property(4, "Tab", lpwstr("a&#9;b&amp;c")) +
                                custom_property(5, "Edited", lpwstr("e")))},
              custom("Edited", "f"), {{"custom/Edited[0]/vt:lpwstr[0]/text()", py("f")}}),
        saved("a new value with CR LF and outer blanks reads back exactly", {k_core, k_app, k_custom},
              custom("Client", " a\r\nb "), {{"custom/Client[0]/vt:lpwstr[0]/text()", "' a\\r\\nb '"}}),
        saved("of two properties of one name the later one, which the editor shows, takes the edit",
              {k_core, k_app,
               test::custom_xml(custom_property(7, "Dup", lpwstr("first")) +
                                custom_property(9, "Dup", lpwstr("second")))},
              custom("Dup", "edited"), {{"custom/Dup[1]/vt:lpwstr[0]/text()", py("edited")}}),
        saved("a vector keeps its items and its shown item takes the edit",
              {k_core, k_app, test::custom_xml(vector)}, custom("Tags", "z"),
              {{"custom/Tags[0]/vt:vector[0]/vt:lpwstr[2]/text()", py("z")}}),
        refused("a vector item cannot take another type", {k_core, k_app, test::custom_xml(vector)},
                custom("Tags", "5", "i4"),
                "Cannot change custom property \"Tags\" to type i4: its value stands inside <vt:vector>"),
        refused("a core part with a mismatched end tag after the title, with a core edit",
                {test::core_xml("<dc:title>Old</dc:title><dc:creator>Ann</dc:subject>"), k_app, k_custom},
                title("New"),
                "XML parsing error: docProps/core.xml cannot be rewritten: end tag </dc:subject>"),
        refused("an app part that ends inside a tag, with an app edit", {k_core, cut_app, k_custom}, company,
                "XML parsing error: docProps/app.xml cannot be rewritten: unexpected end of input"),
        saved("an app field whose element is only mentioned is added",
              {k_core, test::app_xml("<!-- <Company>none</Company> --><Pages>2</Pages>"), k_custom}, company,
              {{"app/ep:Company[0]/text()", py("New Co")}, {"app/ep:Company[0]/tail()", py("")}},
              {"<Company>New Co</Company></Properties>"}),
        refused("an app field to add to a part without its root end tag", {k_core, unclosed_app, k_custom},
                company,
                "XML parsing error: docProps/app.xml cannot be rewritten: no Properties root to add"),
        refused(
            "an app field to add to a root in no namespace",
            {k_core, declaration + "<Properties><Pages>2</Pages></Properties>", k_custom}, company,
            "XML parsing error: docProps/app.xml cannot be rewritten: no Properties root to add <Company>"),
        saved("a title added to the self-closing core root of a metadata remover",
              {removed_core, k_app, k_custom}, title("New"),
              {{"core/dc:title[0]/text()", py("New")}, {"core/dc:title[0]/tail()", py("")}}),
        saved("a company added to the self-closing app root of a metadata remover",
              {k_core, removed_app, k_custom}, company,
              {{"app/ep:Company[0]/text()", py("New Co")}, {"app/ep:Company[0]/tail()", py("")}}),
        saved("a prefixed app root with blanks in its end tag takes every count and flag",
              {k_core, prefixed_app, k_custom}, counts,
              {{"app/ep:Pages[0]/text()", py("7")},
               {"app/ep:Lines[0]/text()", py("5")},
               {"app/ep:Lines[0]/tail()", py("")},
               {"app/ep:SharedDoc[0]/text()", py("true")},
               {"app/ep:SharedDoc[0]/tail()", py("")}},
              {"<ep:Pages>7</ep:Pages><ep:Lines>5</ep:Lines><ep:SharedDoc>true</ep:SharedDoc></ep:Properties "
               ">"}),
        saved("a company of another namespace is left alone and the app company added",
              {k_core, test::app_xml(R"(<e:Company xmlns:e="urn:other">Other</e:Company>)"), k_custom},
              company, {{"app/ep:Company[0]/text()", py("New Co")}, {"app/ep:Company[0]/tail()", py("")}}),
        saved("clearing app texts the part has no element for adds nothing",
              {k_core, test::app_xml("<Pages>2</Pages>"), k_custom}, cleared, {}),
        saved("a core part declared ISO-8859-1 gets characters beyond ASCII as references",
              {latin1_core, k_app, k_custom}, title("Caf\u00E9"),
              {{"core/dc:title[0]/text()", py("Caf\u00E9")}}, {"<dc:title>Caf&#xE9;</dc:title>"}),
        saved("without app edits the unreadable app part is copied as read", {k_core, cut_app, k_custom},
              title("New"), {{"core/dc:title[0]/text()", py("New")}}),
        saved("untouched core elements keep blanks and references; blanks between elements stay",
              {test::core_xml("\n <dc:title>Old</dc:title>\n <dc:subject>\n  keep \n</dc:subject>"
                              "<dc:description>a &amp; b&#13;&#10; </dc:description>\n"),
               k_app, k_custom},
              title("New"), {{"core/dc:title[0]/text()", py("New")}}),
        saved(
            "an untouched element with a reference the reader cannot resolve keeps it",
            {test::core_xml("<dc:title>Old</dc:title><dc:subject>caf&eacute;</dc:subject>"), k_app, k_custom},
            title("New"), {}, {"<dc:title>New</dc:title><dc:subject>caf&eacute;</dc:subject>"}),
        saved("a title split by a comment reads as the new value once",
              {test::core_xml("<dc:title>Old<!--x-->Title</dc:title>"), k_app, k_custom}, title("New"),
              {{"core/dc:title[0]/text()", py("New")}}),
        saved("a title in a CDATA section reads as the new value",
              {test::core_xml("<dc:title><![CDATA[Old]]> </dc:title>"), k_app, k_custom}, title("New"),
              {{"core/dc:title[0]/text()", py("New")}}),
        saved("a title the core part has no element for is added",
              {test::core_xml("<dc:creator>Ann</dc:creator>"), k_app, k_custom}, title("New"),
              {{"core/dc:title[0]/text()", py("New")}, {"core/dc:title[0]/tail()", py("")}}),
        saved("a new title with outer blanks reads back exactly", {k_core, k_app, k_custom},
              title("  padded  "), {{"core/dc:title[0]/text()", py("  padded  ")}}),
        saved("untouched app elements keep their blanks", {k_core, k_app, k_custom}, company,
              {{"app/ep:Company[0]/text()", py("New Co")}}),
        saved("a self-closing tag whose attributes end in a slash is opened so that it reads again",
              {k_core, test::app_xml("<Lines////><Pages>2</Pages>"), k_custom}, lines, {},
              {"<Lines/// >5</Lines><Pages>2</Pages>"}),
        refused("a value that does not fit its type", {k_core, k_app, k_custom}, custom("Count", "Qehepaco"),
                "Cannot save custom property \"Count\" of type i4: \"Qehepaco\" is not a whole number"),
        refused("a title with a character no XML part can hold", {k_core, k_app, k_custom}, title("a\vb"),
                "Cannot save core.title: it holds U+000B, a character XML cannot store"),
        refused(
            "a custom value with a character no XML part can hold", {k_core, k_app, k_custom},
            custom("Client",
                   "a\x01"
                   "b"),
            "Cannot save custom property \"Client\": its value holds U+0001, a character XML cannot store"),
        refused("a new custom name with a character no XML part can hold", {k_core, k_app, k_custom},
                custom("N\xEF\xBF\xBF", "v"),
                "Cannot save custom property \"N\\uffff\": its name holds U+FFFF"),
        saved("a typed value that fits", {k_core, k_app, k_custom}, custom("Count", "-12"),
              {{"custom/Count[0]/vt:i4[0]/text()", py("-12")}}),
        saved("a carried property with a prefix its old root bound keeps its namespace",
              {k_core, k_app, other_prefix_root}, custom("Client", "Initech"),
              {{"custom/Client[0]/vt:lpwstr[0]/text()", py("Initech")}}),
        saved("a custom edit keeps the part's other elements: an extension and a prefixed property",
              {k_core, k_app, other_elements_root}, custom("Client", "Initech"),
              {{"custom/Client[0]/vt:lpwstr[0]/text()", py("Initech")}},
              {"<ext:data xmlns:ext=\"urn:ext\">kept</ext:data>",
               "name=\"Prefixed\"><vt:lpwstr>p</vt:lpwstr>"}),
    };
}

// The reading expected after the save: the one before with the case's changes.
Reading expected_after(Reading before, const Case& c) {
    // Each change sets its line to the new literal or, when empty, removes the line. For example,
    // {"core/dc:title[0]/text()", "'New'"} replaces "'Old'".
    for (const auto& [key, value] : c.changes) {
        if (value) {
            before[key] = *value;
        } else {
            before.erase(key);
        }
    }
    return before;
}

// Readings without the stored texts (and Python's complaint, which names a position in them) of
// the parts the update edits, and without the pids, which a merged custom part renumbers from 2
// (checked on its own).
Reading comparable(Reading reading, const MetadataUpdate& update) {
    // An edited part's stored bytes change, and so does the error position in an unparsable part,
    // so both lines go. Unedited parts keep their raw line, which proves they were copied byte for
    // byte.
    const auto edited = [&reading](const std::string& part) {
        reading.erase(part + "/raw");
        reading.erase(part + "/unreadable");
    };
    if (update.core) {
        edited("core");
    }
    if (update.app) {
        edited("app");
    }
    // The pids go too; they are checked on their own against renumbered_pids.
    if (!update.custom.empty()) {
        edited("custom");
        reading.erase("custom/pids");
    }
    return reading;
}

// The pids a merged part gives as many properties as `pids` lists: 2, 3, ... in file order.
std::string renumbered_pids(const std::string& pids) {
    // `pids` is a repr literal. An empty list prints as "''" and counts 0; otherwise the count is
    // the commas plus one, so "'7,9'" gives 2 properties and the result "'2,3'".
    const std::size_t count = pids == "''" ? 0 : std::count(pids.begin(), pids.end(), ',') + 1;
    std::string expected;
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) {
            expected += ',';
        }
        expected += std::to_string(i + 2);
    }
    return py(expected);
}

// Python reads all documents in one run before the saves and one run after, so the interpreter
// starts twice rather than once per case.
TEST(SaveFidelity, KeepsWhatTheUserDidNotTouchOrRefusesWithTheFileUnchanged) {
    const std::string reader = python();
    if (reader.empty()) {
        GTEST_SKIP() << "no Python with xml.etree";
    }
    const std::vector<Case> all = cases();
    test::TempDir dir;
    std::vector<std::filesystem::path> docs;
    // Each case gets its own folder, so the listing after its save shows only its own document,
    // backup and temporary files.
    for (std::size_t i = 0; i < all.size(); ++i) {
        const auto folder = dir / std::to_string(i);
        std::filesystem::create_directory(folder);
        docs.push_back(folder / "doc.docx");
        test::docx_package(all[i].parts).write(docs.back());
    }
    // The reading taken before any save, which expected_after starts from.
    const std::vector<Reading> before = read_independently(reader, docs, dir.path());

    std::vector<std::string> originals;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Case& c = all[i];
        SCOPED_TRACE(c.what);
        originals.push_back(test::read_file(docs[i]));
        SaveOptions options;
        options.create_backup = true;
        // Standard output is captured so a refused save can be shown to print nothing.
        testing::internal::CaptureStdout();
        const auto saved = save_document(docs[i], c.update, options);
        const std::string printed = testing::internal::GetCapturedStdout();
        // The folder is listed right after the save, before anything else can add or remove files.
        const std::set<std::string> left = test::listing(docs[i].parent_path());
        if (!c.refused.empty()) {
            ASSERT_FALSE(saved.has_value());
            EXPECT_TRUE(saved.error().text().starts_with(c.refused)) << saved.error().text();
            // A refused save leaves the document byte for byte as it was, with the folder holding
            // only it.
            EXPECT_EQ(test::read_file(docs[i]), originals[i]);
            EXPECT_EQ(left, std::set<std::string>{"doc.docx"});
            EXPECT_EQ(printed, "");
            continue;
        }
        ASSERT_TRUE(saved.has_value()) << saved.error().text();
        // create_backup is on, so a successful save leaves the document and exactly one more
        // entry.
        EXPECT_EQ(left.size(), 2U);  // the document and its backup

        // The editor shows each edited custom value where the save put it (the loader trims it).
        const auto loaded = load_document(docs[i]);
        ASSERT_TRUE(loaded.has_value());
        for (const auto& [name, edit] : c.update.custom) {
            ASSERT_TRUE(loaded->custom.contains(name)) << name;
            // The edit is trimmed the same way, so " a\r\nb " is expected to show as "a\r\nb".
            EXPECT_EQ(custom_value_text(loaded->custom.at(name).value), trim_xml_whitespace(edit.value))
                << name;
        }
    }

    // The second reading, after all saves, compared case by case with the first.
    const std::vector<Reading> after = read_independently(reader, docs, dir.path());
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Case& c = all[i];
        SCOPED_TRACE(c.what);
        if (!c.refused.empty()) {
            continue;
        }
        // Both sides drop the same edited-part lines; what remains must equal the old reading with
        // this case's changes applied.
        EXPECT_EQ(comparable(after[i], c.update), comparable(expected_after(before[i], c), c.update));
        if (!c.update.custom.empty()) {
            // Compares the pids with the run 2, 3, ... of the same length, so the check holds
            // however many properties the part keeps.
            EXPECT_EQ(after[i].at("custom/pids"), renumbered_pids(after[i].at("custom/pids")));
        }
        // Stored texts are searched in the raw text of every part, for forms Python's reading
        // cannot show, such as the reference in <dc:title>Caf&#xE9;</dc:title>.
        for (const std::string& text : c.stored) {
            bool found = false;
            for (const char* part : {"core/raw", "app/raw", "custom/raw"}) {
                // Once one part holds the text, || skips the search in the remaining parts.
                found =
                    found || (after[i].contains(part) && after[i].at(part).find(text) != std::string::npos);
            }
            EXPECT_TRUE(found) << text;
        }
    }
}

}  // namespace
}  // namespace dovrelle
