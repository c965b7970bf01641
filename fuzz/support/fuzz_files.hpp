// Files for the fuzz targets that go through the file system: one scratch folder per process.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace dovrelle::fuzz {

// A folder of this process's own, made on first use and removed when the process ends.
[[nodiscard]] const std::filesystem::path& scratch_folder();

// Replaces the file's content with `bytes`; false when it cannot be written.
[[nodiscard]] bool write_bytes(const std::filesystem::path& path, std::string_view bytes);

// The file's bytes; empty when it cannot be read.
[[nodiscard]] std::string read_bytes(const std::filesystem::path& path);

// The names in a folder.
[[nodiscard]] std::set<std::string> names_in(const std::filesystem::path& folder);

// FNV-1a over the bytes: the seed of everything a target derives from its input.
[[nodiscard]] std::uint64_t input_hash(const std::uint8_t* data, std::size_t size);

// Stops the run so libFuzzer records the input: a property of the code does not hold.
[[noreturn]] void property_failed(const char* what);

}  // namespace dovrelle::fuzz
