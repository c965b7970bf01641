// normalize_datetime over arbitrary text: a success is its own normal form, a failure carries the
// input after the fixed prefix.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "core/normalize.hpp"
#include "support/fuzz_files.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto normal = dovrelle::normalize_datetime(text);
    if (!normal) {
        if (normal.error() != "Unable to parse datetime: " + std::string(text)) {
            dovrelle::fuzz::property_failed("failure text is not the prefix and the input");
        }
        return 0;
    }
    auto again = dovrelle::normalize_datetime(*normal);
    if (!again) {
        dovrelle::fuzz::property_failed("the normal form does not parse");
    }
    if (*again != *normal) {
        dovrelle::fuzz::property_failed("the normal form is not stable");
    }
    return 0;
}
