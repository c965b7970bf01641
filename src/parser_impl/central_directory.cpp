#include "parser_impl/central_directory.hpp"

#include <zip.h>

#include <optional>
#include <string>
#include <string_view>

#include "parser_impl/file_window.hpp"
#include "parser_impl/zip_error_text.hpp"

namespace dovrelle {

namespace {

constexpr std::string_view k_end_signature{"PK\x05\x06", 4};
constexpr std::string_view k_zip64_locator_signature{"PK\x06\x07", 4};
constexpr std::string_view k_zip64_end_signature{"PK\x06\x06", 4};
constexpr std::string_view k_central_signature{"PK\x01\x02", 4};
constexpr std::string_view k_local_signature{"PK\x03\x04", 4};
constexpr std::size_t k_end_record_bytes = 22;
constexpr std::size_t k_zip64_locator_bytes = 20;
constexpr std::size_t k_zip64_end_record_bytes = 56;
constexpr std::size_t k_central_header_bytes = 46;
// The end record with the longest comment, and the ZIP64 locator in front of it.
constexpr std::uint64_t k_tail_bytes = k_end_record_bytes + 0xFFFF + k_zip64_locator_bytes;
constexpr std::uint16_t k_zip64_extra_id = 0x0001;
constexpr std::size_t k_directory_read_ahead = std::size_t{64} << 10;
constexpr std::uint32_t k_in_zip64_extra = 0xFFFFFFFF;

// What an end record names: the directory, and where that directory would end in an archive
// with nothing between them (the end record itself, or the ZIP64 end record in front of it).
struct NamedDirectory {
    DirectoryLocation location;
    std::uint64_t size = 0;
    std::uint64_t follows_at = 0;
};

// The directory that the end record at `at` in `tail`, which starts at `tail_start` in the file,
// describes, through its ZIP64 record when a locator stands in front of it.
std::optional<NamedDirectory> directory_of(FileWindow& file, std::string_view tail, std::uint64_t tail_start,
                                           std::size_t at) {
    const std::string_view end = tail.substr(at, k_end_record_bytes);
    NamedDirectory named{{le32(end, 16), le16(end, 10)}, le32(end, 12), tail_start + at};
    if (at < k_zip64_locator_bytes) {
        return named;
    }
    const std::string_view locator = tail.substr(at - k_zip64_locator_bytes, k_zip64_locator_bytes);
    if (!locator.starts_with(k_zip64_locator_signature)) {
        return named;
    }
    const std::uint64_t record_at = le64(locator, 8);
    const auto record = file.bytes(record_at, k_zip64_end_record_bytes);
    if (!record || !record->starts_with(k_zip64_end_signature)) {
        return std::nullopt;
    }
    return NamedDirectory{{le64(*record, 48), le64(*record, 32)}, le64(*record, 40), record_at};
}

// The last bytes of the file, where its end record and a comment of any length lie.
struct Tail {
    std::uint64_t start = 0;
    std::string bytes;
};

std::optional<Tail> read_tail(FileWindow& file) {
    const std::uint64_t start = archive_tail_start(file.size());
    const auto bytes = file.bytes(start, static_cast<std::size_t>(file.size() - start));
    if (!bytes) {
        return std::nullopt;
    }
    return Tail{start, std::string(*bytes)};  // copied: the window is reused for the directories
}

// Calls `visit(at)` for each place in the tail where an end record starts.
template <typename Visit>
void for_each_end_record(const std::string& tail, Visit&& visit) {
    for (std::size_t at = tail.find(k_end_signature);
         at != std::string::npos && at + k_end_record_bytes <= tail.size();
         at = tail.find(k_end_signature, at + 1)) {
        if (!visit(at)) {
            return;
        }
    }
}

// Values of the ZIP64 extra field, present for each 32-bit field that holds 0xFFFFFFFF, in the
// order uncompressed size, compressed size, local-header offset; without that field the 32-bit
// values stand as they are, as libzip takes them. False for a field too short for its values.
bool apply_zip64_extra(std::string_view extra, std::uint32_t size32, std::uint32_t compressed32,
                       std::uint32_t offset32, CentralRecord& record) {
    for (std::size_t at = 0; at + 4 <= extra.size();) {
        const std::uint16_t id = le16(extra, at);
        const std::size_t length = le16(extra, at + 2);
        if (at + 4 + length > extra.size()) {
            return false;
        }
        if (id == k_zip64_extra_id) {
            const std::string_view data = extra.substr(at + 4, length);
            std::size_t pos = 0;
            const auto next = [&](std::uint64_t& value) {
                if (pos + 8 > data.size()) {
                    return false;
                }
                value = le64(data, pos);
                pos += 8;
                return true;
            };
            if (size32 == k_in_zip64_extra && !next(record.size)) {
                return false;
            }
            if (compressed32 == k_in_zip64_extra && !next(record.placement.compressed_size)) {
                return false;
            }
            if (offset32 == k_in_zip64_extra && !next(record.placement.header_offset)) {
                return false;
            }
            return true;
        }
        at += 4 + length;
    }
    return true;
}

// True when libzip read the entry at `index` with the same sizes and CRC. Names are not compared:
// libzip hands some out changed (NUL bytes as blanks, the name of a Unicode path field instead).
bool libzip_agrees(const ZipArchive& archive, std::uint64_t index, const CentralRecord& record) {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive.handle(), index, ZIP_FL_ENC_RAW, &st) != 0) {
        return false;
    }
    constexpr zip_uint64_t k_needed = ZIP_STAT_SIZE | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC;
    return (st.valid & k_needed) == k_needed && st.size == record.size &&
           st.comp_size == record.placement.compressed_size && st.crc == record.crc;
}

