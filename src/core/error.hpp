// The error of the document package layer and the boxed error the load and save entries return.
#pragma once

#include <expected>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

namespace dovrelle {

// Variants of DocxError, in declaration order.
enum class DocxErrorKind { Io, Zip, Xml, MissingPart, InvalidDocx, Utf8, TempFile };

// The inner error of Io, Zip, Xml and Utf8: what the platform or library reported.
struct InnerError {
    std::string message;  // the inner error's own text
    std::string debug;    // its debug form
};

// One failure of reading, parsing, rewriting or writing a package; text = fixed prefix + payload.
class DocxError {
public:
    [[nodiscard]] static DocxError io(const std::error_code& code);
    [[nodiscard]] static DocxError io(std::string message);
    [[nodiscard]] static DocxError zip(std::string message);
    [[nodiscard]] static DocxError xml(std::string message);
    [[nodiscard]] static DocxError missing_part(std::string part_name);
    [[nodiscard]] static DocxError invalid_docx(std::string what);
    [[nodiscard]] static DocxError utf8(std::string message);
    [[nodiscard]] static DocxError temp_file(std::string text);

    [[nodiscard]] DocxErrorKind kind() const { return kind_; }
    // The payload's own text: the inner error's text, or the carried text.
    [[nodiscard]] const std::string& payload() const { return payload_; }
    // Prefix followed by the payload's text, for example "ZIP error: not a zip archive".
    [[nodiscard]] std::string text() const;
    // Variant name and the payload's debug form, for example `TempFile("...")`.
    [[nodiscard]] std::string debug() const;
    // The inner error for Io, Zip, Xml and Utf8; nothing for the others.
    [[nodiscard]] std::optional<InnerError> cause() const;

private:
    DocxError(DocxErrorKind kind, std::string payload, std::string payload_debug)
        : kind_(kind), payload_(std::move(payload)), payload_debug_(std::move(payload_debug)) {}

    DocxErrorKind kind_;
    std::string payload_;
    std::string payload_debug_;
};

// Fixed prefix of a variant ("IO error: ", ...).
[[nodiscard]] const char* docx_error_prefix(DocxErrorKind kind);

// Owned, type-erased error handed to the user interface: a text, and the DocxError if it is one.
class Error {
public:
    Error(DocxError error) : text_(error.text()), docx_(std::move(error)) {}  // NOLINT: implicit by design
    // A failure that is no DocxError (a bare system error, a verify message): shown as given.
    [[nodiscard]] static Error plain(std::string text) { return Error(std::move(text)); }

    [[nodiscard]] const std::string& text() const { return text_; }
    [[nodiscard]] const std::optional<DocxError>& docx() const { return docx_; }

private:
    explicit Error(std::string text) : text_(std::move(text)) {}

    std::string text_;
    std::optional<DocxError> docx_;
};

template <class T>
using Result = std::expected<T, Error>;

// Result of the layer's inner steps, which fail with a DocxError.
template <class T>
using DocxResult = std::expected<T, DocxError>;

}  // namespace dovrelle
