// A new ZIP archive written by libzip straight into an open file descriptor (the temporary file),
// so libzip makes no temporary file of its own beside it.
#pragma once

#include <zip.h>

#include <cstdint>
#include <memory>
#include <string>

#include "core/error.hpp"
#include "parser_impl/zip_archive.hpp"

namespace dovrelle {

class ArchiveWriter {
public:
    // Zip when libzip refuses the descriptor.
    [[nodiscard]] static DocxResult<ArchiveWriter> create(int fd);

    // Appends the source entry at `index` under `name`: a Deflate entry's compressed bytes are
    // copied as they are, other methods are decoded (CRC checked) and deflated at finish().
    [[nodiscard]] DocxResult<void> add_copy(const ZipArchive& source, std::uint64_t index,
                                            const std::string& name);
    // Appends `content` under `name`, deflated; `content` must stay alive until finish().
    [[nodiscard]] DocxResult<void> add_text(const std::string& name, const std::string& content);
    // Writes every entry and the central directory: Io when writing the file fails, Zip when
    // an entry cannot be read or decoded or the archive cannot be completed.
    [[nodiscard]] DocxResult<void> finish();

    ArchiveWriter(ArchiveWriter&&) noexcept;
    ArchiveWriter& operator=(ArchiveWriter&&) noexcept;
    ~ArchiveWriter();

    // The descriptor end libzip writes into; defined beside the callback that serves it.
    struct Sink;

private:
    struct Discard {
        void operator()(zip_t* archive) const { zip_discard(archive); }
    };
    ArchiveWriter(std::unique_ptr<Sink> sink, zip_t* archive);
    [[nodiscard]] DocxResult<void> add(const std::string& name, zip_source_t* source);

    std::unique_ptr<Sink> sink_;
    std::unique_ptr<zip_t, Discard> archive_;  // discarded unless finish() closed it
};

}  // namespace dovrelle
