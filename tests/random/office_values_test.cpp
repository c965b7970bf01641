#include "random_generator/office_values.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>

#include "random_generator/base64.hpp"
#include "random_generator/thread_rng.hpp"
#include "shape_checks.hpp"

namespace dovrelle {
namespace {

using testing::base64_decode;
using testing::only_from;

class OfficeValues : public ::testing::Test {
protected:
    void SetUp() override { reseed_thread_rng_for_testing(1243); }
    RandomGenerator generator = new_generator(0.5, default_name_config());
};

TEST(Base64, StandardVectors) {
    struct Case {
        std::string_view bytes;
        const char* encoded;
    };
    for (const auto& c : {Case{"", ""}, Case{"f", "Zg=="}, Case{"fo", "Zm8="}, Case{"foo", "Zm9v"},
                          Case{"foob", "Zm9vYg=="}, Case{"fooba", "Zm9vYmE="}, Case{"foobar", "Zm9vYmFy"},
                          Case{std::string_view("\x00\xff\xfe\x3e\x3f", 5), "AP/+Pj8="}}) {
        EXPECT_EQ(base64_encode(c.bytes), c.encoded) << c.encoded;
    }
}

TEST_F(OfficeValues, ShapesOfEveryValue) {
    struct Case {
        const char* name;
        std::string (*draw)(RandomGenerator&);
        std::regex shape;
    };
    const Case cases[] = {
        {"wps_application", random_wps_application,
         std::regex(R"(WPS Office_12\.[0-9]\.0\.[1-9][0-9]{4}[0-9A-F]{32}_[0-9A-F]{4}-[0-9A-F]{4})")},
        {"icv", random_icv, std::regex(R"([0-9A-F]{32}_13)")},
        {"custom_user", random_custom_user, std::regex(R"([0-9A-F]{16}[a-z][0-9a-zA-Z]{4})")},
        {"build_version", random_build_version, std::regex(R"(2052-([1-9]|1[0-2])\.[0-9]\.[1-9][0-9]{3})")},
        {"cro", random_cro_value, std::regex(R"([A-Za-z0-9+/]{43})")},
        {"docer_record", random_docer_record, std::regex(R"([A-Za-z0-9+/]{86}==)")},
        {"office_product_name", random_office_product_name,
         std::regex("Microsoft\u00AE Office Word (2007|2016|2020|2022)")},
    };
    for (const auto& c : cases) {
        for (int i = 0; i < 500; ++i) {
            const auto value = c.draw(generator);
            EXPECT_TRUE(std::regex_match(value, c.shape)) << c.name << ": " << value;
        }
    }
    EXPECT_EQ(random_wps_application(generator).size(), 65u);
    EXPECT_EQ(random_icv(generator).size(), 35u);
    EXPECT_EQ(random_custom_user(generator).size(), 21u);
    EXPECT_EQ(random_cro_value(generator).size(), 43u);
}

TEST_F(OfficeValues, DocerRecordDecodesToTheJsonRecord) {
    static const std::regex k_json(R"(\{"jhid":"[0-9a-f]{32}","userId":"[0-9]{9}"\})");
    int leading_zero = 0;
    for (int i = 0; i < 2000; ++i) {
        const auto record = random_docer_record(generator);
        ASSERT_EQ(record.size(), 88u);
        const auto decoded = base64_decode(record);
        ASSERT_EQ(decoded.size(), 64u) << record;
        EXPECT_TRUE(std::regex_match(decoded, k_json)) << decoded;
        leading_zero += decoded[std::string_view(R"({"jhid":")").size() + 32 + 12] == '0';
    }
    EXPECT_GT(leading_zero, 100);  // the userId may begin with 0 (about 200 of 2000)
}

TEST_F(OfficeValues, RandomPartsCoverTheirRanges) {
    std::set<char> user_letters;
    std::set<std::size_t> build_lengths;
    std::set<std::string> products;
    std::string cro_chars;
    std::set<char> minors;
    for (int i = 0; i < 5000; ++i) {
        user_letters.insert(random_custom_user(generator)[16]);
        build_lengths.insert(random_build_version(generator).size());
        products.insert(random_office_product_name(generator));
        cro_chars += random_cro_value(generator);
        minors.insert(random_wps_application(generator)[14]);
    }
    EXPECT_EQ(user_letters.size(), 26u);
    EXPECT_EQ(build_lengths, (std::set<std::size_t>{13, 14}));
    EXPECT_EQ(products.size(), 4u);
    EXPECT_EQ(minors.size(), 10u);
    EXPECT_NE(cro_chars.find('+'), std::string::npos);
    EXPECT_NE(cro_chars.find('/'), std::string::npos);
    EXPECT_TRUE(only_from(cro_chars, testing::k_base64_chars));
}

TEST_F(OfficeValues, ProductNameCarriesTheRegisteredSign) {
    const auto name = random_office_product_name(generator);
    EXPECT_EQ(name.substr(0, 11), "Microsoft\xC2\xAE");  // U+00AE in UTF-8
}

}  // namespace
}  // namespace dovrelle
