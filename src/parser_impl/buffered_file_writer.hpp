// Positional writes into a file descriptor, gathered in memory: libzip hands its output over in
// pieces of 8 KiB and seeks back to rewrite every local header, which as direct system calls cost
// more than the bytes themselves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <system_error>
#include <vector>

namespace dovrelle {

class BufferedFileWriter {
public:
    // Writes into `fd` (not owned), which starts empty, through a buffer of `capacity` bytes.
    explicit BufferedFileWriter(int fd, std::size_t capacity = std::size_t{1} << 20);

    // Writes at the current position and moves it past the bytes.
    [[nodiscard]] std::error_code write(std::span<const char> bytes);
    // Moves the position like lseek (SEEK_SET, SEEK_CUR, SEEK_END); EINVAL before the start.
    [[nodiscard]] std::error_code seek(std::int64_t offset, int whence);
    // The current position.
    [[nodiscard]] std::uint64_t tell() const { return base_ + pos_; }
    // Hands every buffered byte to the file.
    [[nodiscard]] std::error_code flush();
    // Drops the buffer and empties the file.
    [[nodiscard]] std::error_code truncate();

private:
    int fd_;
    std::size_t capacity_;
    std::vector<char> buffer_;  // bytes of the file from base_ on, not yet written
    std::uint64_t base_ = 0;    // file offset of buffer_[0]
    std::size_t pos_ = 0;       // position inside the buffer
    std::size_t len_ = 0;       // bytes of the buffer that hold data
    std::uint64_t end_ = 0;     // size of the file once the buffer is written
};

}  // namespace dovrelle
