#include "parser_xml/xml_writer.hpp"

#include "parser_xml/xml_escape.hpp"

namespace dovrelle {

void XmlWriter::write_text(std::string_view text) { append_escaped_xml(buffer_, text); }

}  // namespace dovrelle
