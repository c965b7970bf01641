#include "parser_impl/decoded_source.hpp"

#include <memory>
#include <optional>
#include <span>

#include "parser_impl/entry_reader.hpp"
#include "parser_impl/zip_error_text.hpp"

namespace dovrelle {

namespace {

struct DecodedSourceState {
    const ZipArchive* archive;
    std::uint64_t index;
    std::uint64_t size;
    std::optional<EntryReader> reader;
    zip_error_t error;
};

zip_int64_t fail(DecodedSourceState& state, int code) {
    zip_error_set(&state.error, code, 0);
    return -1;
}

zip_int64_t decoded_callback(void* userdata, void* data, zip_uint64_t len, zip_source_cmd_t cmd) {
    auto& state = *static_cast<DecodedSourceState*>(userdata);
    switch (cmd) {
        case ZIP_SOURCE_SUPPORTS:
            return ZIP_SOURCE_SUPPORTS_READABLE;
        case ZIP_SOURCE_OPEN: {
            auto reader = EntryReader::open(*state.archive, state.index);
            if (!reader) {
                return fail(state, ZIP_ER_COMPNOTSUPP);
            }
            state.reader.emplace(std::move(*reader));
            return 0;
        }
        case ZIP_SOURCE_READ: {
            if (!state.reader) {
                return fail(state, ZIP_ER_INTERNAL);
            }
            auto n = state.reader->read(std::span(static_cast<char*>(data), static_cast<std::size_t>(len)));
            // Damaged data, a wrong size or CRC: the entry cannot be decoded.
            if (!n) {
                return fail(state, ZIP_ER_CRC);
            }
            return static_cast<zip_int64_t>(*n);
        }
        case ZIP_SOURCE_CLOSE:
            state.reader.reset();
            return 0;
        case ZIP_SOURCE_STAT: {
            auto* st = ZIP_SOURCE_GET_ARGS(zip_stat_t, data, len, &state.error);
            if (st == nullptr) {
                return -1;
            }
            zip_stat_init(st);
            st->size = state.size;
            st->comp_method = ZIP_CM_STORE;
            st->encryption_method = ZIP_EM_NONE;
            st->valid = ZIP_STAT_SIZE | ZIP_STAT_COMP_METHOD | ZIP_STAT_ENCRYPTION_METHOD;
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&state.error, data, len);
        case ZIP_SOURCE_FREE: {
            // Reclaims the state handed to libzip in make_decoded_source.
            std::unique_ptr<DecodedSourceState> owned(&state);
            zip_error_fini(&owned->error);
            return 0;
        }
        default:
            return fail(state, ZIP_ER_OPNOTSUPP);
    }
}

}  // namespace

DocxResult<zip_source_t*> make_decoded_source(const ZipArchive& archive, std::uint64_t index) {
    auto info = archive.info(index);
    if (!info) {
        return std::unexpected(std::move(info.error()));
    }
    auto state = std::make_unique<DecodedSourceState>(
        DecodedSourceState{&archive, index, info->size, std::nullopt, {}});
    zip_error_init(&state->error);
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_function_create(decoded_callback, state.get(), &error);
    if (source == nullptr) {
        auto failure = DocxError::zip(zip_error_text(&error));
        zip_error_fini(&error);
        zip_error_fini(&state->error);
        return std::unexpected(std::move(failure));
    }
    zip_error_fini(&error);
    state.release();  // owned by the source now; freed by ZIP_SOURCE_FREE
    return source;
}

}  // namespace dovrelle
