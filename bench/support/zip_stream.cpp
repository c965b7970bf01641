#include "support/zip_stream.hpp"

#include <zlib.h>

#include <limits>

namespace dovrelle::bench {

namespace {

// 1980-01-01 00:00, the earliest DOS time: fixed so that generated packages are reproducible.
constexpr std::uint16_t k_dos_time = 0;
constexpr std::uint16_t k_dos_date = (0 << 9) | (1 << 5) | 1;

void le16(std::string& out, std::uint16_t v) {
    out += static_cast<char>(v & 0xff);
    out += static_cast<char>(v >> 8);
}

void le32(std::string& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) {
        out += static_cast<char>((v >> (8 * i)) & 0xff);
    }
}

}  // namespace

bool ZipStream::open(const std::filesystem::path& path) {
    file_.reset(std::fopen(path.c_str(), "wb"));
    offset_ = 0;
    entries_.clear();
    return file_ != nullptr;
}

bool ZipStream::put(std::string_view bytes) {
    if (std::fwrite(bytes.data(), 1, bytes.size(), file_.get()) != bytes.size()) {
        return false;
    }
    offset_ += bytes.size();
    return true;
}

bool ZipStream::add(std::string_view name, std::string_view data, std::uint32_t crc,
                    std::uint64_t uncompressed_size, bool deflate) {
    constexpr auto k_max = std::numeric_limits<std::uint32_t>::max();
    // No ZIP64: every benchmark package stays far below 4 GiB.
    if (!file_ || offset_ >= k_max || data.size() >= k_max || uncompressed_size >= k_max) {
        return false;
    }
    Entry entry{std::string(name),
                crc,
                static_cast<std::uint32_t>(data.size()),
                static_cast<std::uint32_t>(uncompressed_size),
                static_cast<std::uint32_t>(offset_),
                static_cast<std::uint16_t>(deflate ? 8 : 0)};
    std::string header;
    le32(header, 0x04034b50);
    le16(header, 20);
    le16(header, 0);
    le16(header, entry.method);
    le16(header, k_dos_time);
    le16(header, k_dos_date);
    le32(header, entry.crc);
    le32(header, entry.compressed);
    le32(header, entry.uncompressed);
    le16(header, static_cast<std::uint16_t>(entry.name.size()));
    le16(header, 0);
    header += entry.name;
    if (!put(header) || !put(data)) {
        return false;
    }
    entries_.push_back(std::move(entry));
    return true;
}

bool ZipStream::repeat_last(std::string_view name) {
    if (entries_.empty()) {
        return false;
    }
    Entry record = entries_.back();
    record.name = name;
    entries_.push_back(std::move(record));
    return true;
}

bool ZipStream::finish() {
    if (!file_) {
        return false;
    }
    const std::uint64_t directory_start = offset_;
    std::string directory;
    for (const Entry& entry : entries_) {
        le32(directory, 0x02014b50);
        le16(directory, (3 << 8) | 20);  // made by Unix, so external attributes hold a mode
        le16(directory, 20);
        le16(directory, 0);
        le16(directory, entry.method);
        le16(directory, k_dos_time);
        le16(directory, k_dos_date);
        le32(directory, entry.crc);
        le32(directory, entry.compressed);
        le32(directory, entry.uncompressed);
        le16(directory, static_cast<std::uint16_t>(entry.name.size()));
        le16(directory, 0);
        le16(directory, 0);
        le16(directory, 0);
        le16(directory, 0);
        le32(directory, 0100644u << 16);
        le32(directory, entry.offset);
        directory += entry.name;
    }
    std::string end;
    le32(end, 0x06054b50);
    le16(end, 0);
    le16(end, 0);
    le16(end, static_cast<std::uint16_t>(entries_.size()));
    le16(end, static_cast<std::uint16_t>(entries_.size()));
    le32(end, static_cast<std::uint32_t>(directory.size()));
    le32(end, static_cast<std::uint32_t>(directory_start));
    le16(end, 0);
    const bool written = entries_.size() < 0xffff && put(directory) && put(end);
    const bool closed = std::fclose(file_.release()) == 0;
    return written && closed;
}

std::string deflate_raw(std::string_view data, int level) {
    z_stream stream{};
    if (deflateInit2(&stream, level, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        return {};
    }
    std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
    stream.avail_in = static_cast<uInt>(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int status = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return status == Z_STREAM_END ? out : std::string{};
}

std::uint32_t crc_of(std::string_view data) {
    return static_cast<std::uint32_t>(
        crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
}

}  // namespace dovrelle::bench
