// The local part of a qualified XML name.
#pragma once

#include <string>
#include <string_view>

namespace dovrelle {

// The name after its first ":" (the whole name when it has none), as UTF-8 text with ill-formed
// bytes replaced by U+FFFD: "dc:title" -> "title", "a:b:c" -> "b:c".
[[nodiscard]] std::string local_name(std::string_view qualified_name);

}  // namespace dovrelle
