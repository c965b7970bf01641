// Text written into a part in the encoding its XML declaration names.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dovrelle {

// The encoding the XML declaration at the start of the part names, as written; nothing when the
// part has no declaration or the declaration names no encoding (the part is then UTF-8).
[[nodiscard]] std::optional<std::string_view> declared_encoding(std::string_view part);

// UTF-8 text (escaped XML text included) made fit for a part in that encoding: unchanged for UTF-8
// (nothing, or "UTF-8"/"UTF8" in any case); otherwise every character beyond ASCII becomes a
// character reference, since the part's own bytes are taken in its declared encoding and ASCII
// reads the same in every encoding a part can declare.
[[nodiscard]] std::string fit_to_encoding(std::string_view text, std::optional<std::string_view> encoding);

// The same for the encoding the part declares.
[[nodiscard]] std::string fit_to_part_encoding(std::string_view text, std::string_view part);

}  // namespace dovrelle
