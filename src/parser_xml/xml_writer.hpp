// Writes XML into a growing byte buffer; where the bytes go is the caller's business.
#pragma once

#include <string>
#include <string_view>
#include <utility>

namespace dovrelle {

// An XML writer with no indentation and no line breaks of its own.
class XmlWriter {
public:
    // Appends bytes exactly as given (tags and markup copied from the input).
    void write_raw(std::string_view bytes) { buffer_.append(bytes); }
    // Appends text with the five predefined entities escaped.
    void write_text(std::string_view text);
    // The bytes written so far.
    [[nodiscard]] const std::string& buffer() const { return buffer_; }
    // Hands the buffer over, leaving the writer empty.
    [[nodiscard]] std::string take() {
        std::string out = std::move(buffer_);
        buffer_.clear();
        return out;
    }

private:
    std::string buffer_;
};

}  // namespace dovrelle
