#include "parser_impl/archive_writer.hpp"

#include <cerrno>
#include <ctime>
#include <span>
#include <system_error>

#include "parser_impl/buffered_file_writer.hpp"
#include "parser_impl/decoded_source.hpp"
#include "parser_impl/entry_time.hpp"
#include "parser_impl/zip_error_text.hpp"

namespace dovrelle {

// The write end libzip sees: the temporary file's descriptor. libzip's own file sources would
// write a second temporary file beside the target and rename it; this one writes in place.
struct ArchiveWriter::Sink {
    explicit Sink(int fd) : file(fd) {}
    BufferedFileWriter file;
    int write_errno = 0;  // set when the file itself refused bytes
    zip_error_t error{};
};

namespace {

zip_int64_t sink_fail(ArchiveWriter::Sink& sink, int code, int sys) {
    zip_error_set(&sink.error, code, sys);
    return -1;
}

zip_int64_t sink_write_fail(ArchiveWriter::Sink& sink, std::error_code failed) {
    sink.write_errno = failed.value();
    return sink_fail(sink, ZIP_ER_WRITE, failed.value());
}

zip_int64_t sink_callback(void* userdata, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    auto& sink = *static_cast<ArchiveWriter::Sink*>(userdata);
    switch (cmd) {
        case ZIP_SOURCE_SUPPORTS:
            return ZIP_SOURCE_SUPPORTS_WRITABLE;
        // The archive is always new: reading it back yields nothing.
        case ZIP_SOURCE_OPEN:
        case ZIP_SOURCE_READ:
        case ZIP_SOURCE_CLOSE:
        case ZIP_SOURCE_SEEK:
        case ZIP_SOURCE_TELL:
        case ZIP_SOURCE_FREE:
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, len, &sink.error);
            if (st == nullptr) {
                return -1;
            }
            zip_stat_init(st);
            st->size = 0;
            st->valid = ZIP_STAT_SIZE;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&sink.error, data, len);
        case ZIP_SOURCE_BEGIN_WRITE:
        case ZIP_SOURCE_ROLLBACK_WRITE:
        case ZIP_SOURCE_REMOVE:
            if (auto failed = sink.file.truncate(); failed) {
                return sink_fail(sink, ZIP_ER_WRITE, failed.value());
            }
            return 0;
        case ZIP_SOURCE_COMMIT_WRITE:
            // The last buffered bytes reach the file here; the flush to disk comes with the commit.
            if (auto failed = sink.file.flush(); failed) {
                return sink_write_fail(sink, failed);
            }
            return 0;
        case ZIP_SOURCE_WRITE:
            if (auto failed = sink.file.write(std::span(static_cast<const char*>(data), len)); failed) {
                return sink_write_fail(sink, failed);
            }
            return static_cast<zip_int64_t>(len);
        case ZIP_SOURCE_SEEK_WRITE: {
            auto* args = ZIP_SOURCE_GET_ARGS(zip_source_args_seek_t, data, len, &sink.error);
            if (args == nullptr) {
                return -1;
            }
            if (auto failed = sink.file.seek(args->offset, args->whence); failed) {
                // Seeking back flushes the buffer, so a full disk can surface here first.
                if (failed.value() == EINVAL) {
                    return sink_fail(sink, ZIP_ER_SEEK, failed.value());
                }
                return sink_write_fail(sink, failed);
            }
            return 0;
        }
        case ZIP_SOURCE_TELL_WRITE:
            return static_cast<zip_int64_t>(sink.file.tell());
        default:
            return sink_fail(sink, ZIP_ER_OPNOTSUPP, 0);
    }
}

}  // namespace

ArchiveWriter::ArchiveWriter(std::unique_ptr<Sink> sink, zip_t* archive)
    : sink_(std::move(sink)), archive_(archive) {}
ArchiveWriter::ArchiveWriter(ArchiveWriter&&) noexcept = default;
ArchiveWriter& ArchiveWriter::operator=(ArchiveWriter&&) noexcept = default;

