// The splices that renumber an existing custom property and land an edit in it, in place.
#pragma once

#include <string_view>
#include <vector>

#include "core/error.hpp"
#include "core/update.hpp"
#include "parser_writer/custom/custom_layout.hpp"
#include "parser_writer/custom/existing_properties.hpp"
#include "parser_writer/splices.hpp"

namespace dovrelle {

// Sets the property's pid to `pid` by rewriting that attribute's value, or adds one after the
// element name when it has none.
void append_pid_splices(std::vector<Splice>& out, const ExistingProperty& property, int pid);

// Puts the edit's value (`part` is the text the property was read from) where the loader reads it, dropping
// the rest of that element's text, and changes the type when the edit asks for another one. Fails, naming the
// property, when the value does not fit its type or the type cannot change where the value stands; with Xml
// when the text replaced holds a reference that cannot be resolved, which cannot be rewritten in place.
[[nodiscard]] Result<void> append_value_splices(std::vector<Splice>& out, std::string_view part,
                                                const ExistingProperty& property, std::string_view name,
                                                const CustomPropertyUpdate& edit);

// Fails, naming the property and its type, when `value` does not fit the type.
[[nodiscard]] Result<void> check_custom_value(std::string_view name, std::string_view type,
                                              std::string_view value);

}  // namespace dovrelle
