// The properties of an existing custom part, as the loader sees them and as their bytes stand.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/error.hpp"

namespace dovrelle {

// One property element of the existing part, or another element of its root, in file order.
struct ExistingProperty {
    // Read exactly as the custom part parser reads them: the first `name` attribute; the rest of
    // the name of the last "vt:" start tag inside ("" without one); the last text inside, unescaped
    // (empty when its references cannot be resolved), or nothing when there is no text.
    // Another element of the root (an extension, a property with a prefix) has no name: the
    // loader does not show it, so no edit lands in it, but it is carried as it stands.
    std::optional<std::string> name;
    std::string type;
    std::optional<std::string> value;
    // The element's bytes from its start tag to its end tag, or its self-closing tag; a view into
    // the part that was read.
    std::string_view bytes;
    // Namespace declarations, each with its leading blank, that the bytes rely on from outside the
    // element and that the generated root does not make: carried under that root, the element
    // needs them on its own start tag.
    std::string declarations;
    // Whether the element takes a pid: its local name is "property".
    bool numbered = true;

    // Whether the loader keeps the property: it has a name and a value that is not blank.
    [[nodiscard]] bool shown() const;
};

// The property elements of the part and the other elements of its root, in file order. Xml when the part
// cannot be read in full: the reader fails anywhere in it, it ends inside a property, or a property holds
// another.
[[nodiscard]] DocxResult<std::vector<ExistingProperty>> read_existing_properties(std::string_view xml);

}  // namespace dovrelle
