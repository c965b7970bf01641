// Escaping for values that every XML reader is to read back exactly as given.
#pragma once

#include <string>
#include <string_view>

namespace dovrelle {

// Element text: the five predefined entities, and a carriage return as "&#13;", since a raw one
// reaches every reader as a line feed.
[[nodiscard]] std::string exact_text(std::string_view text);

// Appends an attribute value: as for element text, and line feed and tab as references too, since
// readers turn raw ones in an attribute into blanks.
void append_exact_attribute(std::string& out, std::string_view value);

}  // namespace dovrelle
