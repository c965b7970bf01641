#include "parser_writer/core/core_field_text.hpp"

namespace dovrelle {

std::string core_field_text(const CoreProperties& group, std::string_view local_name, std::string_view text) {
    const auto pick = [text](const std::optional<std::string>& field) {
        return field ? *field : std::string(text);
    };
    if (local_name == "title") return pick(group.title);
    if (local_name == "creator") return pick(group.creator);
    if (local_name == "lastModifiedBy") return pick(group.last_modified_by);
    if (local_name == "created") return pick(group.created);
    if (local_name == "modified") return pick(group.modified);
    if (local_name == "revision" && group.revision) return std::to_string(*group.revision);
    return std::string(text);
}

}  // namespace dovrelle
