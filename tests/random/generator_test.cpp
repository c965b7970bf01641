#include "random_generator/generator.hpp"

#include <gtest/gtest.h>

#include <string>

#include "core/text.hpp"
#include "random_generator/thread_rng.hpp"

namespace dovrelle {
namespace {

GeneratorOptions options(bool core, bool app, bool custom, double chinese = 0.6) {
    return GeneratorOptions{.name_config = default_name_config(),
                            .chinese_name_probability = chinese,
                            .generate_core = core,
                            .generate_app = app,
                            .generate_custom = custom};
}

bool is_chinese(const std::string& name) { return name.find(' ') == std::string::npos; }

bool is_company_word(const std::string& word) {
    if (word.size() < 6 || word.size() > 10) {
        return false;
    }
    if (word[0] < 'A' || word[0] > 'Z') {
        return false;
    }
    for (std::size_t i = 1; i < word.size(); ++i) {
        if (word[i] < 'a' || word[i] > 'z') {
            return false;
        }
    }
    return true;
}

TEST(GenerateMetadata, GroupFlagsDecideWhichFieldsArePresent) {
    for (int mask = 0; mask < 8; ++mask) {
        const bool core = mask & 1, app = mask & 2, custom = mask & 4;
        const auto m = generate_metadata(options(core, app, custom));
        SCOPED_TRACE(mask);
        for (bool present : {m.title.has_value(), m.creator.has_value(), m.last_modified_by.has_value(),
                             m.revision.has_value(), m.created.has_value(), m.modified.has_value()}) {
            EXPECT_EQ(present, core);
        }
        for (bool present : {m.application.has_value(), m.app_version.has_value(), m.company.has_value(),
                             m.template_.has_value()}) {
            EXPECT_EQ(present, app);
        }
        for (bool present :
             {m.custom_create_date.has_value(), m.custom_save_date.has_value(), m.custom_author.has_value(),
              m.custom_icv.has_value(), m.custom_cro.has_value(), m.custom_build_version.has_value(),
              m.custom_docer_record.has_value(), m.custom_user.has_value()}) {
            EXPECT_EQ(present, custom);
        }
    }
    EXPECT_EQ(generate_metadata(options(false, false, false)), GeneratedMetadata{});
}

TEST(GenerateMetadata, FieldsHaveTheirShapes) {
    reseed_thread_rng_for_testing(1305);
    bool revision_low = false;
    bool revision_high = false;
    for (int i = 0; i < 500; ++i) {
        const auto m = generate_metadata(options(true, true, true));
        ASSERT_TRUE(m.revision);
        EXPECT_GE(*m.revision, 1u);
        EXPECT_LE(*m.revision, 19u);
        revision_low |= *m.revision == 1;
        revision_high |= *m.revision == 19;
        EXPECT_LE(m.title->size(), 25u);
        EXPECT_TRUE(m.created->ends_with("+00:00"));
        EXPECT_TRUE(m.modified->ends_with("+00:00"));
        // Created lies 30 days back or more, modified 30 or fewer: never on a later day.
        EXPECT_GE(m.modified->substr(0, 10), m.created->substr(0, 10));
        EXPECT_TRUE(m.application->starts_with("WPS Office_12."));
        EXPECT_TRUE(m.app_version->starts_with("WPS Office_12."));
        EXPECT_NE(*m.application, *m.app_version);
        EXPECT_TRUE(is_company_word(*m.company)) << *m.company;
        EXPECT_TRUE(is_company_word(*m.template_)) << *m.template_;
        EXPECT_TRUE(m.custom_create_date->ends_with("Z"));
        EXPECT_TRUE(m.custom_save_date->ends_with("Z"));
        EXPECT_TRUE(m.custom_author->starts_with("Microsoft\u00AE Office Word "));
        EXPECT_TRUE(m.custom_icv->ends_with("_13"));
        EXPECT_EQ(m.custom_cro->size(), 43u);
        EXPECT_TRUE(m.custom_build_version->starts_with("2052-"));
        EXPECT_TRUE(m.custom_docer_record->ends_with("=="));
        EXPECT_EQ(m.custom_user->size(), 21u);
    }
    EXPECT_TRUE(revision_low && revision_high);
}

TEST(GenerateMetadata, PersonNamesFollowTheOptions) {
    reseed_thread_rng_for_testing(1306);
    for (double chinese : {0.0, 1.0}) {
        for (int i = 0; i < 200; ++i) {
            const auto m = generate_metadata(options(true, false, false, chinese));
            EXPECT_EQ(is_chinese(*m.creator), chinese == 1.0) << *m.creator;
            EXPECT_EQ(is_chinese(*m.last_modified_by), chinese == 1.0) << *m.last_modified_by;
        }
    }
    // The two names are drawn separately, so with even odds they often differ in kind.
    int mixed = 0;
    for (int i = 0; i < 400; ++i) {
        const auto m = generate_metadata(options(true, false, false, 0.5));
        mixed += is_chinese(*m.creator) != is_chinese(*m.last_modified_by);
    }
    EXPECT_GT(mixed, 100);  // about 200
}

TEST(GenerateMetadata, NameSettingsReachTheGenerator) {
    reseed_thread_rng_for_testing(1307);
    auto opts = options(true, false, false, 1.0);
    opts.name_config.single_char_given_name_probability = 1.0;
    for (int i = 0; i < 300; ++i) {
        const auto m = generate_metadata(opts);
        const auto length = utf8_to_scalars(*m.creator).size();
        EXPECT_TRUE(length == 2 || length == 3) << *m.creator;
    }
}

}  // namespace
}  // namespace dovrelle
