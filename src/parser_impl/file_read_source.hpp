// A libzip read source over an open file, read with pread through a buffer of its own. libzip
// seeks before every piece it reads; over a stdio stream each of those seeks is a system call and
// each piece a 4 KiB read, which costs more than the bytes when a whole archive is copied.
#pragma once

#include <zip.h>

#include <cstddef>
#include <cstdint>

#include "core/error.hpp"

namespace dovrelle {

// A seekable source reading `fd`, which it owns from now on (closed when libzip frees the
// source, or here on failure); `buffer_bytes` is the size of its read-ahead. The file's first
// `shown_size` bytes are all libzip sees of it.
[[nodiscard]] DocxResult<zip_source_t*> make_file_read_source(int fd, std::size_t buffer_bytes,
                                                              std::uint64_t shown_size);

}  // namespace dovrelle
