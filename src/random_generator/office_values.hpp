// Values in the shape an office suite leaves in a document: application strings and the custom
// properties the smart fill recognises by name.
#pragma once

#include <string>

#include "random_generator/random_generator.hpp"

namespace dovrelle {

// "WPS Office_12.<minor>.0.<5-digit build><32 upper hex>_<4 upper hex>-<4 upper hex>" (65 characters).
[[nodiscard]] std::string random_wps_application(RandomGenerator& generator);

// 32 upper-case hexadecimal characters followed by "_13" (35 characters).
[[nodiscard]] std::string random_icv(RandomGenerator& generator);

// Base64 of {"jhid":"<32 lower hex>","userId":"<9 digits>"} (88 characters, ending in "==").
[[nodiscard]] std::string random_docer_record(RandomGenerator& generator);

// 16 upper-case hexadecimal characters, one lower-case letter, 4 alphanumerics (21 characters).
[[nodiscard]] std::string random_custom_user(RandomGenerator& generator);

// "2052-<1..12>.<0..9>.<1000..9999>" (13 or 14 characters).
[[nodiscard]] std::string random_build_version(RandomGenerator& generator);

// 43 characters of the base64 alphabet, without padding.
[[nodiscard]] std::string random_cro_value(RandomGenerator& generator);

// "Microsoft® Office Word " followed by 2007, 2016, 2020 or 2022.
[[nodiscard]] std::string random_office_product_name(RandomGenerator& generator);

}  // namespace dovrelle
