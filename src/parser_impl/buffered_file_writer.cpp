#include "parser_impl/buffered_file_writer.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace dovrelle {

namespace {

std::error_code write_at(int fd, std::span<const char> bytes, std::uint64_t offset) {
    while (!bytes.empty()) {
        const ssize_t n = ::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset));
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return {errno, std::generic_category()};
        }
        bytes = bytes.subspan(static_cast<std::size_t>(n));
        offset += static_cast<std::uint64_t>(n);
    }
    return {};
}

}  // namespace

BufferedFileWriter::BufferedFileWriter(int fd, std::size_t capacity) : fd_(fd), capacity_(capacity) {}

std::error_code BufferedFileWriter::flush() {
    if (len_ > 0) {
        if (auto failed = write_at(fd_, std::span(buffer_.data(), len_), base_); failed) {
            return failed;
        }
    }
    base_ += pos_;
    pos_ = 0;
    len_ = 0;
    return {};
}

std::error_code BufferedFileWriter::write(std::span<const char> bytes) {
    if (bytes.size() > capacity_ - pos_) {
        if (auto failed = flush(); failed) {
            return failed;
        }
    }
    if (bytes.size() >= capacity_) {
        if (auto failed = write_at(fd_, bytes, base_); failed) {
            return failed;
        }
        base_ += bytes.size();
        end_ = std::max(end_, base_);
        return {};
    }
    if (buffer_.empty()) {
        buffer_.resize(capacity_);
    }
    std::memcpy(buffer_.data() + pos_, bytes.data(), bytes.size());
    pos_ += bytes.size();
    len_ = std::max(len_, pos_);
    end_ = std::max(end_, base_ + len_);
    return {};
}

std::error_code BufferedFileWriter::seek(std::int64_t offset, int whence) {
    std::int64_t origin = 0;
    switch (whence) {
        case SEEK_SET:
            break;
        case SEEK_CUR:
            origin = static_cast<std::int64_t>(tell());
            break;
        case SEEK_END:
            origin = static_cast<std::int64_t>(end_);
            break;
        default:
            return {EINVAL, std::generic_category()};
    }
    const std::int64_t target = origin + offset;
    if (target < 0) {
        return {EINVAL, std::generic_category()};
    }
    const auto at = static_cast<std::uint64_t>(target);
    // A header rewrite lands inside the buffer and costs no system call.
    if (at >= base_ && at <= base_ + len_) {
        pos_ = static_cast<std::size_t>(at - base_);
        return {};
    }
    if (auto failed = flush(); failed) {
        return failed;
    }
    base_ = at;
    return {};
}

std::error_code BufferedFileWriter::truncate() {
    base_ = 0;
    pos_ = 0;
    len_ = 0;
    end_ = 0;
    if (::ftruncate(fd_, 0) != 0) {
        return {errno, std::generic_category()};
    }
    return {};
}

}  // namespace dovrelle
