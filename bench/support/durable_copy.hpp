// The least a safe save must do on disk: copy the document's bytes into a new file and flush it.
#pragma once

#include <filesystem>
#include <string>

namespace dovrelle::bench {

// Copies `from` into the new file `to` through a 1 MiB buffer and flushes it to disk (fsync);
// false with `error` set on any failure.
[[nodiscard]] bool durable_copy(const std::filesystem::path& from, const std::filesystem::path& to,
                                std::string& error);

}  // namespace dovrelle::bench
