// Standard base64 encoding (RFC 4648 alphabet, "=" padding).
#pragma once

#include <string>
#include <string_view>

namespace dovrelle {

// The base64 text of the bytes: four characters per three bytes, padded with "=".
[[nodiscard]] std::string base64_encode(std::string_view bytes);

}  // namespace dovrelle
