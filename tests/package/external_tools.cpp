#include "package/external_tools.hpp"

#include <sys/wait.h>

#include <array>
#include <cstdio>

namespace dovrelle::test {

CommandResult run(const std::string& command) {
    CommandResult result;
    FILE* pipe = ::popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return result;
    }
    std::array<char, 4096> chunk{};
    for (std::size_t n; (n = std::fread(chunk.data(), 1, chunk.size(), pipe)) > 0;) {
        result.output.append(chunk.data(), n);
    }
    const int status = ::pclose(pipe);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return result;
}

std::string quoted(const std::filesystem::path& path) {
    // Appended piece by piece: g++ 12 at -O3 reports a false overlap for "'" + temporary.
    std::string text = "'";
    text += path.string();
    text += '\'';
    return text;
}

bool have(const std::string& tool) { return run("command -v " + tool + " >/dev/null").status == 0; }

std::string python_with_docx() {
    for (const char* python : {"python3", "/usr/bin/python3"}) {
        if (run(std::string(python) + " -c 'import docx'").status == 0) {
            return python;
        }
    }
    return {};
}

CommandResult run_python(const std::string& python, const std::filesystem::path& folder, const char* script,
                         const std::string& arguments) {
    const std::filesystem::path file = folder / "script.py";
    std::FILE* out = std::fopen(file.c_str(), "w");
    if (out == nullptr) {
        return {};
    }
    std::fputs(script, out);
    std::fclose(out);
    CommandResult result = run(python + " " + quoted(file) + " " + arguments);
    std::filesystem::remove(file);
    return result;
}

std::map<std::string, std::string> key_values(const std::string& output, char separator) {
    std::map<std::string, std::string> values;
    std::size_t start = 0;
    while (start < output.size()) {
        std::size_t end = output.find('\n', start);
        if (end == std::string::npos) {
            end = output.size();
        }
        const std::string line = output.substr(start, end - start);
        if (const auto at = line.find(separator); at != std::string::npos) {
            values[line.substr(0, at)] = line.substr(at + 1);
        }
        start = end + 1;
    }
    return values;
}

}  // namespace dovrelle::test
