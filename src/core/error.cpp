#include "core/error.hpp"

#include <fmt/format.h>

namespace dovrelle {

namespace {

const char* kind_name(DocxErrorKind kind) {
    switch (kind) {
        case DocxErrorKind::Io:
            return "Io";
        case DocxErrorKind::Zip:
            return "Zip";
        case DocxErrorKind::Xml:
            return "Xml";
        case DocxErrorKind::MissingPart:
            return "MissingPart";
        case DocxErrorKind::InvalidDocx:
            return "InvalidDocx";
        case DocxErrorKind::Utf8:
            return "Utf8";
        case DocxErrorKind::TempFile:
            return "TempFile";
    }
    return "Io";
}

std::string quoted(const std::string& text) { return fmt::format("{:?}", text); }

}  // namespace

const char* docx_error_prefix(DocxErrorKind kind) {
    switch (kind) {
        case DocxErrorKind::Io:
            return "IO error: ";
        case DocxErrorKind::Zip:
            return "ZIP error: ";
        case DocxErrorKind::Xml:
            return "XML parsing error: ";
        case DocxErrorKind::MissingPart:
            return "Missing required part: ";
        case DocxErrorKind::InvalidDocx:
            return "Invalid DOCX file: ";
        case DocxErrorKind::Utf8:
            return "UTF-8 conversion error: ";
        case DocxErrorKind::TempFile:
            return "Temporary file persistence error: ";
    }
    return "";
}

DocxError DocxError::io(const std::error_code& code) {
    return {DocxErrorKind::Io, code.message(),
            fmt::format("Os {{ code: {}, kind: {}, message: {} }}", code.value(), code.category().name(),
                        quoted(code.message()))};
}
DocxError DocxError::io(std::string message) {
    auto debug = fmt::format("Custom {{ error: {} }}", quoted(message));
    return {DocxErrorKind::Io, std::move(message), std::move(debug)};
}
DocxError DocxError::zip(std::string message) {
    auto debug = quoted(message);
    return {DocxErrorKind::Zip, std::move(message), std::move(debug)};
}
DocxError DocxError::xml(std::string message) {
    auto debug = quoted(message);
    return {DocxErrorKind::Xml, std::move(message), std::move(debug)};
}
DocxError DocxError::missing_part(std::string part_name) {
    auto debug = quoted(part_name);
    return {DocxErrorKind::MissingPart, std::move(part_name), std::move(debug)};
}
DocxError DocxError::invalid_docx(std::string what) {
    auto debug = quoted(what);
    return {DocxErrorKind::InvalidDocx, std::move(what), std::move(debug)};
}
DocxError DocxError::utf8(std::string message) {
    auto debug = quoted(message);
    return {DocxErrorKind::Utf8, std::move(message), std::move(debug)};
}
DocxError DocxError::temp_file(std::string text) {
    auto debug = quoted(text);
    return {DocxErrorKind::TempFile, std::move(text), std::move(debug)};
}

std::string DocxError::text() const { return docx_error_prefix(kind_) + payload_; }

std::string DocxError::debug() const { return fmt::format("{}({})", kind_name(kind_), payload_debug_); }

std::optional<InnerError> DocxError::cause() const {
    switch (kind_) {
        case DocxErrorKind::Io:
        case DocxErrorKind::Zip:
        case DocxErrorKind::Xml:
        case DocxErrorKind::Utf8:
            return InnerError{payload_, payload_debug_};
        default:
            return std::nullopt;
    }
}

}  // namespace dovrelle
