// Rewrites docProps/app.xml with the app group of an update.
#pragma once

#include <string>
#include <string_view>

#include "core/error.hpp"
#include "core/update.hpp"

namespace dovrelle {

// The part as read when the update has no app group, or a group with no field to write; otherwise
// the rewrite with an element added to the root for each non-empty field the part has none for, or
// its error (Xml for a part the reader rejects, and for one without an app root to add a missing
// element to): edits are never dropped silently.
[[nodiscard]] DocxResult<std::string> write_app_xml(std::string_view original, const MetadataUpdate& update);

}  // namespace dovrelle
