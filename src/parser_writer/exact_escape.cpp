#include "parser_writer/exact_escape.hpp"

#include "parser_xml/xml_escape.hpp"

namespace dovrelle {

namespace {

void append_exact(std::string& out, std::string_view text, std::string_view referenced) {
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (referenced.find(text[i]) == std::string_view::npos) {
            continue;
        }
        append_escaped_xml(out, text.substr(start, i - start));
        out += "&#";
        out += std::to_string(static_cast<int>(text[i]));
        out += ';';
        start = i + 1;
    }
    append_escaped_xml(out, text.substr(start));
}

}  // namespace

std::string exact_text(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    append_exact(out, text, "\r");
    return out;
}

void append_exact_attribute(std::string& out, std::string_view value) { append_exact(out, value, "\r\n\t"); }

}  // namespace dovrelle
