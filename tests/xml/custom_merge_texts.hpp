// Custom part texts shared by the merge's tests: parts as other producers write them, properties
// as the merge adds them, and the merge of a part that is expected to succeed.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <unordered_map>

#include "core/update.hpp"
#include "parser_writer/custom/custom_writer.hpp"

namespace dovrelle::test {

using CustomMap = std::unordered_map<std::string, CustomPropertyUpdate>;

inline constexpr std::string_view k_custom_ns =
    "http://schemas.openxmlformats.org/officeDocument/2006/custom-properties";
inline constexpr std::string_view k_vt_ns =
    "http://schemas.openxmlformats.org/officeDocument/2006/docPropsVTypes";

// An existing part in the layout another producer might use: its own declaration, line ends and
// root. The merge keeps all of it, so the expected part is the same envelope around the edit.
inline std::string existing(std::string_view properties) {
    return "<?xml version=\"1.0\"?>\r\n<Properties xmlns=\"" + std::string(k_custom_ns) + "\" xmlns:vt=\"" +
           std::string(k_vt_ns) + "\">\r\n" + std::string(properties) + "\r\n</Properties>\r\n";
}

inline std::string simple(int pid, std::string_view name, std::string_view type, std::string_view value) {
    return "<property name=\"" + std::string(name) + "\" pid=\"" + std::to_string(pid) +
           "\" fmtid=\"{X}\" linkTarget=\"L\"><vt:" + std::string(type) + ">" + std::string(value) +
           "</vt:" + std::string(type) + "></property>";
}

// A property as the merge adds it, spelled in the root's prefixes.
inline std::string added(int pid, std::string_view name, std::string_view value,
                         std::string_view property = "property",
                         std::string_view vt = "vt:", std::string_view declarations = "") {
    return "<" + std::string(property) + std::string(declarations) +
           " fmtid=\"{D5CDD505-2E9C-101B-9397-08002B2CF9AE}\" pid=\"" + std::to_string(pid) + "\" name=\"" +
           std::string(name) + "\"><" + std::string(vt) + "lpwstr>" + std::string(value) + "</" +
           std::string(vt) + "lpwstr></" + std::string(property) + ">";
}

// The part with `properties` inserted right before its root's end tag.
inline std::string with_added(std::string part, std::string_view properties) {
    return part.insert(part.rfind("</Properties"), properties);
}

inline std::string merged(std::string_view part, const CustomMap& map) {
    auto result = merge_custom_xml(part, map);
    EXPECT_TRUE(result.has_value()) << result.error().text();
    return result ? *result : std::string();
}

}  // namespace dovrelle::test
