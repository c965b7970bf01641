// What a save changes (MetadataUpdate) and how it is carried out (SaveOptions).
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>

#include "core/document.hpp"

namespace dovrelle {

// New value of one custom property.
struct CustomPropertyUpdate {
    // The value as it is to stand between the vt: tags (escaped when written).
    std::string value;
    // Local name of the vt: element; absent keeps the existing type, "lpwstr" for a new property.
    std::optional<std::string> vt_type;
};

// The input of a save: only the properties that change. Absent leaves the file as it is.
struct MetadataUpdate {
    std::optional<CoreProperties> core;
    std::optional<AppProperties> app;
    std::unordered_map<std::string, CustomPropertyUpdate> custom;
};

// How a save is carried out.
struct SaveOptions {
    std::optional<std::filesystem::path> backup_dir;
    bool create_backup = false;
    bool verify = false;
};

}  // namespace dovrelle
