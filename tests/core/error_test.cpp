#include "core/error.hpp"

#include <gtest/gtest.h>

#include "core/document.hpp"

namespace dovrelle {
namespace {

TEST(DocxError, TextIsPrefixAndPayload) {
    struct Case {
        DocxError error;
        const char* text;
    };
    const Case cases[] = {
        {DocxError::missing_part("docProps/app.xml"), "Missing required part: docProps/app.xml"},
        {DocxError::invalid_docx("no parent folder"), "Invalid DOCX file: no parent folder"},
        {DocxError::zip("Not a zip archive"), "ZIP error: Not a zip archive"},
        {DocxError::xml("bad end tag at byte 12"), "XML parsing error: bad end tag at byte 12"},
        {DocxError::utf8("invalid byte"), "UTF-8 conversion error: invalid byte"},
        {DocxError::temp_file("failed to persist temporary file: Is a directory"),
         "Temporary file persistence error: failed to persist temporary file: Is a directory"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.error.text(), c.text);
    }
}

TEST(DocxError, IoCarriesSystemMessageAndCause) {
    auto error = DocxError::io(std::make_error_code(std::errc::no_such_file_or_directory));
    EXPECT_EQ(error.text(), "IO error: No such file or directory");
    ASSERT_TRUE(error.cause().has_value());
    EXPECT_EQ(error.cause()->message, "No such file or directory");
    EXPECT_EQ(error.debug().rfind("Io(", 0), 0u);
}

TEST(DocxError, TextOnlyVariantsHaveNoCause) {
    EXPECT_FALSE(DocxError::missing_part("x").cause().has_value());
    EXPECT_FALSE(DocxError::invalid_docx("x").cause().has_value());
    auto temp = DocxError::temp_file("failed to persist temporary file: denied");
    EXPECT_FALSE(temp.cause().has_value());
    EXPECT_EQ(temp.debug().rfind("TempFile(", 0), 0u);
}

TEST(DocxError, BoxedErrorHasExactlyTheText) {
    Error boxed = DocxError::missing_part("docProps/core.xml");
    EXPECT_EQ(boxed.text(), "Missing required part: docProps/core.xml");
    ASSERT_TRUE(boxed.docx().has_value());
    EXPECT_EQ(boxed.docx()->kind(), DocxErrorKind::MissingPart);
    EXPECT_FALSE(Error::plain("Permission denied").docx().has_value());
}

TEST(CustomValueText, FormsOfEachVariant) {
    EXPECT_EQ(custom_value_text(CustomValue{std::int64_t{-42}}), "-42");
    EXPECT_EQ(custom_value_text(CustomValue{std::int64_t{0}}), "0");
    EXPECT_EQ(custom_value_text(CustomValue{false}), "false");
    EXPECT_EQ(custom_value_text(CustomValue{std::string("a  b ")}), "a  b ");
}

}  // namespace
}  // namespace dovrelle
