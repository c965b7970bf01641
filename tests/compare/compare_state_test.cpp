#include "compare/model/compare_state.hpp"

#include <gtest/gtest.h>

#include "compare/comparer.hpp"
#include "compare/risk_assessment.hpp"

namespace dovrelle {
namespace {

DocumentMetadata document(const char* path, const char* creator) {
    DocumentMetadata doc;
    doc.file_path = path;
    doc.core.creator = creator;
    doc.custom["Project"] = {std::string("Apollo"), "lpwstr"};
    return doc;
}

TEST(CompareState, DefaultIsTheEmptyState) {
    const CompareState state;
    EXPECT_FALSE(state.left.path || state.left.metadata || state.left.error);
    EXPECT_FALSE(state.right.path || state.right.metadata || state.right.error);
    EXPECT_FALSE(state.result || state.risk);
    EXPECT_FALSE(state.needs_compare);
    EXPECT_EQ(state.active_side, CompareSide::Left);
    EXPECT_EQ(state.filter, CompareFilter::All);
}

TEST(CompareState, CloneIsDeepAndIndependent) {
    CompareState live;
    live.left = {"/docs/a.docx", document("/docs/a.docx", "Zhang San"), std::nullopt};
    live.right = {"/docs/b.docx", document("/docs/b.docx", "Li Si"), "加载失败: x"};
    live.result = compare_documents(*live.left.metadata, *live.right.metadata);
    live.risk = assess_risk(*live.result);
    live.active_side = CompareSide::Right;

    const CompareState copy = clone_compare_state(live);
    EXPECT_EQ(copy, live);

    // What the page's widgets do to the live state between two frames.
    live.filter = CompareFilter::DifferentOnly;
    live.left.metadata->custom["Project"].value = std::int64_t{7};
    live.result->custom_fields.front().left = "changed";
    live.risk->differing_fields.clear();
    live.right = DocumentSlot{};

    EXPECT_EQ(copy.filter, CompareFilter::All);
    EXPECT_EQ(copy.left.metadata->custom.at("Project").value, CustomValue{std::string("Apollo")});
    EXPECT_EQ(copy.result->custom_fields.front().left, "Apollo");
    EXPECT_EQ(copy.risk->differing_fields, std::vector<std::string>{"Author"});
    ASSERT_TRUE(copy.right.metadata.has_value());
    EXPECT_EQ(copy.right.metadata->core.creator, "Li Si");
    EXPECT_EQ(copy.right.error, "加载失败: x");
}

}  // namespace
}  // namespace dovrelle
