#include "random_generator/office_values.hpp"

#include <fmt/format.h>

#include <array>
#include <string_view>

#include "random_generator/base64.hpp"
#include "random_generator/primitives.hpp"

namespace dovrelle {

namespace {

constexpr std::array<std::string_view, 4> k_word_years = {"2007", "2016", "2020", "2022"};

}  // namespace

std::string random_wps_application(RandomGenerator& generator) {
    const auto minor = random_int(generator, 0, 9);
    const auto build = random_int(generator, 10000, 99999);
    std::string hex32;
    push_random_upper_hex(generator, hex32, 32);
    std::string hex8;
    push_random_upper_hex(generator, hex8, 8);
    // The build number and the 32 hexadecimal characters run together with no separator, as the
    // suite itself writes them.
    return fmt::format("WPS Office_12.{}.0.{}{}_{}-{}", minor, build, hex32,
                       std::string_view(hex8).substr(0, 4), std::string_view(hex8).substr(4, 4));
}

std::string random_icv(RandomGenerator& generator) {
    std::string value;
    push_random_upper_hex(generator, value, 32);
    value += "_13";
    return value;
}

std::string random_docer_record(RandomGenerator& generator) {
    std::string jhid;
    push_random_hex(generator, jhid, 32);
    std::string user_id;
    push_random_digits(generator, user_id, 9);
    std::string json = "{\"jhid\":\"";
    json += jhid;
    json += "\",\"userId\":\"";
    json += user_id;
    json += "\"}";
    return base64_encode(json);
}

std::string random_custom_user(RandomGenerator& generator) {
    std::string value;
    push_random_upper_hex(generator, value, 16);
    value.push_back(static_cast<char>('a' + random_int(generator, 0, 25)));
    push_random_alphanumerics(generator, value, 4);
    return value;
}

std::string random_build_version(RandomGenerator& generator) {
    const auto major = random_int(generator, 1, 12);
    const auto minor = random_int(generator, 0, 9);
    const auto build = random_int(generator, 1000, 9999);
    return fmt::format("2052-{}.{}.{}", major, minor, build);
}

std::string random_cro_value(RandomGenerator& generator) {
    std::string value;
    push_random_base64_chars(generator, value, 43);
    return value;
}

std::string random_office_product_name(RandomGenerator& generator) {
    std::string name = "Microsoft\u00AE Office Word ";
    name += k_word_years[random_index(generator, k_word_years.size())];
    return name;
}

}  // namespace dovrelle
