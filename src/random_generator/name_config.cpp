#include "random_generator/name_config.hpp"

namespace dovrelle {

NameConfig default_name_config() {
    // Forms of address, not names: a document signed by one of them looks made up.
    return NameConfig{
        .excluded_names = {"老李", "老王", "老张", "小李", "小王", "小张"},
        .single_char_given_name_probability = 0.25,
    };
}

}  // namespace dovrelle
