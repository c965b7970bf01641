// Rewrites docProps/app.xml with the app group of an update.
#pragma once

#include <string>
#include <string_view>

#include "core/update.hpp"

namespace dovrelle {

// The part as read when the update has no app group; never fails.
[[nodiscard]] std::string write_app_xml(std::string_view original, const MetadataUpdate& update);

}  // namespace dovrelle
