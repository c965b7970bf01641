// The properties of an existing custom part, as the merge regenerates them.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dovrelle {

// One property of the existing part, in file order.
struct ExistingProperty {
    // The first `name` attribute, read as the custom part parser reads it.
    std::optional<std::string> name;
    // The rest of the name of the last "vt:" element met inside the property.
    std::optional<std::string> type;
    // Its last non-empty text.
    std::optional<std::string> value;
    // Set when name, type and value do not describe the property whole (no value element, an empty
    // value, a vector or other nested content): its bytes from start tag to end tag, copied into
    // the generated part as they stand, only the pid renumbered.
    std::optional<std::string_view> carried;
    // Within `carried`: where the pid attribute's value stands, or where one is to be inserted.
    std::size_t pid_at = 0;
    std::size_t pid_length = 0;
    bool has_pid = false;
};

// The properties of the part in file order; reading stops at the first reader error and a property
// open at that point is left out. The views of `carried` point into `xml`.
[[nodiscard]] std::vector<ExistingProperty> read_existing_properties(std::string_view xml);

// The carried bytes with the pid set to `pid`.
[[nodiscard]] std::string renumbered_property(const ExistingProperty& property, int pid);

}  // namespace dovrelle
