#include "gui/roads/roads.hpp"

namespace dovrelle {

// To be filled by the roads engineer: saves nothing yet.
void save_modified_fields(EditorApp& /*app*/) {}

// To be filled by the roads engineer: an empty update for now.
MetadataUpdate build_metadata_update(const FieldTextMap& /*modified_fields*/, const FieldTextMap& /*edit_buffers*/) {
    return {};
}

}  // namespace dovrelle
