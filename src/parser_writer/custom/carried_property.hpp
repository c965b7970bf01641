// An existing property carried into the generated custom part, with an edit landed in it.
#pragma once

#include <string>
#include <string_view>

#include "core/error.hpp"
#include "core/update.hpp"
#include "parser_writer/custom/existing_properties.hpp"

namespace dovrelle {

// The property's bytes as they stand, with its pid set to `pid` (added when it has none) and the
// declarations it needs added to its start tag.
[[nodiscard]] std::string carried_property(const ExistingProperty& property, int pid);

// As above with `edit` landed: the text the loader shows (the last one inside, so a vector's shown
// item) is replaced and everything else stays, attributes and other items included. Fails, naming
// the property, when the value does not fit its type or the type cannot change where the value stands.
[[nodiscard]] Result<std::string> carried_property(const ExistingProperty& property, int pid,
                                                   std::string_view name, const CustomPropertyUpdate& edit);

// Fails, naming the property and its type, when `value` does not fit the type.
[[nodiscard]] Result<void> check_custom_value(std::string_view name, std::string_view type,
                                              std::string_view value);

}  // namespace dovrelle
