#include "parser_writer/custom/custom_layout.hpp"

#include "parser_writer/exact_escape.hpp"

namespace dovrelle {

void append_custom_property(std::string& out, int pid, std::string_view name, std::string_view type,
                            std::string_view value) {
    out += "  <property fmtid=\"{D5CDD505-2E9C-101B-9397-08002B2CF9AE}\" pid=\"";
    out += std::to_string(pid);
    out += "\" name=\"";
    append_exact_attribute(out, name);
    out += "\">\n    <vt:";
    out += type;
    out += '>';
    out += exact_text(value);
    out += "</vt:";
    out += type;
    out += ">\n  </property>\n";
}

}  // namespace dovrelle
