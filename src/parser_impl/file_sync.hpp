// Flushing folders to disk around the safe replace.
#pragma once

#include <system_error>

namespace dovrelle {

// fsync of the folder open as `folder` (any descriptor of it, O_PATH included), so a rename or a
// new file in it survives a crash; the errno on failure.
[[nodiscard]] std::error_code sync_folder(int folder);

}  // namespace dovrelle
