#include "support/zip_builder.hpp"

#include <zip.h>
#include <zstd.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>

namespace dovrelle::test {

namespace {

void put16(std::string& out, std::uint32_t v) {
    out += static_cast<char>(v & 0xFF);
    out += static_cast<char>((v >> 8) & 0xFF);
}
void put32(std::string& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

struct Encoded {
    std::string raw;
    std::uint32_t crc = 0;
    ZipMethod method = ZipMethod::Stored;
};

// Runs the content through a throw-away in-memory archive so libzip's own zlib and bzip2
// encoders produce the stream; the stream and CRC are then read back raw.
Encoded libzip_encode(std::string_view content, ZipMethod method) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
    if (buffer == nullptr) {
        throw std::runtime_error("zip_source_buffer_create failed");
    }
    zip_source_keep(buffer);
    zip_t* writer = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
    if (writer == nullptr) {
        throw std::runtime_error("zip_open_from_source failed");
    }
    zip_source_t* data = zip_source_buffer(writer, content.data(), content.size(), 0);
    if (data == nullptr || zip_file_add(writer, "e", data, 0) < 0 ||
        zip_set_file_compression(writer, 0, static_cast<zip_int32_t>(method), 0) != 0 ||
        zip_close(writer) != 0) {
        throw std::runtime_error("libzip could not encode the test entry");
    }

    zip_source_keep(buffer);
    zip_t* reader = zip_open_from_source(buffer, ZIP_RDONLY, &error);
    if (reader == nullptr) {
        throw std::runtime_error("cannot reopen the encoded entry");
    }
    zip_stat_t st;
    zip_stat_init(&st);
    zip_stat_index(reader, 0, 0, &st);
    Encoded out;
    out.crc = st.crc;
    out.method = static_cast<ZipMethod>(st.comp_method);
    zip_file_t* file = zip_fopen_index(reader, 0, ZIP_FL_COMPRESSED);
    if (file == nullptr) {
        throw std::runtime_error("cannot read the encoded entry");
    }
    char chunk[8192];
    for (zip_int64_t n; (n = zip_fread(file, chunk, sizeof chunk)) > 0;) {
        out.raw.append(chunk, static_cast<std::size_t>(n));
    }
    zip_fclose(file);
    zip_discard(reader);
    zip_source_free(buffer);
    zip_error_fini(&error);
    return out;
}

Encoded encode(std::string_view content, ZipMethod method) {
    if (method != ZipMethod::Zstd) {
        return libzip_encode(content, method);
    }
    Encoded out;
    out.crc = libzip_encode(content, ZipMethod::Stored).crc;
    out.method = ZipMethod::Zstd;
    out.raw.resize(ZSTD_compressBound(content.size()));
    const std::size_t n = ZSTD_compress(out.raw.data(), out.raw.size(), content.data(), content.size(), 3);
    if (ZSTD_isError(n) != 0) {
        throw std::runtime_error("ZSTD_compress failed");
    }
    out.raw.resize(n);
    return out;
}

}  // namespace

std::string compress_stream(std::string_view content, ZipMethod method, ZipMethod* used) {
    Encoded e = encode(content, method);
    if (used != nullptr) {
        *used = e.method;
    }
    return e.raw;
}

std::uint32_t zip_crc32(std::string_view content) { return libzip_encode(content, ZipMethod::Stored).crc; }

ZipBuilder& ZipBuilder::add(std::string name, std::string content, ZipMethod method) {
    ZipEntrySpec entry;
    entry.name = std::move(name);
    entry.content = std::move(content);
    entry.method = method;
    return add(std::move(entry));
}

ZipBuilder& ZipBuilder::add(ZipEntrySpec entry) {
    entries_.push_back(std::move(entry));
    return *this;
}

ZipBuilder& ZipBuilder::add_folder(std::string name) { return add(std::move(name), {}, ZipMethod::Stored); }

ZipBuilder& ZipBuilder::comment(std::string text) {
    comment_ = std::move(text);
    return *this;
}

std::string ZipBuilder::build() const {
    constexpr std::uint32_t k_dos_time = (12U << 11) | (30U << 5);                  // 12:30:00
    constexpr std::uint32_t k_dos_date = ((2024U - 1980U) << 9) | (5U << 5) | 17U;  // 2024-05-17
    std::string out;
    std::string directory;
    for (const ZipEntrySpec& entry : entries_) {
        Encoded e = encode(entry.content, entry.method);
        if (entry.raw_stream) {
            e.raw = *entry.raw_stream;
            e.method = entry.method;
        }
        const std::uint32_t crc = entry.bad_crc ? ~e.crc : e.crc;
        const std::uint32_t size =
            entry.declared_size.value_or(static_cast<std::uint32_t>(entry.content.size()));
        const std::uint32_t flags = (entry.encrypted_flag ? 1U : 0U) | (entry.utf8_flag ? 0x800U : 0U);
        const std::uint32_t version = e.method == ZipMethod::Zstd ? 63 : 20;
        const bool folder = !entry.name.empty() && entry.name.back() == '/';
        const auto offset = static_cast<std::uint32_t>(out.size());

        put32(out, 0x04034b50);
        put16(out, version);
        put16(out, flags);
        put16(out, static_cast<std::uint32_t>(e.method));
        put16(out, k_dos_time);
        put16(out, k_dos_date);
        put32(out, crc);
        put32(out, static_cast<std::uint32_t>(e.raw.size()));
        put32(out, size);
        put16(out, static_cast<std::uint32_t>(entry.name.size()));
        put16(out, 0);
        out += entry.name;
        out += e.raw;

        put32(directory, 0x02014b50);
        put16(directory, (3U << 8) | 63U);
        put16(directory, version);
        put16(directory, flags);
        put16(directory, static_cast<std::uint32_t>(e.method));
        put16(directory, k_dos_time);
        put16(directory, k_dos_date);
        put32(directory, crc);
        put32(directory, static_cast<std::uint32_t>(e.raw.size()));
        put32(directory, size);
        put16(directory, static_cast<std::uint32_t>(entry.name.size()));
        put16(directory, 0);  // extra
        put16(directory, 0);  // comment
        put16(directory, 0);  // disk
        put16(directory, 0);  // internal attributes
        put32(directory, folder ? ((040755U << 16) | 0x10U) : (0100644U << 16));
        put32(directory, offset);
        directory += entry.name;
    }
    const auto directory_offset = static_cast<std::uint32_t>(out.size());
    out += directory;
    put32(out, 0x06054b50);
    put16(out, 0);
    put16(out, 0);
    put16(out, static_cast<std::uint32_t>(entries_.size()));
    put16(out, static_cast<std::uint32_t>(entries_.size()));
    put32(out, static_cast<std::uint32_t>(directory.size()));
    put32(out, directory_offset);
    put16(out, static_cast<std::uint32_t>(comment_.size()));
    out += comment_;
    return out;
}

void ZipBuilder::write(const std::filesystem::path& path) const { write_file(path, build()); }

void write_file(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

std::string read_file(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace dovrelle::test
