// The entry of the random metadata generator: one complete set of random property values.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "random_generator/name_config.hpp"

namespace dovrelle {

// What to generate and how person names are drawn; read only by generate_metadata.
struct GeneratorOptions {
    // Name settings, copied into the generator.
    NameConfig name_config;
    // Probability that a person name is Chinese (otherwise it is English).
    double chinese_name_probability = 0.0;
    // Fill the core group (title, people, revision, dates).
    bool generate_core = false;
    // Fill the app group (application strings, company, template).
    bool generate_app = false;
    // Fill the custom group (the values office suites leave as custom properties).
    bool generate_custom = false;
};

// Random values; a field is present exactly when its group was generated.
struct GeneratedMetadata {
    // Core: two to four title words, at most 25 bytes.
    std::optional<std::string> title;
    // Core: a person name.
    std::optional<std::string> creator;
    // Core: a person name drawn separately from the creator.
    std::optional<std::string> last_modified_by;
    // Core: 1 to 19.
    std::optional<std::uint32_t> revision;
    // Core: 30 to 300 days back, "+00:00" form.
    std::optional<std::string> created;
    // Core: 1 to 30 days back, "+00:00" form.
    std::optional<std::string> modified;
    // App: a "WPS Office_" application string.
    std::optional<std::string> application;
    // App: a second application string of the same form.
    std::optional<std::string> app_version;
    // App: a pseudo-word of 6 to 10 letters.
    std::optional<std::string> company;
    // App: a pseudo-word of 6 to 10 letters drawn separately from the company.
    std::optional<std::string> template_;
    // Custom: 4 to 100 days back, "Z" form.
    std::optional<std::string> custom_create_date;
    // Custom: 0 to 72 hours back, "Z" form.
    std::optional<std::string> custom_save_date;
    // Custom: an office product name for author-like properties.
    std::optional<std::string> custom_author;
    // Custom: an icv value.
    std::optional<std::string> custom_icv;
    // Custom: a 43-character base64-alphabet value.
    std::optional<std::string> custom_cro;
    // Custom: a "2052-" build version.
    std::optional<std::string> custom_build_version;
    // Custom: a base64 docer save record.
    std::optional<std::string> custom_docer_record;
    // Custom: a user id.
    std::optional<std::string> custom_user;

    bool operator==(const GeneratedMetadata&) const = default;
};

// Draws the asked-for groups in a fixed order through a generator of its own; cannot fail.
[[nodiscard]] GeneratedMetadata generate_metadata(const GeneratorOptions& options);

}  // namespace dovrelle
