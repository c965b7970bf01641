#include <gtest/gtest.h>

#include <random>
#include <string>

#include "core/text.hpp"
#include "parser_parts/app/app_part.hpp"
#include "parser_parts/core/core_part.hpp"
#include "parser_parts/custom/custom_part.hpp"
#include "parser_writer/app/app_writer.hpp"
#include "parser_writer/core/core_writer.hpp"
#include "parser_writer/custom/custom_writer.hpp"
#include "parser_xml/xml_reader.hpp"

namespace dovrelle {
namespace {

const std::string k_custom_part =
    "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<Properties xmlns=\"c\" xmlns:vt=\"v\">\n"
    "<property fmtid=\"{F}\" pid=\"2\" name=\"A&amp;B\"><vt:lpwstr>x &#x4e2d; y</vt:lpwstr></property>\n"
    "<property pid='3' name='V'><vt:vector size=\"1\"><vt:i4>1</vt:i4></vt:vector></property>\n"
    "<property name=\"E\" pid=\"4\"/><!-- c --><property name=\"C\"><vt:lpwstr><![CDATA[d]]></vt:lpwstr>"
    "</property></Properties>";

const std::string k_app_part =
    "<?xml version=\"1.0\"?><Properties xmlns=\"a\"><Company>Acme</Company><Pages>3</Pages><Template/>"
    "<!DOCTYPE x [<!ENTITY a 'b'>]></Properties>";

// Every entry point over the bytes: none may crash, and the writers keep their layout promises.
void exercise(std::string_view bytes) {
    DocumentMetadata doc;
    (void)parse_core_xml(bytes, doc);
    (void)parse_app_xml(bytes, doc);
    parse_custom_xml(bytes, doc);
    EXPECT_LE(doc.warnings.size(), 2u);

    MetadataUpdate update;
    update.core = CoreProperties{};
    update.core->title = "T";
    update.app = AppProperties{};
    update.app->company = "C";
    (void)write_core_xml(bytes, update);
    (void)write_app_xml(bytes, update);
    const auto merged = merge_custom_xml(bytes, {{"K", {"v", std::nullopt}}});
    if (!merged) {
        return;
    }
    // The merged part reads back without a warning whenever its input was valid UTF-8.
    if (is_valid_utf8(bytes)) {
        DocumentMetadata again;
        parse_custom_xml(*merged, again);
        EXPECT_TRUE(again.warnings.empty()) << bytes;
        EXPECT_EQ(again.custom.count("K"), 1u) << bytes;
    }
}

TEST(Robustness, EveryPrefixOfRealParts) {
    for (const std::string& part : {k_custom_part, k_app_part}) {
        for (std::size_t n = 0; n <= part.size(); ++n) {
            exercise(std::string_view(part).substr(0, n));
        }
    }
}

TEST(Robustness, MutatedParts) {
    std::mt19937 random(99);
    for (int round = 0; round < 1500; ++round) {
        std::string bytes = round % 2 == 0 ? k_custom_part : k_app_part;
        for (int edits = 1 + static_cast<int>(random() % 4); edits > 0; --edits) {
            const std::size_t at = random() % bytes.size();
            switch (random() % 3) {
                case 0:
                    bytes[at] = "<>/\"'&;=!?[]-x \xff"[random() % 16];
                    break;
                case 1:
                    bytes.erase(at, 1 + random() % 8);
                    break;
                default:
                    bytes.insert(at, bytes.substr(random() % bytes.size(), 1 + random() % 12));
                    break;
            }
            if (bytes.empty()) {
                bytes.push_back('<');
            }
        }
        exercise(bytes);
    }
}

TEST(Robustness, DeepNestingNeedsNoRecursion) {
    // As deep as the reader allows: Company is the last level it reads.
    constexpr std::size_t k_depth = k_max_element_depth - 1;
    std::string xml;
    xml = "<Properties xmlns=\"http://schemas.openxmlformats.org/officeDocument/2006/extended-properties\">";
    for (std::size_t i = 1; i < k_depth; ++i) {
        xml += "<a>";
    }
    xml += "<Company>x</Company>";
    for (std::size_t i = 1; i < k_depth; ++i) {
        xml += "</a>";
    }
    xml += "</Properties>";
    DocumentMetadata doc;
    ASSERT_TRUE(parse_app_xml(xml, doc));
    EXPECT_EQ(doc.app.company, "x");
    MetadataUpdate update;
    update.app = AppProperties{};
    update.app->company = "y";
    const auto written = write_app_xml(xml, update);
    ASSERT_TRUE(written.has_value());
    EXPECT_NE(written->find("<Company>y</Company>"), std::string::npos);
}

}  // namespace
}  // namespace dovrelle
