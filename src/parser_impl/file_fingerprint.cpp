#include "parser_impl/file_fingerprint.hpp"

#include <sys/vfs.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

#include "parser_impl/central_directory.hpp"
#include "parser_impl/file_window.hpp"
#include "parser_impl/package_parts.hpp"

namespace dovrelle {

namespace {

// The magic number statfs(2) gives a FUSE mount.
constexpr decltype(statfs::f_type) k_fuse_magic = 0x65735546;

// Long pieces (a large directory's records) are read through the window in steps of this size.
constexpr std::size_t k_read_step = std::size_t{1} << 20;

// The stored bytes of a property part put through the digest, at most: a real part is a few
// kilobytes, and the cost of a fingerprint does not grow with a large one.
constexpr std::uint64_t k_part_bytes_hashed = std::uint64_t{64} << 10;

// 64-bit FNV-1a. Not a secret and not meant to withstand a forger: it tells versions of one file
// apart. A planted file fails on its owner first where owners differ.
class Digest {
public:
    void add(std::string_view bytes) {
        for (const char ch : bytes) {
            value_ = (value_ ^ static_cast<unsigned char>(ch)) * k_prime;
        }
        hashed_ += bytes.size();
    }
    // A length before each piece, so pieces cut differently never give the same digest.
    void add_number(std::uint64_t number) {
        std::array<char, 8> bytes{};
        for (char& byte : bytes) {
            byte = static_cast<char>(number & 0xFF);
            number >>= 8;
        }
        add(std::string_view(bytes.data(), bytes.size()));
    }
    [[nodiscard]] std::uint64_t value() const { return value_; }
    [[nodiscard]] std::uint64_t bytes_hashed() const { return hashed_; }

private:
    static constexpr std::uint64_t k_prime = 0x100000001B3;
    std::uint64_t value_ = 0xCBF29CE484222325;
    std::uint64_t hashed_ = 0;
};

// `length` bytes from `offset`, or as many as the file has there.
void add_span(FileWindow& file, Digest& digest, std::uint64_t offset, std::uint64_t length) {
    const std::uint64_t available = offset < file.size() ? std::min(length, file.size() - offset) : 0;
    digest.add_number(available);
    for (std::uint64_t done = 0; done < available;) {
        const auto step = static_cast<std::size_t>(std::min<std::uint64_t>(k_read_step, available - done));
        const auto bytes = file.bytes(offset + done, step);
        if (!bytes) {
            return;
        }
        digest.add(*bytes);
        done += step;
    }
}

// Which of the three property parts `name` is, if any.
std::optional<std::size_t> property_part_index(std::string_view name) {
    const std::array<std::string_view, 3> parts{k_core_part, k_app_part, k_custom_part};
    const auto* found = std::find(parts.begin(), parts.end(), name);
    return found == parts.end() ? std::nullopt : std::optional<std::size_t>(found - parts.begin());
}

// A property part's local header and the first of its stored bytes, where the directory places
// them. The directory's record of the part, in the digest already, holds the CRC and sizes of the
// whole of it: a part rewritten changes them, and one whose bytes alone were changed fails its CRC
// when the save reads it. The bytes only add what a record does not show.
void add_part(FileWindow& file, Digest& digest, const EntryPlacement& placement) {
    const auto header = local_header_length(file, placement);
    if (!header) {
        digest.add_number(0);
        return;
    }
    add_span(file, digest, placement.header_offset, *header);
    add_span(file, digest, placement.header_offset + *header,
             std::min(placement.compressed_size, k_part_bytes_hashed));
}

}  // namespace

std::expected<FileFingerprint, std::error_code> fingerprint_file(int fd, const struct stat& st,
                                                                 FingerprintCost* cost) {
    const auto size = static_cast<std::uint64_t>(st.st_size);
    FileFingerprint fingerprint{size, static_cast<std::uint64_t>(st.st_uid), 0};
    Digest digest;
    FileWindow file(fd, size);
    // The first record of each name, the one libzip reads: a name repeated, however often and
    // wherever it points, adds its record to the digest and nothing more.
    std::array<std::optional<EntryPlacement>, 3> parts;
    if (const auto directory = find_archive_directory(file)) {
        add_span(file, digest, directory->records_at, directory->end - directory->records_at);
        // The records follow one another, so the walk reads no byte of the file twice however
        // many records the end record announces.
        std::uint64_t at = directory->offset;
        for (std::uint64_t index = 0; index < directory->count; ++index) {
            const auto read = read_central_record(file, at);
            if (!read) {
                break;
            }
            digest.add_number(read->bytes.size());
            digest.add(read->bytes);
            if (const auto part = property_part_index(read->name); part && !parts[*part]) {
                parts[*part] = read->record.placement;
            }
            at = read->next;
        }
    } else if (!file.error()) {
        // No archive to speak of: its last bytes, where an end record would be, tell it.
        const std::uint64_t tail_start = archive_tail_start(size);
        add_span(file, digest, tail_start, size - tail_start);
    }
    for (const auto& part : parts) {
        if (part) {
            add_part(file, digest, *part);
        }
    }
    if (cost != nullptr) {
        *cost = FingerprintCost{file.bytes_read(), digest.bytes_hashed()};
    }
    if (file.error()) {
        return std::unexpected(file.error());
    }
    fingerprint.digest = digest.value();
    return fingerprint;
}

bool inode_numbers_are_stable(int fd) {
    struct statfs fs {};
    return ::fstatfs(fd, &fs) != 0 || fs.f_type != k_fuse_magic;
}

}  // namespace dovrelle
