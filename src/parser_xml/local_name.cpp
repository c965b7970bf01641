#include "parser_xml/local_name.hpp"

#include "core/text.hpp"

namespace dovrelle {

std::string local_name(std::string_view qualified_name) {
    const std::size_t colon = qualified_name.find(':');
    if (colon != std::string_view::npos) {
        qualified_name.remove_prefix(colon + 1);
    }
    return utf8_lossy(qualified_name);
}

}  // namespace dovrelle
