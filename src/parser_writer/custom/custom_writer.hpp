// Generates docProps/custom.xml and merges edits into an existing one.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/error.hpp"
#include "core/update.hpp"

namespace dovrelle {

// A whole custom part from the update's custom map alone; nothing when the map is empty.
[[nodiscard]] std::optional<std::string> build_custom_xml(const MetadataUpdate& update);

// The part as read when `custom` is empty. Otherwise the part edited in place: each edit lands in
// the property the loader shows under its name, its value replaced where it stands; the other names
// are added before the root's end tag in the root's own prefixes; every property's pid is
// renumbered from 2 in the edited part's file order, the added ones included. Every other byte stays as it
// was. Fails with Xml when the part cannot be read in full or cannot be edited in place (a value holding an
// unresolvable reference, no root to add to), and, naming the property, when a value does not fit its type or
// a type cannot change where the value stands.
[[nodiscard]] Result<std::string> merge_custom_xml(
    std::string_view original, const std::unordered_map<std::string, CustomPropertyUpdate>& custom);

}  // namespace dovrelle
