// Running the tools the package tests compare against: shells, Python, unzip.
#pragma once

#include <filesystem>
#include <map>
#include <string>

namespace dovrelle::test {

// What a command printed (stdout and stderr) and its exit status (-1 when it did not exit).
struct CommandResult {
    int status = -1;
    std::string output;
};

// Runs a shell command whose only variable parts are test-made paths (quoted).
[[nodiscard]] CommandResult run(const std::string& command);

// The path in single quotation marks, for a command line.
[[nodiscard]] std::string quoted(const std::filesystem::path& path);

// Whether the tool is on PATH.
[[nodiscard]] bool have(const std::string& tool);

// A Python that can import python-docx (the distribution's, when another one comes first); empty
// when there is none.
[[nodiscard]] std::string python_with_docx();

// Writes a script into `folder` and runs it with `python` and the quoted arguments.
[[nodiscard]] CommandResult run_python(const std::string& python, const std::filesystem::path& folder,
                                       const char* script, const std::string& arguments);

// Each line of `output` that holds `separator`, split at its first one into key and value.
[[nodiscard]] std::map<std::string, std::string> key_values(const std::string& output, char separator);

}  // namespace dovrelle::test
