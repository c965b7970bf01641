#include "parser_writer/core/core_field_text.hpp"

namespace dovrelle {

std::optional<std::string> core_field_text(const CoreProperties& group, std::string_view local_name) {
    if (local_name == "title") {
        return group.title;
    }
    if (local_name == "creator") {
        return group.creator;
    }
    if (local_name == "lastModifiedBy") {
        return group.last_modified_by;
    }
    if (local_name == "created") {
        return group.created;
    }
    if (local_name == "modified") {
        return group.modified;
    }
    if (local_name == "revision" && group.revision) {
        return std::to_string(*group.revision);
    }
    return std::nullopt;
}

}  // namespace dovrelle
