#include "parser_impl/zip_archive.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "parser_impl/central_directory.hpp"
#include "parser_impl/file_read_source.hpp"
#include "parser_impl/regular_file.hpp"
#include "parser_impl/zip_error_text.hpp"

namespace dovrelle {

void ZipArchive::Closer::operator()(zip_t* archive) const {
    // A read-only archive has nothing to write, but libzip still owns memory that only
    // zip_discard frees once zip_close has failed.
    if (zip_close(archive) != 0) {
        zip_discard(archive);
    }
}

DocxResult<ZipArchive> ZipArchive::open(const std::filesystem::path& path, std::size_t read_buffer) {
    // Opened by the real path bytes, never by a display text, so names that are not valid
    // Unicode still reach the file.
    auto opened = open_regular_file(path);
    if (!opened) {
        return std::unexpected(DocxError::io(opened.error()));
    }
    return open(std::move(*opened), read_buffer);
}

DocxResult<ZipArchive> ZipArchive::open(UniqueFd file, std::size_t read_buffer) {
    struct stat st {};
    if (::fstat(file.get(), &st) != 0) {
        return std::unexpected(DocxError::io(std::error_code(errno, std::generic_category())));
    }
    // libzip takes an empty file for an empty archive; as a document it is no ZIP archive at all.
    if (st.st_size == 0) {
        return std::unexpected(DocxError::zip(zip_error_code_text(ZIP_ER_NOZIP)));
    }
    auto view = find_archive_view(file.get(), static_cast<std::uint64_t>(st.st_size));
    if (!view) {
        return std::unexpected(std::move(view.error()));
    }
    const int fd = file.release();
    auto source = make_file_read_source(fd, read_buffer, view->size);  // owns `fd` from here on
    if (!source) {
        return std::unexpected(std::move(source.error()));
    }
    zip_error_t error;
    zip_error_init(&error);
    zip_t* archive = zip_open_from_source(*source, ZIP_RDONLY, &error);
    if (archive == nullptr) {
        zip_source_free(*source);  // closes the file
        auto failure = DocxError::zip(zip_error_code_text(zip_error_code_zip(&error)));
        zip_error_fini(&error);
        return std::unexpected(std::move(failure));
    }
    zip_error_fini(&error);
    return ZipArchive(archive, fd, static_cast<std::uint64_t>(st.st_size), view->size, view->directory);
}

std::uint64_t ZipArchive::entry_count() const {
    const zip_int64_t n = zip_get_num_entries(archive_.get(), 0);
    return n < 0 ? 0 : static_cast<std::uint64_t>(n);
}

DocxResult<std::optional<std::uint64_t>> ZipArchive::locate(const std::string& name) const {
    // ENC_RAW compares the stored bytes as they are: no case folding, no code-page guessing.
    const zip_int64_t index = zip_name_locate(archive_.get(), name.c_str(), ZIP_FL_ENC_RAW);
    if (index >= 0) {
        return static_cast<std::uint64_t>(index);
    }
    zip_error_t* error = zip_get_error(archive_.get());
    if (zip_error_code_zip(error) == ZIP_ER_NOENT) {
        zip_error_clear(archive_.get());
        return std::optional<std::uint64_t>{};
    }
    return std::unexpected(DocxError::zip(zip_error_text(error)));
}

DocxResult<EntryInfo> ZipArchive::info(std::uint64_t index) const {
    zip_stat_t st;
    zip_stat_init(&st);
    if (zip_stat_index(archive_.get(), index, ZIP_FL_ENC_RAW, &st) != 0) {
        return std::unexpected(DocxError::zip(zip_archive_error_text(archive_.get())));
    }
    EntryInfo entry;
    if ((st.valid & ZIP_STAT_NAME) != 0 && st.name != nullptr) {
        entry.name = st.name;
    }
    if ((st.valid & ZIP_STAT_SIZE) != 0) {
        entry.size = st.size;
    }
    if ((st.valid & ZIP_STAT_COMP_METHOD) != 0) {
        entry.method = st.comp_method;
    }
    if ((st.valid & ZIP_STAT_CRC) != 0) {
        entry.crc = st.crc;
    }
    entry.encrypted = (st.valid & ZIP_STAT_ENCRYPTION_METHOD) != 0 && st.encryption_method != ZIP_EM_NONE;
    return entry;
}

}  // namespace dovrelle
