// The words titles are made of. "Specification" is listed twice on purpose: it is drawn twice as often.
#include <iterator>

#include "random_generator/tables.hpp"

namespace dovrelle {

namespace {

// 75 entries, 74 distinct.
constexpr std::string_view k_title_words[] = {
    "Project",       "Report",       "Analysis",      "Research",       "Development",    "Strategy",
    "Plan",          "Review",       "Assessment",    "Implementation", "Documentation",  "Specification",
    "Proposal",      "Evaluation",   "Summary",       "Overview",       "Introduction",   "Conclusion",
    "Methodology",   "Framework",    "Architecture",  "Design",         "Testing",        "Validation",
    "Performance",   "Security",     "Compliance",    "Management",     "Optimization",   "Integration",
    "Migration",     "Deployment",   "Configuration", "Maintenance",    "Support",        "Training",
    "Communication", "Coordination", "Collaboration", "Presentation",   "Demonstration",  "Benchmark",
    "Comparison",    "Feasibility",  "Impact",        "Requirement",    "Specification",  "Protocol",
    "Standard",      "Procedure",    "Process",       "Workflow",       "Schedule",       "Timeline",
    "Budget",        "Resource",     "Scope",         "Objective",      "Goal",           "Target",
    "Outcome",       "Deliverable",  "Milestone",     "Achievement",    "Success",        "Challenge",
    "Risk",          "Issue",        "Solution",      "Innovation",     "Transformation", "Modernization",
    "Upgrade",       "Enhancement",  "Improvement",
};
static_assert(std::size(k_title_words) == 75);

}  // namespace

std::span<const std::string_view> title_words_table() { return k_title_words; }

}  // namespace dovrelle
