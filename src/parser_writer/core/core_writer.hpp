// Rewrites docProps/core.xml with the core group of an update.
#pragma once

#include <string>
#include <string_view>

#include "core/update.hpp"

namespace dovrelle {

// The part as read when the update has no core group or the rewrite fails; never fails.
[[nodiscard]] std::string write_core_xml(std::string_view original, const MetadataUpdate& update);

}  // namespace dovrelle
