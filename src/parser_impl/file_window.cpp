#include "parser_impl/file_window.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace dovrelle {

std::optional<std::string_view> FileWindow::bytes(std::uint64_t offset, std::size_t length,
                                                  std::size_t read_ahead) {
    if (offset > size_ || length > size_ - offset) {
        return std::nullopt;
    }
    if (offset >= buffer_start_ && offset - buffer_start_ + length <= buffer_length_) {
        return std::string_view(buffer_.data() + (offset - buffer_start_), length);
    }
    const std::size_t want =
        static_cast<std::size_t>(std::min<std::uint64_t>(std::max(length, read_ahead), size_ - offset));
    if (buffer_.size() < want) {
        buffer_.resize(want);
    }
    std::size_t done = 0;
    while (done < want) {
        const ssize_t got =
            ::pread(fd_, buffer_.data() + done, want - done, static_cast<off_t>(offset + done));
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            error_ = std::error_code(errno, std::generic_category());
            buffer_length_ = 0;
            return std::nullopt;
        }
        if (got == 0) {
            break;  // the file shrank since it was opened
        }
        done += static_cast<std::size_t>(got);
    }
    buffer_start_ = offset;
    buffer_length_ = done;
    if (done < length) {
        return std::nullopt;
    }
    return std::string_view(buffer_.data(), length);
}

}  // namespace dovrelle
