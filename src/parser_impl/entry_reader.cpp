#include "parser_impl/entry_reader.hpp"

#include <fmt/format.h>
#include <zstd.h>

#include "parser_impl/crc32.hpp"
#include "parser_impl/zip_error_text.hpp"

namespace dovrelle {

struct EntryReader::Zstd {
    struct DCtxFree {
        void operator()(ZSTD_DCtx* ctx) const { ZSTD_freeDCtx(ctx); }
    };
    std::unique_ptr<ZSTD_DCtx, DCtxFree> ctx{ZSTD_createDCtx()};
    std::vector<char> raw = std::vector<char>(ZSTD_DStreamInSize());
    ZSTD_inBuffer in{nullptr, 0, 0};
    std::size_t last_result = 1;  // 0 once a frame is complete
    bool raw_done = false;
    bool finished = false;
    std::uint64_t produced = 0;
    std::uint32_t crc = 0;
};

EntryReader::EntryReader(zip_file_t* file, EntryInfo info) : file_(file), info_(std::move(info)) {}
EntryReader::EntryReader(EntryReader&&) noexcept = default;
EntryReader& EntryReader::operator=(EntryReader&&) noexcept = default;
EntryReader::~EntryReader() = default;

DocxResult<EntryReader> EntryReader::open(const ZipArchive& archive, std::uint64_t index) {
    auto info = archive.info(index);
    if (!info) {
        return std::unexpected(std::move(info.error()));
    }
    const bool zstd = info->method == k_zstd_method && !info->encrypted;
    zip_file_t* file = zip_fopen_index(archive.handle(), index, zstd ? ZIP_FL_COMPRESSED : 0);
    if (file == nullptr) {
        return std::unexpected(DocxError::zip(zip_archive_error_text(archive.handle())));
    }
    EntryReader reader(file, std::move(*info));
    if (zstd) {
        reader.zstd_ = std::make_unique<Zstd>();
        if (!reader.zstd_->ctx) {
            return std::unexpected(DocxError::zip("cannot create a Zstandard decoder"));
        }
    }
    return reader;
}

DocxResult<std::size_t> EntryReader::read(std::span<char> out) {
    if (out.empty()) {
        return std::size_t{0};
    }
    if (zstd_) {
        return read_zstd(out);
    }
    const zip_int64_t n = zip_fread(file_.get(), out.data(), out.size());
    if (n < 0) {
        return std::unexpected(DocxError::io(zip_error_text(zip_file_get_error(file_.get()))));
    }
    return static_cast<std::size_t>(n);
}

DocxResult<std::size_t> EntryReader::read_zstd(std::span<char> out) {
    Zstd& z = *zstd_;
    if (z.finished) {
        return std::size_t{0};
    }
    ZSTD_outBuffer dst{out.data(), out.size(), 0};
    while (dst.pos == 0) {
        if (z.in.pos == z.in.size && !z.raw_done) {
            const zip_int64_t n = zip_fread(file_.get(), z.raw.data(), z.raw.size());
            if (n < 0) {
                return std::unexpected(DocxError::io(zip_error_text(zip_file_get_error(file_.get()))));
            }
            if (n == 0) {
                z.raw_done = true;
            }
            z.in = ZSTD_inBuffer{z.raw.data(), static_cast<std::size_t>(n), 0};
        }
        if (z.in.pos == z.in.size && z.raw_done) {
            // All compressed bytes are in; a frame cut short, a size or a CRC that disagrees with
            // the directory means the entry is damaged.
            if (z.last_result != 0) {
                return std::unexpected(DocxError::io("truncated Zstandard data"));
            }
            if (z.produced != info_.size) {
                return std::unexpected(DocxError::io("Zstandard data does not match the declared size"));
            }
            if (info_.crc && *info_.crc != z.crc) {
                return std::unexpected(DocxError::io("CRC error"));
            }
            z.finished = true;
            return std::size_t{0};
        }
        z.last_result = ZSTD_decompressStream(z.ctx.get(), &dst, &z.in);
        if (ZSTD_isError(z.last_result) != 0) {
            return std::unexpected(
                DocxError::io(fmt::format("Zstandard: {}", ZSTD_getErrorName(z.last_result))));
        }
    }
    z.produced += dst.pos;
    z.crc = crc32_update(z.crc, std::span(reinterpret_cast<const unsigned char*>(out.data()), dst.pos));
    return dst.pos;
}

DocxResult<std::string> read_whole_entry(const ZipArchive& archive, std::uint64_t index,
                                         std::uint64_t limit) {
    auto reader = EntryReader::open(archive, index);
    if (!reader) {
        return std::unexpected(std::move(reader.error()));
    }
    const auto too_large = [limit] {
        return DocxError::io(fmt::format("entry is larger than the limit of {} bytes", limit));
    };
    if (reader->declared_size() > limit) {
        return std::unexpected(too_large());
    }
    std::string content;
    content.reserve(static_cast<std::size_t>(reader->declared_size()));
    char buffer[16384];
    for (;;) {
        auto n = reader->read(buffer);
        if (!n) {
            return std::unexpected(std::move(n.error()));
        }
        if (*n == 0) {
            break;
        }
        if (content.size() + *n > limit) {
            return std::unexpected(too_large());
        }
        content.append(buffer, *n);
    }
    return content;
}

}  // namespace dovrelle
