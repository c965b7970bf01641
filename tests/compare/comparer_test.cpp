#include "compare/comparer.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "compare/comparer/row_comparers.hpp"

namespace dovrelle {
namespace {

using S = ComparisonStatus;

std::vector<std::string> keys_of(const std::vector<FieldComparison>& rows) {
    std::vector<std::string> keys;
    for (const auto& row : rows) {
        keys.push_back(row.key);
    }
    return keys;
}

const FieldComparison* find_row(const ComparisonResult& result, const std::string& key) {
    for (const auto* group : {&result.core_fields, &result.app_fields, &result.custom_fields}) {
        for (const auto& row : *group) {
            if (row.key == key) {
                return &row;
            }
        }
    }
    return nullptr;
}

DocumentMetadata full_document() {
    DocumentMetadata doc;
    doc.core = {"Title", "Author", "Editor", 1, "2024-05-01T08:00:00Z", "2024-05-01T09:00:00Z"};
    doc.app.application = "Microsoft Office Word";
    doc.app.app_version = "16.0000";
    doc.app.company = "Acme";
    doc.app.template_ = "Normal.dotm";
    doc.app.pages = 1;
    doc.app.words = 2;
    doc.app.characters = 3;
    doc.app.characters_with_spaces = 4;
    doc.app.lines = 5;
    doc.app.paragraphs = 6;
    doc.app.total_time = 7;
    doc.app.doc_security = 0;
    doc.app.links_up_to_date = false;
    doc.app.scale_crop = false;
    doc.app.shared_doc = false;
    return doc;
}

TEST(CompareDocuments, EmptyRecordsGiveNoRows) {
    const auto result = compare_documents(DocumentMetadata{}, DocumentMetadata{});
    EXPECT_EQ(result, ComparisonResult{});
}

TEST(CompareDocuments, RowsComeInTheFixedOrderWithTheirLabels) {
    const auto result = compare_documents(full_document(), full_document());
    EXPECT_EQ(keys_of(result.core_fields),
              (std::vector<std::string>{"core.title", "core.creator", "core.last_modified_by",
                                        "core.revision", "core.created", "core.modified"}));
    EXPECT_EQ(
        keys_of(result.app_fields),
        (std::vector<std::string>{"app.application", "app.app_version", "app.company", "app.template",
                                  "app.pages", "app.words", "app.characters", "app.characters_with_spaces",
                                  "app.lines", "app.paragraphs", "app.total_time", "app.shared_doc"}));
    std::vector<std::string> labels;
    for (const auto& row : result.core_fields) {
        labels.push_back(row.label);
    }
    for (const auto& row : result.app_fields) {
        labels.push_back(row.label);
    }
    EXPECT_EQ(labels, (std::vector<std::string>{
                          "Title", "Author", "Last Modified By", "Revision", "Created", "Modified",
                          "Application", "App Version", "Company", "Template", "Pages", "Words", "Characters",
                          "Characters With Spaces", "Lines", "Paragraphs", "Total Time", "Shared Document"}));
    EXPECT_EQ(result.identical_count, 18u);
    EXPECT_EQ(find_row(result, "app.shared_doc")->left, "false");
    EXPECT_EQ(find_row(result, "app.words")->left, "2");
}

TEST(CompareDocuments, SecurityAndTheTwoOtherFlagsAreNotCompared) {
    DocumentMetadata left;
    DocumentMetadata right;
    left.app.doc_security = 1;
    right.app.doc_security = 8;
    left.app.links_up_to_date = true;
    right.app.scale_crop = true;
    EXPECT_EQ(compare_documents(left, right), ComparisonResult{});
}

struct RowCase {
    const char* name;
    void (*fill)(DocumentMetadata& left, DocumentMetadata& right);
    const char* key;
    S status;
    std::optional<std::string> note;
};

class CompareRow : public testing::TestWithParam<RowCase> {};

TEST_P(CompareRow, StatusAndNote) {
    const auto& c = GetParam();
    DocumentMetadata left;
    DocumentMetadata right;
    c.fill(left, right);
    const auto result = compare_documents(left, right);
    const FieldComparison* row = find_row(result, c.key);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->status, c.status);
    EXPECT_EQ(row->note, c.note);
    EXPECT_EQ(result.core_fields.size() + result.app_fields.size() + result.custom_fields.size(), 1u);
}

void created(DocumentMetadata& l, DocumentMetadata& r, const char* a, const char* b) {
    l.core.created = a;
    r.core.created = b;
}

INSTANTIATE_TEST_SUITE_P(
    Table, CompareRow,
    testing::Values(
        RowCase{"TitleCaseAndSpace",
                [](auto& l, auto& r) { l.core.title = "Report", r.core.title = "  REPORT "; }, "core.title",
                S::Identical, std::nullopt},
        RowCase{"TitleDiffers", [](auto& l, auto& r) { l.core.title = "Report", r.core.title = "Reports"; },
                "core.title", S::Different, std::nullopt},
        RowCase{"VersionExact",
                [](auto& l, auto& r) { l.app.app_version = "16.0000", r.app.app_version = "16.0000 "; },
                "app.app_version", S::Different, std::nullopt},
        RowCase{"CreatorSimilar",
                [](auto& l, auto& r) { l.core.creator = "John Smith", r.core.creator = "Smith, John"; },
                "core.creator", S::Similar, "姓名格式类似"},
        RowCase{"CreatorDifferent",
                [](auto& l, auto& r) { l.core.creator = "Alice", r.core.creator = "Bob"; }, "core.creator",
                S::Different, "姓名差异较大"},
        RowCase{
            "ModifierIdentical",
            [](auto& l, auto& r) { l.core.last_modified_by = "li si", r.core.last_modified_by = " LI SI"; },
            "core.last_modified_by", S::Identical, std::nullopt},
        RowCase{"CompanySimilar",
                [](auto& l, auto& r) { l.app.company = "ACME", r.app.company = "ACME Corporation"; },
                "app.company", S::Similar, "公司名称相似"},
        RowCase{"CompanyDifferent",
                [](auto& l, auto& r) { l.app.company = "ACME", r.app.company = "Globex"; }, "app.company",
                S::Different, "公司名称差异较大"},
        RowCase{"TemplateSimilar",
                [](auto& l, auto& r) { l.app.template_ = "Report", r.app.template_ = "Report.dotx"; },
                "app.template", S::Similar, "公司名称相似"},
        RowCase{"TemplateDifferent",
                [](auto& l, auto& r) { l.app.template_ = "Memo", r.app.template_ = "Letter"; },
                "app.template", S::Different, "公司名称差异较大"},
        RowCase{"PagesSimilar", [](auto& l, auto& r) { l.app.pages = 100, r.app.pages = 104; }, "app.pages",
                S::Similar, std::nullopt},
        RowCase{"WordsDifferent", [](auto& l, auto& r) { l.app.words = 1000, r.app.words = 1053; },
                "app.words", S::Different, std::nullopt},
        RowCase{"RevisionExact", [](auto& l, auto& r) { l.core.revision = 3, r.core.revision = 4; },
                "core.revision", S::Different, std::nullopt},
        RowCase{"TotalTimeZero", [](auto& l, auto& r) { l.app.total_time = 0, r.app.total_time = 0; },
                "app.total_time", S::Identical, std::nullopt},
        RowCase{"SharedOneSide", [](auto& l, auto&) { l.app.shared_doc = true; }, "app.shared_doc",
                S::OneSideMissing, std::nullopt},
        RowCase{"LeftEarlier",
                [](auto& l, auto& r) { created(l, r, "2024-05-01T08:00:00Z", "2024-05-01T11:00:00Z"); },
                "core.created", S::Similar, "时间差约 -3 小时"},
        RowCase{"LeftLater",
                [](auto& l, auto& r) { created(l, r, "2024-05-01T11:00:00Z", "2024-05-01T08:00:00Z"); },
                "core.created", S::Similar, "时间差约 3 小时"},
        RowCase{"TwoDays",
                [](auto& l, auto& r) { created(l, r, "2024-05-01T08:00:00Z", "2024-05-03T08:00:00Z"); },
                "core.created", S::Different, "时间差异超出阈值"},
        RowCase{"SameInstant",
                [](auto& l, auto& r) { created(l, r, "2024-05-01T08:00:00Z", "2024-05-01T10:00:00+02:00"); },
                "core.created", S::Similar, "时间差约 0 小时"},
        RowCase{"SameTextOtherCase",
                [](auto& l, auto& r) { created(l, r, "2024-05-01t08:00:00z", " 2024-05-01T08:00:00Z"); },
                "core.created", S::Identical, std::nullopt},
        RowCase{"TwentyMinutes",
                [](auto& l, auto& r) { created(l, r, "2024-05-01T08:20:00Z", "2024-05-01T08:00:00Z"); },
                "core.created", S::Similar, "时间差约 0 小时"},
        RowCase{"NinetyMinutes",
                [](auto& l, auto& r) { created(l, r, "2024-05-01T09:30:00Z", "2024-05-01T08:00:00Z"); },
                "core.created", S::Similar, "时间差约 2 小时"},
        RowCase{"NinetyMinutesEarlier",
                [](auto& l, auto& r) { created(l, r, "2024-05-01T08:00:00Z", "2024-05-01T09:30:00Z"); },
                "core.created", S::Similar, "时间差约 -2 小时"},
        // Whole seconds are truncated before the minutes: 89 min 59.9 s is 89 minutes, 1.48 h.
        RowCase{"TruncatedFraction",
                [](auto& l, auto& r) { created(l, r, "2024-05-01T09:29:59.9Z", "2024-05-01T08:00:00Z"); },
                "core.created", S::Similar, "时间差约 1 小时"},
        RowCase{"PlainFormAsUtc",
                [](auto& l, auto& r) { created(l, r, "2024-05-01 08:00:00", "2024-05-01T13:00:00+02:00"); },
                "core.created", S::Similar, "时间差约 -3 小时"},
        RowCase{"ModifiedUnreadable",
                [](auto& l, auto& r) { l.core.modified = "soon", r.core.modified = "later"; },
                "core.modified", S::Different, "时间差异超出阈值"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CompareDocuments, CustomRowsInByteOrderWithTextForms) {
    DocumentMetadata left;
    DocumentMetadata right;
    left.custom["alpha"] = {std::int64_t{5}, "i4"};
    right.custom["alpha"] = {std::string("5"), "lpwstr"};
    left.custom["Zeta"] = {true, "bool"};
    right.custom["Zeta"] = {std::string("True"), "lpwstr"};
    left.custom["only_left"] = {std::int64_t{-42}, "i8"};
    right.custom["beta"] = {std::string("x"), "lpwstr"};

    const auto result = compare_documents(left, right);
    ASSERT_EQ(result.custom_fields.size(), 4u);
    const auto& rows = result.custom_fields;
    EXPECT_EQ(keys_of(rows),
              (std::vector<std::string>{"custom.Zeta", "custom.alpha", "custom.beta", "custom.only_left"}));
    EXPECT_EQ(rows[0].status, S::Different);  // "true" against "True": byte-exact
    EXPECT_EQ(rows[1].status, S::Identical);  // 5 and "5" share their text form
    EXPECT_EQ(rows[1].label, "alpha");
    EXPECT_EQ(rows[2],
              new_custom_field_comparison("custom.beta", "beta", std::nullopt, "x", S::OneSideMissing));
    EXPECT_EQ(rows[3], new_custom_field_comparison("custom.only_left", "only_left", "-42", std::nullopt,
                                                   S::OneSideMissing));
    EXPECT_EQ(result.identical_count, 1u);
    EXPECT_EQ(result.different_count, 1u);
    EXPECT_EQ(result.missing_count, 2u);
}

TEST(CompareDocuments, CountersAddUpOverTheGroups) {
    DocumentMetadata left = full_document();
    DocumentMetadata right = full_document();
    right.core.creator = "Someone Else";              // Different
    right.app.pages = 2;                              // Similar
    right.app.company.reset();                        // OneSideMissing
    left.custom["k"] = {std::string("v"), "lpwstr"};  // OneSideMissing
    const auto result = compare_documents(left, right);
    EXPECT_EQ(result.identical_count, 15u);
    EXPECT_EQ(result.similar_count, 1u);
    EXPECT_EQ(result.different_count, 1u);
    EXPECT_EQ(result.missing_count, 2u);
    const auto* company = find_row(result, "app.company");
    ASSERT_NE(company, nullptr);
    EXPECT_EQ(company->left, "Acme");
    EXPECT_EQ(company->right, std::nullopt);
    EXPECT_EQ(company->note, std::nullopt);
}

TEST(RowComparers, NoRowWithoutValuesAndOneSidedRowsWithoutNotes) {
    EXPECT_EQ(compare_dates("core.created", "Created", std::nullopt, std::nullopt), std::nullopt);
    EXPECT_EQ(compare_text("core.title", "Title", std::nullopt, std::nullopt, true), std::nullopt);
    const auto row = compare_person_names("core.creator", "Author", std::nullopt, "Bob");
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(*row, new_field_comparison("core.creator", "Author", std::nullopt, "Bob", S::OneSideMissing));
    EXPECT_EQ(compare_text("k", "K", "Abc", "abc", false)->status, S::Different);
    EXPECT_EQ(compare_custom_property("n", nullptr, nullptr), std::nullopt);
}

}  // namespace
}  // namespace dovrelle
