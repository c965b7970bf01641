// Generates docProps/custom.xml and merges edits into an existing one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/update.hpp"

namespace dovrelle {

// A whole custom part from the update's custom map alone; nothing when the map is empty.
[[nodiscard]] std::optional<std::string> build_custom_xml(const MetadataUpdate& update);

// The existing part regenerated with the edits merged in; the part as read when `custom` is empty.
[[nodiscard]] std::string merge_custom_xml(std::string_view original,
                                           const std::unordered_map<std::string, CustomPropertyUpdate>& custom);

}  // namespace dovrelle
