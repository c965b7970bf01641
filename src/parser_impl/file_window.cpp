#include "parser_impl/file_window.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace dovrelle {

std::expected<std::size_t, std::error_code> read_at(int fd, char* out, std::size_t length,
                                                    std::uint64_t offset) {
    std::size_t done = 0;
    while (done < length) {
        const ssize_t got = ::pread(fd, out + done, length - done, static_cast<off_t>(offset + done));
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            return std::unexpected(std::error_code(errno, std::generic_category()));
        }
        if (got == 0) {
            break;
        }
        done += static_cast<std::size_t>(got);
    }
    return done;
}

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
    const auto done = read_at(fd_, buffer_.data(), want, offset);
    if (!done) {
        error_ = done.error();
        buffer_length_ = 0;
        return std::nullopt;
    }
    bytes_read_ += *done;
    // Short when the file shrank since it was opened.
    buffer_start_ = offset;
    buffer_length_ = *done;
    if (*done < length) {
        return std::nullopt;
    }
    return std::string_view(buffer_.data(), length);
}

}  // namespace dovrelle
