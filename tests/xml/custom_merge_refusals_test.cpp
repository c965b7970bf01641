// The custom merge refuses what it cannot edit in place or store as typed, with the document's part
// left as it was.
#include <gtest/gtest.h>

#include <string>

#include "parser_writer/custom/custom_writer.hpp"
#include "xml/custom_merge_texts.hpp"

namespace dovrelle::test {
namespace {

// A part the merge cannot read to its end, or cannot edit where the bytes stand, is refused rather
// than cut short or rebuilt.
TEST(CustomMerge, APartThatCannotBeEditedInPlaceIsRefused) {
    const std::string before = simple(4, "Before", "lpwstr", "b");
    const std::string after = simple(5, "After", "lpwstr", "a");
    struct Case {
        std::string part;
        CustomMap map;
        std::string error_part;
    };
    const CustomMap edit_before = {{"Before", {"c", std::nullopt}}};
    const std::string root =
        "<Properties xmlns=\"" + std::string(k_custom_ns) + "\" xmlns:vt=\"" + std::string(k_vt_ns) + "\">";
    const CustomMap add_new = {{"New", {"n", std::nullopt}}};
    const Case cases[] = {
        {existing(before + "<property name=\"Broken\"><vt:lpwstr>x</vt:i4></property>" + after), edit_before,
         "end tag </vt:i4> does not match"},
        {existing(before + "<property name=\"Cut\"><vt:lpwstr>x</vt:lpw"), edit_before, " at byte offset "},
        {root + before + "<property name=\"Open\"><vt:lpwstr>x", edit_before,
         "the part ends inside a property"},
        {existing(before + "<property name=\"Outer\"><property name=\"Inner\"></property></property>" +
                  after),
         edit_before, "a property inside a property"},
        {root + before + after + "</Propertiez>", edit_before, " at byte offset "},
        {root + before, edit_before, "the part ends inside an element"},
        // A reference the part's own DOCTYPE declares: replacing it would drop text no reader showed.
        {"<!DOCTYPE Properties [<!ENTITY co \"Acme\">]>" + root + simple(2, "Firm", "lpwstr", "&co; Ltd") +
             "</Properties>",
         {{"Firm", {"Other", std::nullopt}}},
         "docProps/custom.xml cannot be edited in place: the value of custom property \"Firm\" holds a "
         "reference that cannot be resolved at byte offset "},
        {"", add_new,
         "docProps/custom.xml cannot be edited in place: custom property \"New\" cannot be added, as the "
         "part "
         "has no root element"},
        {"<!-- nothing -->", add_new, "as the part has no root element"},
        {"<property xmlns=\"" + std::string(k_custom_ns) + "\" name=\"A\"><vt:lpwstr xmlns:vt=\"" +
             std::string(k_vt_ns) + "\">a</vt:lpwstr></property>",
         add_new, "as the part's root is itself a property"},
        // The reader takes this root's name to run on to the second quotation mark: opened, the
        // root would need an end tag no reader matches, so the edit is refused rather than written.
        {"<R\">x\" />", add_new,
         "docProps/custom.xml cannot be edited in place: the edited part does not read: end tag </R\">"},
    };
    for (const Case& c : cases) {
        auto refused = merge_custom_xml(c.part, c.map);
        ASSERT_FALSE(refused.has_value()) << c.part;
        ASSERT_TRUE(refused.error().docx().has_value()) << c.part;
        EXPECT_EQ(refused.error().docx()->kind(), DocxErrorKind::Xml) << c.part;
        EXPECT_NE(refused.error().text().find(c.error_part), std::string::npos) << refused.error().text();
    }
}

// Types are recognised by namespace, whatever the prefix: a value under another prefix is checked
// against its type as one under "vt:" is.
TEST(CustomMerge, TypesAreCheckedWhateverThePrefix) {
    const std::string part = "<Properties xmlns=\"" + std::string(k_custom_ns) + "\" xmlns:v=\"" +
                             std::string(k_vt_ns) +
                             "\"><property name=\"N\" pid=\"2\"><v:i4>5</v:i4></property>"
                             "<property name=\"F\" pid=\"3\"><v:lpwstr>5</v:lpwstr></property></Properties>";
    auto refused = merge_custom_xml(part, {{"N", {"abc", std::nullopt}}});
    ASSERT_FALSE(refused.has_value());
    EXPECT_EQ(refused.error().text(),
              "Cannot save custom property \"N\" of type i4: \"abc\" is not a whole number");
    EXPECT_EQ(merged(part, {{"F", {"7", "i4"}}}),
              "<Properties xmlns=\"" + std::string(k_custom_ns) + "\" xmlns:v=\"" + std::string(k_vt_ns) +
                  "\"><property name=\"N\" pid=\"2\"><v:i4>5</v:i4></property>"
                  "<property name=\"F\" pid=\"3\"><v:i4>7</v:i4></property></Properties>");
}

// Values must fit the type they will stand under: the edit's type, else the property's own.
TEST(CustomMerge, ValuesThatDoNotFitTheirTypeAreRefused) {
    const std::string part =
        existing(simple(2, "Count", "i4", "1") + simple(3, "Flag", "bool", "true") +
                 simple(4, "Size", "ui1", "1") + simple(5, "Ratio", "r8", "1") +
                 simple(6, "When", "filetime", "2024-01-02T03:04:05Z") + simple(7, "Text", "lpwstr", "t"));
    struct Case {
        CustomMap map;
        std::string error;  // empty: fits
    };
    const Case cases[] = {
        {{{"Count", {"Qehepaco", std::nullopt}}},
         "Cannot save custom property \"Count\" of type i4: \"Qehepaco\" is not a whole number"},
        {{{"Count", {"", std::nullopt}}},
         "Cannot save custom property \"Count\" of type i4: \"\" is not a whole number"},
        {{{"Size", {"256", std::nullopt}}},
         "Cannot save custom property \"Size\" of type ui1: \"256\" is not between 0 and 255"},
        {{{"Flag", {"yes", std::nullopt}}},
         "Cannot save custom property \"Flag\" of type bool: \"yes\" is not true, false, 1 or 0"},
        {{{"Ratio", {"1,5", std::nullopt}}},
         "Cannot save custom property \"Ratio\" of type r8: \"1,5\" is not a number"},
        {{{"When", {"yesterday", std::nullopt}}},
         "Cannot save custom property \"When\" of type filetime: \"yesterday\" is not an RFC 3339 date-time"},
        {{{"Text", {"x", "i4"}}},
         "Cannot save custom property \"Text\" of type i4: \"x\" is not a whole number"},
        {{{"Added", {"x", "int"}}},
         "Cannot save custom property \"Added\" of type int: \"x\" is not a whole number"},
        {{{"Count", {"-12", std::nullopt}},
          {"Flag", {"0", std::nullopt}},
          {"Ratio", {"1e5", std::nullopt}},
          {"When", {"2024-05-06T07:08:09+02:00", std::nullopt}},
          {"Text", {"any text", std::nullopt}},
          {"Added", {"7", "i8"}}},
         ""},
    };
    for (const auto& c : cases) {
        auto result = merge_custom_xml(part, c.map);
        if (c.error.empty()) {
            EXPECT_TRUE(result.has_value()) << result.error().text();
        } else {
            ASSERT_FALSE(result.has_value()) << c.error;
            EXPECT_EQ(result.error().text(), c.error);
        }
    }
}

}  // namespace
}  // namespace dovrelle::test
