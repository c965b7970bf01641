#include "parser_impl/file_fingerprint.hpp"

#include <sys/vfs.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "parser_impl/central_directory.hpp"
#include "parser_impl/file_window.hpp"
#include "parser_impl/package_parts.hpp"
#include "parser_impl/sorted_local_headers.hpp"

namespace dovrelle {

namespace {

// The magic number statfs(2) gives a FUSE mount.
constexpr decltype(statfs::f_type) k_fuse_magic = 0x65735546;

// Long pieces (a large directory's records) are read through the window in steps of this size.
constexpr std::size_t k_read_step = std::size_t{1} << 20;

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

bool is_property_part(std::string_view name) {
    return name == k_core_part || name == k_app_part || name == k_custom_part;
}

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

// Bytes of the file from `start` up to `end`.
struct Span {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
};

// The bytes of every property part, each its local header and stored bytes as far as a readable
// part can go, as the least set of disjoint spans in file order. The directory's own bytes,
// already in the digest, say which records placed them where; hashing each byte once more than
// that would only let a directory that repeats or overlaps its records multiply the work.
std::vector<Span> property_part_spans(FileWindow& file, std::vector<EntryPlacement>& parts) {
    std::sort(parts.begin(), parts.end(), [](const EntryPlacement& a, const EntryPlacement& b) {
        return a.header_offset < b.header_offset;
    });
    SortedLocalHeaders headers(file, parts);
    std::vector<Span> spans;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // A part without a local header has no bytes of its own to tell it by.
        const auto header = headers.length(i);
        if (!header) {
            continue;
        }
        // Within the file, so neither sum can overflow: a header is at most 30 + 2 × 65,535 bytes.
        const std::uint64_t start = parts[i].header_offset;
        const std::uint64_t end =
            std::min(file.size(), start + *header + std::min(parts[i].compressed_size, k_max_part_size));
        if (!spans.empty() && start <= spans.back().end) {
            spans.back().end = std::max(spans.back().end, end);
        } else {
            spans.push_back(Span{start, end});
        }
    }
    return spans;
}

}  // namespace

std::expected<FileFingerprint, std::error_code> fingerprint_file(int fd, const struct stat& st,
                                                                 FingerprintCost* cost) {
    const auto size = static_cast<std::uint64_t>(st.st_size);
    FileFingerprint fingerprint{size, static_cast<std::uint64_t>(st.st_uid), 0};
    Digest digest;
    FileWindow file(fd, size);
    std::vector<EntryPlacement> parts;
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
            if (is_property_part(read->name)) {
                parts.push_back(read->record.placement);
            }
            at = read->next;
        }
    } else if (!file.error()) {
        // No archive to speak of: its last bytes, where an end record would be, tell it.
        const std::uint64_t tail_start = archive_tail_start(size);
        add_span(file, digest, tail_start, size - tail_start);
    }
    for (const Span& span : property_part_spans(file, parts)) {
        digest.add_number(span.start);
        add_span(file, digest, span.start, span.end - span.start);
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
