// The XML reader over arbitrary bytes: it ends (every event consumes input), every view lies in the
// input at its reported offset, and an error, once met, is the answer to every later call.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "parser_xml/xml_escape.hpp"
#include "parser_xml/xml_reader.hpp"
#include "support/fuzz_files.hpp"

namespace {

using dovrelle::fuzz::property_failed;

bool inside(std::string_view outer, std::string_view inner) {
    if (inner.empty()) {
        return true;
    }
    return inner.data() >= outer.data() && inner.data() + inner.size() <= outer.data() + outer.size();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    dovrelle::XmlReader reader(input);
    std::size_t next_offset = 0;
    // Each event other than Eof takes at least one byte, so more events than bytes is a loop.
    for (std::size_t events = 0; events <= size + 1; ++events) {
        auto event = reader.next();
        if (!event) {
            if (event.error().offset > size) {
                property_failed("error offset beyond the input");
            }
            auto again = reader.next();
            if (again || again.error().message != event.error().message ||
                again.error().offset != event.error().offset) {
                property_failed("an error is not repeated");
            }
            return 0;
        }
        if (event->kind == dovrelle::XmlEventKind::Eof) {
            auto again = reader.next();
            if (!again || again->kind != dovrelle::XmlEventKind::Eof) {
                property_failed("Eof is not repeated");
            }
            return 0;
        }
        const std::string_view raw = event->raw;
        if (raw.empty() || !inside(input, raw)) {
            property_failed("raw bytes outside the input");
        }
        if (static_cast<std::size_t>(raw.data() - input.data()) != event->offset) {
            property_failed("offset does not locate the raw bytes");
        }
        if (event->offset < next_offset) {
            property_failed("events go backwards");
        }
        next_offset = event->offset + raw.size();
        if (!inside(raw, event->name) || !inside(raw, event->attributes) || !inside(raw, event->content)) {
            property_failed("a view outside the event's bytes");
        }
        if (event->kind == dovrelle::XmlEventKind::Text) {
            if (dovrelle::trim_xml_whitespace(raw) != raw) {
                property_failed("text not trimmed");
            }
            (void)dovrelle::unescape_xml(raw);
        }
    }
    property_failed("more events than input bytes");
}
