// The event loop shared by the core and app part parsers.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "core/error.hpp"

namespace dovrelle {

// Receives the local name of the element started last and a non-blank, unescaped text.
using ElementTextSink = std::function<void(std::string_view local_name, std::string&& text)>;

// Reads the whole part and hands every non-blank text to `sink` with the local name of the element
// started last (an end tag does not reset it). Texts that cannot be unescaped are passed over.
// Fails with Xml on the first reader error, after every earlier text was delivered.
[[nodiscard]] DocxResult<void> read_element_texts(std::string_view xml, const ElementTextSink& sink);

}  // namespace dovrelle
