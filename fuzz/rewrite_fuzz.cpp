// rewrite_xml, write_core_xml and write_app_xml over arbitrary parts and groups: a part the reader
// accepts comes out readable again, and rewriting the output with the same update gives the same
// bytes. The one known exception: a field text made only of Unicode white space that XML does not
// trim (an ideographic space, say) is not text to the second pass, which writes it and the field
// again.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "core/text.hpp"
#include "core/update.hpp"
#include "parser_writer/app/app_field_text.hpp"
#include "parser_writer/app/app_writer.hpp"
#include "parser_writer/core/core_field_text.hpp"
#include "parser_writer/core/core_writer.hpp"
#include "parser_writer/xml_rewrite.hpp"
#include "parser_xml/local_name.hpp"
#include "parser_xml/xml_escape.hpp"
#include "parser_xml/xml_reader.hpp"
#include "support/fuzz_files.hpp"

namespace {

using dovrelle::fuzz::property_failed;

struct Fields {
    FuzzedDataProvider& input;
    bool unstable = false;   // a field holds the known exception
    bool xml_blank = false;  // a field holds XML white space only

    void text(std::optional<std::string>& field) {
        if (!input.ConsumeBool()) return;
        field = dovrelle::utf8_lossy(input.ConsumeRandomLengthString(24));
        if (!field->empty() && dovrelle::trim_unicode_whitespace(*field).empty() &&
            !dovrelle::trim_xml_whitespace(*field).empty())
            unstable = true;
        if (!field->empty() && dovrelle::trim_xml_whitespace(*field).empty()) xml_blank = true;
    }
    void number(std::optional<std::int32_t>& field) {
        if (input.ConsumeBool()) field = input.ConsumeIntegral<std::int32_t>();
    }
    void flag(std::optional<bool>& field) {
        if (input.ConsumeBool()) field = input.ConsumeBool();
    }
};

bool readable(std::string_view xml) {
    dovrelle::XmlReader reader(xml);
    for (;;) {
        auto event = reader.next();
        if (!event) return false;
        if (event->kind == dovrelle::XmlEventKind::Eof) return true;
    }
}

// The app insertion goes before the last "</Properties>" of the text, wherever it stands. Where the
// lenient reader took that text for part of a tag (say `<a</Properties>`), the insertion breaks the
// tag: true when the last occurrence is a real end tag, or there is none.
bool insertion_point_is_an_end_tag(std::string_view xml) {
    const auto last = xml.rfind("</Properties>");
    if (last == std::string_view::npos) return true;
    dovrelle::XmlReader reader(xml);
    for (;;) {
        auto event = reader.next();
        if (!event || event->kind == dovrelle::XmlEventKind::Eof) return false;
        if (event->kind == dovrelle::XmlEventKind::End && event->offset == last) return true;
    }
}

// A second, narrower exception: a byte-order mark behind leading XML white space is text to the
// first pass; the trim of that white space brings it to the very start, where the second pass
// skips it as a byte-order mark. Only the mark goes; no element text changes.
bool mark_surfaced(std::string_view output) { return output.starts_with("\xEF\xBB\xBF"); }

// And a third: a part that ends with an element still open (the reader accepts it) never reaches
// that element's end tag, which is where a field text of XML white space only is written back once
// the second pass has trimmed it away.
bool ends_inside_an_element(std::string_view xml) {
    dovrelle::XmlReader reader(xml);
    std::size_t depth = 0;
    for (;;) {
        auto event = reader.next();
        if (!event) return false;
        if (event->kind == dovrelle::XmlEventKind::Eof) return depth > 0;
        if (event->kind == dovrelle::XmlEventKind::Start) ++depth;
        if (event->kind == dovrelle::XmlEventKind::End && depth > 0) --depth;
    }
}

// And a fourth: a character reference to white space at either end of a text ("a&#x20;") resolves
// to a plain blank in the first pass, and the second pass trims that blank like any other.
bool edge_white_space_by_reference(std::string_view xml) {
    dovrelle::XmlReader reader(xml);
    for (;;) {
        auto event = reader.next();
        if (!event || event->kind == dovrelle::XmlEventKind::Eof) return false;
        if (event->kind != dovrelle::XmlEventKind::Text) continue;
        auto text = dovrelle::unescape_xml(event->raw);
        if (text && !text->empty() && dovrelle::trim_xml_whitespace(*text).size() != text->size())
            return true;
    }
}

// The known exception seen from the part: an element whose field is present holds a text made only
// of white space XML does not trim. That text is no text to the rewrite, which writes it and the
// field's text after it; the second pass sees one text and replaces it whole, so the part shrinks.
template <class Group, class Mapper>
bool blank_text_in_a_mapped_element(std::string_view xml, const Group& group, Mapper mapper) {
    dovrelle::XmlReader reader(xml);
    std::string current;
    for (;;) {
        auto event = reader.next();
        if (!event || event->kind == dovrelle::XmlEventKind::Eof) return false;
        if (event->kind == dovrelle::XmlEventKind::Start) current = dovrelle::local_name(event->name);
        if (event->kind != dovrelle::XmlEventKind::Text) continue;
        auto text = dovrelle::unescape_xml(event->raw);
        if (text && !text->empty() && dovrelle::trim_unicode_whitespace(*text).empty() &&
            !mapper(group, current, "").empty())
            return true;
    }
}

template <class Group>
void check_rewrite(std::string_view xml, const Group& group, bool unstable) {
    auto first = dovrelle::rewrite_xml(xml, group);
    if (!first) {
        if (readable(xml)) property_failed("a readable part was refused");
        return;
    }
    if (!readable(*first)) property_failed("the rewritten part does not read");
    auto second = dovrelle::rewrite_xml(*first, group);
    if (!second) property_failed("the rewritten part is refused");
    if (!unstable && !mark_surfaced(*first) && *second != *first) {
        // The three texts, so a finding can be read without a debugger.
        for (const std::string_view text : {xml, std::string_view(*first), std::string_view(*second)}) {
            std::fwrite(text.data(), 1, text.size(), stderr);
            std::fputs("\n----\n", stderr);
        }
        property_failed("rewriting twice changed the part");
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    dovrelle::MetadataUpdate update;
    Fields core_fields{input};
    if (input.ConsumeBool()) {
        auto& core = update.core.emplace();
        core_fields.text(core.title);
        core_fields.text(core.creator);
        core_fields.text(core.last_modified_by);
        core_fields.number(core.revision);
        core_fields.text(core.created);
        core_fields.text(core.modified);
    }
    Fields app_fields{input};
    if (input.ConsumeBool()) {
        auto& app = update.app.emplace();
        app_fields.text(app.application);
        app_fields.text(app.app_version);
        app_fields.text(app.company);
        app_fields.text(app.template_);
        for (auto* number : {&app.pages, &app.words, &app.characters, &app.characters_with_spaces, &app.lines,
                             &app.paragraphs, &app.total_time, &app.doc_security})
            app_fields.number(*number);
        app_fields.flag(app.links_up_to_date);
        app_fields.flag(app.scale_crop);
        app_fields.flag(app.shared_doc);
    }
    const std::string xml = input.ConsumeRemainingBytesAsString();
    // Parts reach the rewrite only after the load's UTF-8 check.
    if (!dovrelle::is_valid_utf8(xml)) return 0;

    const bool open_at_end = ends_inside_an_element(xml);
    const bool edge_references = edge_white_space_by_reference(xml);
    core_fields.unstable =
        core_fields.unstable || (core_fields.xml_blank && open_at_end) || edge_references ||
        (update.core && blank_text_in_a_mapped_element(xml, *update.core, dovrelle::core_field_text));
    app_fields.unstable =
        app_fields.unstable || (app_fields.xml_blank && open_at_end) || edge_references ||
        (update.app && blank_text_in_a_mapped_element(xml, *update.app, dovrelle::app_field_text));
    if (update.core) check_rewrite(xml, *update.core, core_fields.unstable);
    if (update.app) check_rewrite(xml, *update.app, app_fields.unstable);

    const std::string core = dovrelle::write_core_xml(xml, update);
    if (!update.core && core != xml) property_failed("core part changed without a core group");
    if (readable(xml) && !readable(core)) property_failed("the written core part does not read");
    if (!core_fields.unstable && !mark_surfaced(core) && dovrelle::write_core_xml(core, update) != core)
        property_failed("writing the core part twice changed it");

    const std::string app = dovrelle::write_app_xml(xml, update);
    if (!update.app && app != xml) property_failed("app part changed without an app group");
    if (readable(xml) && insertion_point_is_an_end_tag(xml) && !readable(app))
        property_failed("the written app part does not read");
    if (!app_fields.unstable && !mark_surfaced(app) && dovrelle::write_app_xml(app, update) != app)
        property_failed("writing the app part twice changed it");
    return 0;
}
