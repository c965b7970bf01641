#include "compare/model/compare_state.hpp"

namespace dovrelle {

// Every member is a value type (no handles, no shared buffers), so the member-wise copy is deep.
CompareState clone_compare_state(const CompareState& state) { return state; }

}  // namespace dovrelle