// The placements of the directory at `location` when it lists the entries libzip read, in order.
std::optional<std::vector<EntryPlacement>> placements_if_agreeing(FileWindow& file, const ZipArchive& archive,
                                                                  const DirectoryLocation& location) {
    if (location.count != archive.entry_count()) {
        return std::nullopt;
    }
    std::vector<EntryPlacement> placements;
    placements.reserve(static_cast<std::size_t>(location.count));
    std::uint64_t at = location.offset;
    for (std::uint64_t index = 0; index < location.count; ++index) {
        const auto read = read_central_record(file, at);
        if (!read || !libzip_agrees(archive, index, read->record)) {
            return std::nullopt;
        }
        placements.push_back(read->record.placement);
        at = read->next;
    }
    return placements;
}

// The directories whose records libzip would read as it searches the tail for end records: for
// each end record there, libzip reads the records of the directory it names when that directory
// has bytes, ends before the end record does, and starts with a central record; every other end
// record it drops at once. libzip also compares, record by record, every such directory with the
// best one before it, so an archive that names many of them costs their sizes added up, which
// overlapping directories make many times the file. At most `enough` are looked for.
std::vector<NamedDirectory> readable_directories(FileWindow& file, const Tail& tail, std::size_t enough) {
    std::vector<NamedDirectory> found;
    for_each_end_record(tail.bytes, [&](std::size_t at) {
        const auto named = directory_of(file, tail.bytes, tail.start, at);
        if (named && named->size > 0 && named->location.offset <= tail.start + at &&
            named->size <= tail.start + at - named->location.offset) {
            const auto first = file.bytes(named->location.offset, k_central_signature.size());
            if (first && *first == k_central_signature) {
                found.push_back(*named);
            }
        }
        return found.size() < enough;
    });
    return found;
}

}  // namespace

std::uint64_t archive_tail_start(std::uint64_t file_size) {
    return file_size > k_tail_bytes ? file_size - k_tail_bytes : 0;
}

std::optional<std::uint64_t> local_header_length(FileWindow& file, const EntryPlacement& placement,
                                                 std::size_t read_ahead) {
    const auto header = file.bytes(placement.header_offset, k_local_header_bytes, read_ahead);
    if (!header || !header->starts_with(k_local_signature)) {
        return std::nullopt;
    }
    return k_local_header_bytes + std::uint64_t{le16(*header, 26)} + le16(*header, 28);
}

