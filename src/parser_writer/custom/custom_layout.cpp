#include "parser_writer/custom/custom_layout.hpp"

#include "parser_writer/exact_escape.hpp"

namespace dovrelle {

void append_custom_property(std::string& out, int pid, std::string_view name, std::string_view type,
                            std::string_view value, const CustomPropertySpelling& spelling) {
    const std::string value_element =
        spelling.vt_prefix.empty() ? std::string(type) : spelling.vt_prefix + ':' + std::string(type);
    if (spelling.indented) {
        out += "  ";
    }
    out += '<';
    out += spelling.property;
    out += spelling.declarations;
    out += " fmtid=\"{D5CDD505-2E9C-101B-9397-08002B2CF9AE}\" pid=\"";
    out += std::to_string(pid);
    out += "\" name=\"";
    append_exact_attribute(out, name);
    out += spelling.indented ? "\">\n    <" : "\"><";
    out += value_element;
    out += '>';
    out += exact_text(value);
    out += "</";
    out += value_element;
    out += spelling.indented ? ">\n  </" : "></";
    out += spelling.property;
    out += spelling.indented ? ">\n" : ">";
}

}  // namespace dovrelle
