#include "random_generator/titles.hpp"

#include "core/text.hpp"
#include "random_generator/primitives.hpp"

namespace dovrelle {

std::string random_title(RandomGenerator& generator) {
    const auto count = random_int(generator, 2, 4);
    std::string text;
    for (std::int64_t i = 0; i < count; ++i) {
        if (i > 0) {
            text += ' ';
        }
        text += random_entry(generator, generator.title_words);
    }
    return shorten_title(text);
}

std::string shorten_title(std::string_view text) {
    if (text.size() <= k_max_title_bytes) {
        return std::string(text);
    }
    // Title words are ASCII, so a byte cut never splits a character; it may end inside a word or
    // on the blank between two, which the trim removes.
    return std::string(trim_unicode_whitespace(text.substr(0, k_max_title_bytes)));
}

}  // namespace dovrelle