ArchiveWriter::~ArchiveWriter() {
    archive_.reset();  // before the sink it writes into
    if (sink_) {
        zip_error_fini(&sink_->error);
    }
}

DocxResult<ArchiveWriter> ArchiveWriter::create(int fd) {
    auto sink = std::make_unique<Sink>(fd);
    zip_error_init(&sink->error);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_function_create(sink_callback, sink.get(), &error);
    if (source == nullptr) {
        auto failure = DocxError::zip(zip_error_text(&error));
        zip_error_fini(&error);
        zip_error_fini(&sink->error);
        return std::unexpected(std::move(failure));
    }
    zip_t* archive = zip_open_from_source(source, ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        zip_source_free(source);
        auto failure = DocxError::zip(zip_error_text(&error));
        zip_error_fini(&error);
        zip_error_fini(&sink->error);
        return std::unexpected(std::move(failure));
    }
    zip_error_fini(&error);
    return ArchiveWriter(std::move(sink), archive);
}

DocxResult<void> ArchiveWriter::add(const std::string& name, zip_source_t* source) {
    zip_t* archive = archive_.get();
    // ENC_GUESS keeps the stored bytes of the name and marks it UTF-8 only when it is.
    const zip_int64_t index = zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_GUESS);
    if (index < 0) {
        zip_source_free(source);
        return std::unexpected(DocxError::zip(zip_archive_error_text(archive)));
    }
    const auto at = static_cast<zip_uint64_t>(index);
    const DosDateTime stamp = dos_date_time_utc(std::time(nullptr));
    if (zip_set_file_compression(archive, at, ZIP_CM_DEFLATE, 0) != 0 ||
        zip_file_set_dostime(archive, at, stamp.time, stamp.date, 0) != 0) {
        return std::unexpected(DocxError::zip(zip_archive_error_text(archive)));
    }
    return {};
}

DocxResult<void> ArchiveWriter::add_copy(const ZipArchive& source, std::uint64_t index,
                                         const std::string& name) {
    auto info = source.info(index);
    if (!info) {
        return std::unexpected(std::move(info.error()));
    }
    zip_source_t* data = nullptr;
    if (info->method != ZIP_CM_DEFLATE || info->encrypted) {
        // Decoded by us, CRC checked, then deflated by libzip; an encrypted entry fails to open.
        auto decoded = make_decoded_source(source, index);
        if (!decoded) {
            return std::unexpected(std::move(decoded.error()));
        }
        data = *decoded;
    } else {
        // The whole entry from another archive: libzip hands over its compressed bytes, which
        // are already Deflate, and writes them unchanged with their CRC.
        data = zip_source_zip(archive_.get(), source.handle(), index, 0, 0, -1);
        if (data == nullptr) {
            return std::unexpected(DocxError::zip(zip_archive_error_text(archive_.get())));
        }
    }
    return add(name, data);
}

DocxResult<void> ArchiveWriter::add_text(const std::string& name, const std::string& content) {
    zip_source_t* data = zip_source_buffer(archive_.get(), content.data(), content.size(), 0);
    if (data == nullptr) {
        return std::unexpected(DocxError::zip(zip_archive_error_text(archive_.get())));
    }
    return add(name, data);
}

DocxResult<void> ArchiveWriter::finish() {
    zip_t* archive = archive_.get();
    if (zip_close(archive) == 0) {
        (void)archive_.release();  // zip_close freed it
        return {};
    }
    // A refused write is a failure of the file, and so is an entry whose content cannot be read
    // or decoded (a bad CRC, damaged data) while it is copied; everything else is one of the archive.
    if (sink_->write_errno != 0) {
        return std::unexpected(DocxError::io(std::error_code(sink_->write_errno, std::generic_category())));
    }
    const int code = zip_error_code_zip(zip_get_error(archive));
    if (code == ZIP_ER_CRC || code == ZIP_ER_READ) {
        return std::unexpected(DocxError::io(zip_archive_error_text(archive)));
    }
    return std::unexpected(DocxError::zip(zip_archive_error_text(archive)));
}

}  // namespace dovrelle
