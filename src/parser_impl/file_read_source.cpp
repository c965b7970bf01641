#include "parser_impl/file_read_source.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <memory>
#include <system_error>
#include <vector>

#include "parser_impl/file_window.hpp"
#include "parser_impl/zip_error_text.hpp"

namespace dovrelle {

namespace {

struct FileReadState {
    int fd = -1;
    std::uint64_t size = 0;  // as the file was when opened; the archive is read against that
    time_t mtime = 0;
    std::uint64_t pos = 0;
    std::vector<char> buffer;
    std::uint64_t buffer_start = 0;  // file offset of buffer[0]
    std::size_t buffer_len = 0;      // bytes of the buffer that hold file data
    zip_error_t error{};

    ~FileReadState() {
        if (fd >= 0) {
            ::close(fd);
        }
        zip_error_fini(&error);
    }
};

// Bytes of the file at `offset` into `out`, short only at the end of the file; -1 on failure.
zip_int64_t pread_all(FileReadState& state, char* out, std::size_t n, std::uint64_t offset) {
    const auto done = read_at(state.fd, out, n, offset);
    if (!done) {
        zip_error_set(&state.error, ZIP_ER_READ, done.error().value());
        return -1;
    }
    return static_cast<zip_int64_t>(*done);
}

zip_int64_t read_at_pos(FileReadState& state, char* out, std::uint64_t len) {
    const std::uint64_t left = state.pos < state.size ? state.size - state.pos : 0;
    const std::size_t want = static_cast<std::size_t>(std::min(len, left));
    std::size_t done = 0;
    while (done < want) {
        const std::uint64_t at = state.pos + done;
        if (at >= state.buffer_start && at < state.buffer_start + state.buffer_len) {
            const auto from = static_cast<std::size_t>(at - state.buffer_start);
            const std::size_t n = std::min(want - done, state.buffer_len - from);
            std::memcpy(out + done, state.buffer.data() + from, n);
            done += n;
            continue;
        }
        if (want - done >= state.buffer.size()) {
            // Large reads go straight into the caller's memory.
            const std::size_t asked = want - done;
            const zip_int64_t got = pread_all(state, out + done, asked, at);
            if (got < 0) {
                return -1;
            }
            done += static_cast<std::size_t>(got);
            if (static_cast<std::size_t>(got) < asked) {
                break;  // the file shrank under us
            }
            continue;
        }
        const zip_int64_t got = pread_all(state, state.buffer.data(), state.buffer.size(), at);
        if (got < 0) {
            return -1;
        }
        state.buffer_start = at;
        state.buffer_len = static_cast<std::size_t>(got);
        if (got == 0) {
            break;  // the file shrank under us
        }
    }
    state.pos += done;
    return static_cast<zip_int64_t>(done);
}

zip_int64_t file_read_callback(void* userdata, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    auto& state = *static_cast<FileReadState*>(userdata);
    switch (cmd) {
        case ZIP_SOURCE_SUPPORTS:
            return ZIP_SOURCE_SUPPORTS_SEEKABLE | ZIP_SOURCE_MAKE_COMMAND_BITMASK(ZIP_SOURCE_ACCEPT_EMPTY);
        case ZIP_SOURCE_ACCEPT_EMPTY:
            // Something with no bytes (an empty file, a device) is no archive, not an empty one.
            return 0;
        case ZIP_SOURCE_OPEN:
            state.pos = 0;
            return 0;
        case ZIP_SOURCE_READ:
            return read_at_pos(state, static_cast<char*>(data), len);
        case ZIP_SOURCE_CLOSE:
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, len, &state.error);
            if (st == nullptr) {
                return -1;
            }
            zip_stat_init(st);
            st->size = state.size;
            st->mtime = state.mtime;
            st->valid = ZIP_STAT_SIZE | ZIP_STAT_MTIME;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_SEEK: {
            const zip_int64_t to =
                zip_source_seek_compute_offset(state.pos, state.size, data, len, &state.error);
            if (to < 0) {
                return -1;
            }
            state.pos = static_cast<std::uint64_t>(to);
            return 0;
        }
        case ZIP_SOURCE_TELL:
            return static_cast<zip_int64_t>(state.pos);
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&state.error, data, len);
        case ZIP_SOURCE_FREE: {
            // Reclaims the state handed to libzip in make_file_read_source.
            std::unique_ptr<FileReadState> owned(&state);
            return 0;
        }
        default:
            zip_error_set(&state.error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
    }
}

}  // namespace

DocxResult<zip_source_t*> make_file_read_source(int fd, std::size_t buffer_bytes, std::uint64_t shown_size) {
    auto state = std::make_unique<FileReadState>();
    state->fd = fd;
    zip_error_init(&state->error);
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        return std::unexpected(DocxError::io(std::error_code(errno, std::generic_category())));
    }
    state->size = std::min(shown_size, static_cast<std::uint64_t>(st.st_size));
    state->mtime = st.st_mtime;
    state->buffer.resize(std::max<std::size_t>(buffer_bytes, 4096));
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_function_create(file_read_callback, state.get(), &error);
    if (source == nullptr) {
        auto failure = DocxError::zip(zip_error_text(&error));
        zip_error_fini(&error);
        return std::unexpected(std::move(failure));
    }
    zip_error_fini(&error);
    state.release();  // owned by the source now; freed by ZIP_SOURCE_FREE
    return source;
}

}  // namespace dovrelle
