// rewrite_xml, write_core_xml and write_app_xml over arbitrary parts and groups. A part the reader
// accepts is rewritten, and the output reads again; rewriting it once more with the same update
// gives the same bytes; every byte outside the elements the group writes is the input's, and
// each written element's text is exactly the field's text. A part the reader rejects fails the
// write when the group holds a field, and is kept as read when it holds none; a readable one fails
// only when an element to add has no root of its part to go into, and loading what it wrote gives
// every field of the group that the loader keeps: no edit is reported saved that the part lacks.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text.hpp"
#include "core/update.hpp"
#include "parser_parts/app/app_part.hpp"
#include "parser_parts/core/core_part.hpp"
#include "parser_writer/app/app_writer.hpp"
#include "parser_writer/core/core_writer.hpp"
#include "parser_writer/exact_escape.hpp"
#include "parser_writer/xml_rewrite.hpp"
#include "parser_xml/element_reader.hpp"
#include "parser_xml/xml_escape.hpp"
#include "parser_xml/xml_reader.hpp"
#include "support/fuzz_files.hpp"

namespace {

using dovrelle::fuzz::property_failed;

struct Fields {
    FuzzedDataProvider& input;

    void text(std::optional<std::string>& field) {
        if (input.ConsumeBool()) {
            field = dovrelle::utf8_lossy(input.ConsumeRandomLengthString(24));
        }
    }
    void number(std::optional<std::int32_t>& field) {
        if (input.ConsumeBool()) {
            field = input.ConsumeIntegral<std::int32_t>();
        }
    }
    void flag(std::optional<bool>& field) {
        if (input.ConsumeBool()) {
            field = input.ConsumeBool();
        }
    }
};

bool readable(std::string_view xml) {
    dovrelle::XmlReader reader(xml);
    for (;;) {
        auto event = reader.next();
        if (!event) {
            return false;
        }
        if (event->kind == dovrelle::XmlEventKind::Eof) {
            return true;
        }
    }
}

// What the part says outside the text of the elements the group writes, piece by piece (their tags
// marked), and whether each written element's text, as XML readers take it, is the field's. A
// written self-closing element with an empty field stays as it is.
struct Outline {
    std::vector<std::string> pieces;
    bool texts_exact = true;
};

Outline outline(std::string_view xml, const dovrelle::FieldMapper& mapper) {
    Outline result;
    dovrelle::XmlElementReader reader(xml);
    struct Open {
        std::optional<std::string> field;
        std::string text;  // what XML readers take as its text: blanks, unescaped texts, CDATA
    };
    std::vector<Open> open;
    std::size_t previous_end = 0;
    for (;;) {
        auto read = reader.next();
        if (!read) {
            property_failed("the outline of a readable part does not read");
        }
        const dovrelle::XmlEvent* event = &read->event;
        const auto field_of = [&mapper, &read] { return read->name ? mapper(*read->name) : std::nullopt; };
        const bool at_end = event->kind == dovrelle::XmlEventKind::Eof;
        const std::size_t at = at_end ? xml.size() : event->offset;
        const std::string_view gap = xml.substr(previous_end, at - previous_end);
        const bool in_written = !open.empty() && open.back().field;
        if (in_written) {
            open.back().text += gap;
        } else {
            result.pieces.emplace_back(gap);
        }
        if (at_end) {
            break;
        }
        previous_end = event->offset + event->raw.size();
        switch (event->kind) {
            case dovrelle::XmlEventKind::Start: {
                auto field = field_of();
                result.pieces.push_back((field ? "written " : "") + std::string(event->raw));
                open.push_back({std::move(field), {}});
                break;
            }
            case dovrelle::XmlEventKind::End:
                if (open.back().field && open.back().text != *open.back().field) {
                    result.texts_exact = false;
                }
                open.pop_back();
                result.pieces.emplace_back(event->raw);
                break;
            case dovrelle::XmlEventKind::Empty: {
                // Opened to hold the text: the tag without its "/" (and a blank where the rest would
                // still end in one), and an end tag of its name.
                const auto field = field_of();
                if (field && !field->empty()) {
                    std::string start(event->raw.substr(0, event->raw.size() - 2));
                    if (start.ends_with('/')) {
                        start += ' ';
                    }
                    result.pieces.push_back("written " + start + ">");
                    result.pieces.push_back("</" + std::string(event->name) + ">");
                } else {
                    result.pieces.emplace_back(event->raw);
                }
                break;
            }
            case dovrelle::XmlEventKind::Text:
                if (in_written) {
                    open.back().text += dovrelle::unescape_xml(event->content).value_or("\x01unresolvable");
                } else {
                    result.pieces.emplace_back(event->raw);
                }
                break;
            case dovrelle::XmlEventKind::CData:
                if (in_written) {
                    open.back().text += event->content;
                } else {
                    result.pieces.emplace_back(event->raw);
                }
                break;
            default:
                result.pieces.emplace_back(event->raw);
                break;
        }
    }
    return result;
}

void dump(std::string_view xml, std::string_view first, std::string_view second) {
    for (const std::string_view text : {xml, first, second}) {
        std::fwrite(text.data(), 1, text.size(), stderr);
        std::fputs("\n----\n", stderr);
    }
}

template <class Group>
void check_rewrite(std::string_view xml, const Group& group, const dovrelle::FieldMapper& mapper) {
    auto first = dovrelle::rewrite_xml(xml, group);
    if (!first) {
        if (readable(xml)) {
            property_failed("a readable part was refused");
        }
        return;
    }
    if (!readable(*first)) {
        property_failed("the rewritten part does not read");
    }
    auto second = dovrelle::rewrite_xml(*first, group);
    if (!second) {
        property_failed("the rewritten part is refused");
    }
    if (*second != *first) {
        dump(xml, *first, *second);
        property_failed("rewriting twice changed the part");
    }
    const Outline before = outline(xml, mapper);
    const Outline after = outline(*first, mapper);
    if (after.pieces != before.pieces) {
        dump(xml, *first, "");
        property_failed("the rewrite changed bytes outside the elements it writes");
    }
    if (!after.texts_exact) {
        dump(xml, *first, "");
        property_failed("a written element does not hold exactly the field's text");
    }
}

// A text field reads back as written, apart from the blanks the loader trims: the ones written
// literally at either end (a carriage return is written as a reference, which stays); one the
// loader would not keep (blank) is not checked.
void check_text(const std::optional<std::string>& field, const std::optional<std::string>& loaded,
                bool unicode_trim, std::string_view written) {
    if (!field) {
        return;
    }
    const std::string as_read =
        dovrelle::unescape_xml(dovrelle::trim_xml_whitespace(dovrelle::exact_text(*field))).value_or("");
    if (dovrelle::trim_unicode_whitespace(as_read).empty()) {
        return;
    }
    const std::string expected(unicode_trim ? dovrelle::trim_unicode_whitespace(as_read) : as_read);
    if (loaded != expected) {
        dump(written, expected, loaded.value_or("(absent)"));
        property_failed("a text field written does not load back");
    }
}

template <class Value>
void check_value(const std::optional<Value>& field, const std::optional<Value>& loaded) {
    if (field && loaded != field) {
        property_failed("a number or flag written does not load back");
    }
}

void check_loads_back(const std::string& written, const dovrelle::CoreProperties& group) {
    dovrelle::DocumentMetadata doc;
    if (!dovrelle::parse_core_xml(written, doc)) {
        property_failed("the written core part does not load");
    }
    check_text(group.title, doc.core.title, true, written);
    check_text(group.creator, doc.core.creator, true, written);
    check_text(group.last_modified_by, doc.core.last_modified_by, true, written);
    check_text(group.created, doc.core.created, false, written);
    check_text(group.modified, doc.core.modified, false, written);
    check_value(group.revision, doc.core.revision);
}

void check_loads_back(const std::string& written, const dovrelle::AppProperties& group) {
    dovrelle::DocumentMetadata doc;
    if (!dovrelle::parse_app_xml(written, doc)) {
        property_failed("the written app part does not load");
    }
    const dovrelle::AppProperties& app = doc.app;
    check_text(group.application, app.application, true, written);
    check_text(group.app_version, app.app_version, false, written);
    check_text(group.company, app.company, true, written);
    check_text(group.template_, app.template_, true, written);
    check_value(group.pages, app.pages);
    check_value(group.words, app.words);
    check_value(group.characters, app.characters);
    check_value(group.characters_with_spaces, app.characters_with_spaces);
    check_value(group.lines, app.lines);
    check_value(group.paragraphs, app.paragraphs);
    check_value(group.total_time, app.total_time);
    check_value(group.doc_security, app.doc_security);
    check_value(group.links_up_to_date, app.links_up_to_date);
    check_value(group.scale_crop, app.scale_crop);
    check_value(group.shared_doc, app.shared_doc);
}

template <class Write, class Group>
void check_write(std::string_view xml, const dovrelle::MetadataUpdate& update,
                 const std::optional<Group>& group, Write write, const char* part) {
    const auto written = write(xml, update);
    if (!group || *group == Group{}) {
        // Nothing to write: the part as read, whether the reader takes it or not.
        if (!written || *written != xml) {
            property_failed(part);
        }
        return;
    }
    if (!written) {
        // A readable part is refused only when an element to add has no root of its part to go into.
        if (readable(xml) && written.error().payload().find(" root to add <") == std::string::npos) {
            property_failed(part);
        }
        return;
    }
    if (!readable(xml)) {
        property_failed(part);
    }
    if (!readable(*written)) {
        property_failed(part);
    }
    const auto again = write(*written, update);
    if (!again || *again != *written) {
        property_failed(part);
    }
    check_loads_back(*written, *group);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    dovrelle::MetadataUpdate update;
    Fields fields{input};
    if (input.ConsumeBool()) {
        auto& core = update.core.emplace();
        fields.text(core.title);
        fields.text(core.creator);
        fields.text(core.last_modified_by);
        fields.number(core.revision);
        fields.text(core.created);
        fields.text(core.modified);
    }
    if (input.ConsumeBool()) {
        auto& app = update.app.emplace();
        fields.text(app.application);
        fields.text(app.app_version);
        fields.text(app.company);
        fields.text(app.template_);
        for (auto* number : {&app.pages, &app.words, &app.characters, &app.characters_with_spaces, &app.lines,
                             &app.paragraphs, &app.total_time, &app.doc_security}) {
            fields.number(*number);
        }
        fields.flag(app.links_up_to_date);
        fields.flag(app.scale_crop);
        fields.flag(app.shared_doc);
    }
    const std::string xml = input.ConsumeRemainingBytesAsString();
    // Parts reach the rewrite only after the load's UTF-8 check.
    if (!dovrelle::is_valid_utf8(xml)) {
        return 0;
    }

    if (update.core) {
        check_rewrite(xml, *update.core, dovrelle::core_field_mapper(*update.core));
    }
    if (update.app) {
        check_rewrite(xml, *update.app, dovrelle::app_field_mapper(*update.app));
    }
    check_write(xml, update, update.core, dovrelle::write_core_xml, "the written core part");
    check_write(xml, update, update.app, dovrelle::write_app_xml, "the written app part");
    return 0;
}
