#include "parser_impl/zip_error_text.hpp"

namespace dovrelle {

std::string zip_error_text(zip_error_t* error) {
    const char* text = zip_error_strerror(error);
    return text != nullptr ? std::string(text) : std::string("unknown ZIP error");
}

std::string zip_error_code_text(int code) {
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    std::string text = zip_error_text(&error);
    zip_error_fini(&error);
    return text;
}

std::string zip_archive_error_text(zip_t* archive) { return zip_error_text(zip_get_error(archive)); }

}  // namespace dovrelle
