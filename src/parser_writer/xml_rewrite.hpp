// Streams a core or app part through the reader into the writer, replacing mapped element texts.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/document.hpp"
#include "core/error.hpp"

namespace dovrelle {

// Given an element's local name and its text (empty when it has none), the text to write.
using FieldMapper = std::function<std::string(std::string_view local_name, std::string_view text)>;

// The part with every element text passed through `mapper`, tags and markup copied byte for byte.
// Fails with Xml when the reader rejects the part and with Utf8 when the result is not UTF-8.
[[nodiscard]] DocxResult<std::string> rewrite_xml(std::string_view xml, const FieldMapper& mapper);

// The rewrite with the core group's fields.
[[nodiscard]] DocxResult<std::string> rewrite_xml(std::string_view xml, const CoreProperties& group);

// The rewrite with the app group's fields.
[[nodiscard]] DocxResult<std::string> rewrite_xml(std::string_view xml, const AppProperties& group);

}  // namespace dovrelle
