#include "random_generator/generator.hpp"

#include "random_generator/dates.hpp"
#include "random_generator/office_values.hpp"
#include "random_generator/person_names.hpp"
#include "random_generator/primitives.hpp"
#include "random_generator/random_generator.hpp"
#include "random_generator/titles.hpp"

namespace dovrelle {

namespace {

// The word length is drawn before the word, as a separate draw.
std::string random_company_like_word(RandomGenerator& generator) {
    const auto length = random_int(generator, 6, 10);
    return random_pseudo_word(generator, static_cast<std::size_t>(length));
}

}  // namespace

GeneratedMetadata generate_metadata(const GeneratorOptions& options) {
    auto generator = new_generator(options.chinese_name_probability, options.name_config);
    GeneratedMetadata result;
    // One statement per value keeps the draws in their fixed order.
    if (options.generate_core) {
        result.title = random_title(generator);
        result.creator = random_person_name(generator);
        result.last_modified_by = random_person_name(generator);
        result.revision = static_cast<std::uint32_t>(random_int(generator, 1, 19));
        result.created = random_created_date(generator);
        result.modified = random_modified_date(generator);
    }
    if (options.generate_app) {
        result.application = random_wps_application(generator);
        result.app_version = random_wps_application(generator);
        result.company = random_company_like_word(generator);
        result.template_ = random_company_like_word(generator);
    }
    if (options.generate_custom) {
        result.custom_create_date = random_custom_create_date(generator);
        result.custom_save_date = random_custom_save_date(generator);
        result.custom_author = random_office_product_name(generator);
        result.custom_icv = random_icv(generator);
        result.custom_cro = random_cro_value(generator);
        result.custom_build_version = random_build_version(generator);
        result.custom_docer_record = random_docer_record(generator);
        result.custom_user = random_custom_user(generator);
    }
    return result;
}

}  // namespace dovrelle
