#include "gui/file_ops/csv_export.hpp"

#include <cerrno>
#include <cstdio>
#include <memory>
#include <system_error>
#include <utility>
#include <vector>

#include "core/text.hpp"
#include "core/value_checks.hpp"
#include "gui/file_ops/csv_rows.hpp"

namespace dovrelle {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { (void)std::fclose(file); }
};

[[nodiscard]] std::string system_error_text(int error) {
    return std::error_code(error, std::generic_category()).message();
}

// Writes the whole text, replacing what the file held; the system's error text on failure.
[[nodiscard]] std::optional<std::string> write_whole_file(const std::filesystem::path& path,
                                                          const std::string& text) {
    errno = 0;
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        return system_error_text(errno != 0 ? errno : EIO);
    }
    if (std::fwrite(text.data(), 1, text.size(), file.get()) != text.size()) {
        return system_error_text(errno != 0 ? errno : EIO);
    }
    // The close flushes the buffer: a full disk is reported here, not silently lost.
    std::FILE* raw = file.release();
    if (std::fclose(raw) != 0) {
        return system_error_text(errno != 0 ? errno : EIO);
    }
    return std::nullopt;
}

// A document's text that a spreadsheet would evaluate on opening the file (=HYPERLINK(...) and the
// like): the common defence is a leading apostrophe, which makes the cell plain text.
[[nodiscard]] bool reads_as_formula(std::string_view text) {
    if (text.empty() || std::string_view("=+-@\t\r").find(text.front()) == std::string_view::npos) {
        return false;
    }
    // A plain number such as -5 or +3.5 is read as that number, so it stays as it is.
    return !is_decimal_number(text);
}

}  // namespace

std::string escape_csv_field(std::string_view text) {
    std::string doubled;
    doubled.reserve(text.size() + 1);
    if (reads_as_formula(text)) {
        doubled += '\'';
    }
    bool needs_quotes = false;
    for (char c : text) {
        // A carriage return is quoted too: CSV readers end the record at a bare one, which
        // would split the value over two rows.
        if (c == ',' || c == '"' || c == '\n' || c == '\r') {
            needs_quotes = true;
        }
        doubled += c;
        if (c == '"') {
            doubled += '"';
        }
    }
    if (!needs_quotes) {
        return doubled;
    }
    return "\"" + doubled + "\"";
}

void export_csv(const std::optional<DocumentMetadata>& document,
                const std::optional<std::filesystem::path>& current_file,
                std::optional<std::string>& error_message, std::string& status_message, Platform& platform) {
    if (!document) {
        error_message = "没有可导出的元数据";
        return;
    }
    const std::string default_name = csv_default_file_name(current_file);
    const std::string content = csv_file_text(csv_rows(*document));
    const FileFilter filter{"CSV Files", {"csv"}};
    const std::optional<std::filesystem::path> target =
        platform.save_file_dialog("保存 CSV", default_name, filter);
    if (!target) {
        return;
    }
    if (std::optional<std::string> failure = write_whole_file(*target, content)) {
        error_message = "导出失败: " + *failure;
        return;
    }
    status_message = "已导出: " + path_display_text(*target);
}

}  // namespace dovrelle
