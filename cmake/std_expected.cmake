# dovrelle_std: an INTERFACE target every library links publicly, so whatever includes the project's
# headers, here or in a project that adds this one, compiles as C++23 with a usable std::expected.
#
# clang 14 with libstdc++ 12: <expected> is declared only when the compiler reports C++20 concepts
# in full (__cpp_concepts >= 202002L), which clang 14 does not, and each of its two class templates
# has a defaulted and a constrained destructor, a pair clang 14 cannot choose between (it lacks
# conditionally trivial special members). Faking the macro breaks <optional> and <variant>, which
# then take the same road. So when the compiler cannot use the installed header, the build gets a
# copy of it, made here at configure time, with the guard relaxed and one unconstrained destructor
# per template; it is searched before the standard headers. Nothing is copied into the source tree.
include(CheckCXXSourceCompiles)

add_library(dovrelle_std INTERFACE)
target_compile_features(dovrelle_std INTERFACE cxx_std_23)

set(dovrelle_expected_probe [[
#include <expected>
#include <string>
std::expected<std::string, int> text(bool ok) {
    if (ok) return std::string("x");
    return std::unexpected(1);
}
std::expected<void, std::string> done() { return {}; }
int main() { return text(true).has_value() && done().has_value() ? 0 : 1; }
]])
check_cxx_source_compiles("${dovrelle_expected_probe}" DOVRELLE_STD_EXPECTED_WORKS)

if(NOT DOVRELLE_STD_EXPECTED_WORKS)
  # clang takes the newest GCC installation's libstdc++.
  file(GLOB system_expected_candidates /usr/include/c++/*/expected)
  if(NOT system_expected_candidates)
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} has no usable <expected> and no libstdc++ <expected> was found under /usr/include/c++")
  endif()
  list(SORT system_expected_candidates COMPARE NATURAL)
  list(GET system_expected_candidates -1 system_expected)
  file(READ ${system_expected} expected_text)
  set(expected_patched "${expected_text}")
  string(REPLACE "#if __cplusplus > 202002L && __cpp_concepts >= 202002L" "#if __cplusplus > 202002L"
    expected_patched "${expected_patched}")
  string(REPLACE "      constexpr ~expected() = default;\n" "" expected_patched "${expected_patched}")
  string(REPLACE "      constexpr ~expected()\n      requires (!is_trivially_destructible_v<_Tp>)\n\t    || (!is_trivially_destructible_v<_Er>)\n"
    "      constexpr ~expected()\n" expected_patched "${expected_patched}")
  string(REPLACE "      constexpr ~expected() requires (!is_trivially_destructible_v<_Er>)\n"
    "      constexpr ~expected()\n" expected_patched "${expected_patched}")
  string(FIND "${expected_patched}" "requires (!is_trivially_destructible" leftover)
  if(expected_patched STREQUAL expected_text OR NOT leftover EQUAL -1)
    message(FATAL_ERROR "${system_expected} is not the libstdc++ 12 header this build knows how to adapt for ${CMAKE_CXX_COMPILER}")
  endif()
  set(compat_dir ${PROJECT_BINARY_DIR}/compat)
  # Written through configure_file so an unchanged header keeps its time and nothing rebuilds.
  file(WRITE ${PROJECT_BINARY_DIR}/expected.new "${expected_patched}")
  configure_file(${PROJECT_BINARY_DIR}/expected.new ${compat_dir}/expected COPYONLY)

  set(CMAKE_REQUIRED_INCLUDES ${compat_dir})
  check_cxx_source_compiles("${dovrelle_expected_probe}" DOVRELLE_STD_EXPECTED_PATCHED_WORKS)
  unset(CMAKE_REQUIRED_INCLUDES)
  if(NOT DOVRELLE_STD_EXPECTED_PATCHED_WORKS)
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} cannot use std::expected, not even the adapted copy in ${compat_dir}")
  endif()
  target_include_directories(dovrelle_std SYSTEM INTERFACE ${compat_dir})
endif()