std::optional<CentralRecordAt> read_central_record(FileWindow& file, std::uint64_t at) {
    // The records follow each other: a few hundred of them come in one read.
    const auto header = file.bytes(at, k_central_header_bytes, k_directory_read_ahead);
    if (!header || !header->starts_with(k_central_signature)) {
        return std::nullopt;
    }
    // Every field is taken before the next read reuses the window.
    const std::uint32_t crc = le32(*header, 16);
    const std::uint32_t compressed32 = le32(*header, 20);
    const std::uint32_t size32 = le32(*header, 24);
    const std::size_t name_length = le16(*header, 28);
    const std::size_t extra_length = le16(*header, 30);
    const std::size_t comment_length = le16(*header, 32);
    const std::uint32_t offset32 = le32(*header, 42);
    const std::uint64_t length = k_central_header_bytes + name_length + extra_length + comment_length;
    const auto whole = file.bytes(at, static_cast<std::size_t>(length));
    if (!whole) {
        return std::nullopt;
    }
    CentralRecordAt read{{{offset32, compressed32}, size32, crc},
                         whole->substr(k_central_header_bytes, name_length),
                         *whole,
                         at + length};
    if (!apply_zip64_extra(whole->substr(k_central_header_bytes + name_length, extra_length), size32,
                           compressed32, offset32, read.record)) {
        return std::nullopt;
    }
    return read;
}

namespace {

// The directory of the first end record in `tail` that is placed right after its directory.
std::optional<ArchiveDirectory> placed_directory(FileWindow& file, const Tail& tail) {
    std::optional<ArchiveDirectory> found;
    for_each_end_record(tail.bytes, [&](std::size_t at) {
        const auto named = directory_of(file, tail.bytes, tail.start, at);
        const std::uint64_t record_end =
            tail.start + at + k_end_record_bytes + le16(tail.bytes, at + k_end_record_bytes - 2);
        if (named && named->location.offset + named->size == named->follows_at && record_end <= file.size()) {
            found = ArchiveDirectory{named->location.offset, named->location.count, named->follows_at,
                                     record_end};
            return false;
        }
        return true;
    });
    return found;
}

}  // namespace

std::optional<ArchiveDirectory> find_archive_directory(FileWindow& file) {
    const auto tail = read_tail(file);
    return tail ? placed_directory(file, *tail) : std::nullopt;
}

DocxResult<ArchiveView> find_archive_view(int fd, std::uint64_t file_size) {
    FileWindow file(fd, file_size);
    auto tail = read_tail(file);
    if (!tail) {
        if (file.error()) {
            return std::unexpected(DocxError::io(file.error()));
        }
        return ArchiveView{file_size, std::nullopt};  // too short for an end record: libzip says so
    }
    // Without a placed record libzip meets the same failure and reports it.
    const auto placed = placed_directory(file, *tail);
    ArchiveView view{placed ? placed->end : file_size, std::nullopt};
    // The tail libzip searches is that of the view: the file's own unless the view is shorter.
    FileWindow shown(fd, view.size);
    if (view.size != file_size) {
        tail = read_tail(shown);
    }
    const auto directories = tail ? readable_directories(shown, *tail, 2) : std::vector<NamedDirectory>{};
    if (shown.error() || file.error()) {
        return std::unexpected(DocxError::io(shown.error() ? shown.error() : file.error()));
    }
    if (directories.size() > 1) {
        return std::unexpected(DocxError::zip("more than one central directory at the end of the archive"));
    }
    if (!directories.empty()) {
        view.directory = directories.front().location;
    }
    return view;
}

DocxResult<std::vector<EntryPlacement>> read_entry_placements(const ZipArchive& archive) {
    if (!archive.directory()) {
        if (archive.entry_count() == 0) {
            return std::vector<EntryPlacement>{};
        }
        return std::unexpected(DocxError::zip(zip_error_code_text(ZIP_ER_INCONS)));
    }
    FileWindow file(archive.fd(), archive.shown_size());
    auto placements = placements_if_agreeing(file, archive, *archive.directory());
    if (file.error()) {
        return std::unexpected(DocxError::io(file.error()));
    }
    if (!placements) {
        // The file changed since libzip read it.
        return std::unexpected(DocxError::zip(zip_error_code_text(ZIP_ER_INCONS)));
    }
    return std::move(*placements);
}

}  // namespace dovrelle
