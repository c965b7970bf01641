// Reading pieces of an open file through one buffer, for the archive structures libzip reads but
// does not hand out: many small records close together cost one pread, not one each.
#pragma once

#include <cstddef>
#include <cstdint>
#include <expected>
#include <optional>
#include <string_view>
#include <system_error>
#include <vector>

namespace dovrelle {

// Up to `length` bytes of `fd` at `offset` into `out`, short only where the file ends; the
// system's error when a read fails. The file position is left alone.
[[nodiscard]] std::expected<std::size_t, std::error_code> read_at(int fd, char* out, std::size_t length,
                                                                  std::uint64_t offset);

class FileWindow {
public:
    // Reads `fd` (borrowed) as a file of `size` bytes.
    FileWindow(int fd, std::uint64_t size) : fd_(fd), size_(size) {}

    // The `length` bytes at `offset`, valid until the next call; nothing when they do not all lie
    // within the file. When they are not in the window yet, `read_ahead` bytes from `offset` (as
    // far as the file goes) are read with them in the same read. A failed read sets error() and
    // gives nothing.
    [[nodiscard]] std::optional<std::string_view> bytes(std::uint64_t offset, std::size_t length,
                                                        std::size_t read_ahead = 0);
    [[nodiscard]] std::uint64_t size() const { return size_; }
    [[nodiscard]] const std::error_code& error() const { return error_; }
    // Every byte the window has read from the file so far, read-ahead and re-reads included.
    [[nodiscard]] std::uint64_t bytes_read() const { return bytes_read_; }

private:
    int fd_;
    std::uint64_t size_;
    std::vector<char> buffer_;
    std::uint64_t buffer_start_ = 0;
    std::size_t buffer_length_ = 0;
    std::uint64_t bytes_read_ = 0;
    std::error_code error_;
};

// Little-endian fields of ZIP records.
[[nodiscard]] inline std::uint16_t le16(std::string_view at, std::size_t i) {
    return static_cast<std::uint16_t>(static_cast<unsigned char>(at[i]) |
                                      (static_cast<unsigned char>(at[i + 1]) << 8));
}
[[nodiscard]] inline std::uint32_t le32(std::string_view at, std::size_t i) {
    return static_cast<std::uint32_t>(le16(at, i)) | (static_cast<std::uint32_t>(le16(at, i + 2)) << 16);
}
[[nodiscard]] inline std::uint64_t le64(std::string_view at, std::size_t i) {
    return static_cast<std::uint64_t>(le32(at, i)) | (static_cast<std::uint64_t>(le32(at, i + 4)) << 32);
}

}  // namespace dovrelle
