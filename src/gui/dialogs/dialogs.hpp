// The six dialog windows; each shows while its flag is set and reports its confirming button.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>

#include "gui/app/editor_app.hpp"
#include "gui/platform.hpp"

namespace dovrelle {

// "确认元数据修改": true when "确认修改" was clicked; then sets saved_field_count.
[[nodiscard]] bool confirm_modification_dialog(bool& open, const FieldTextMap& modified_fields,
                                               const FieldTextMap& edit_buffers,
                                               std::size_t& saved_field_count);
// "Modification Complete": reports the number of saved fields.
void modification_complete_dialog(bool& open, std::size_t saved_field_count,
                                  const std::optional<std::filesystem::path>& current_file);
// The About dialog with the link to the maker's site.
void about_dialog(bool& open, Platform& platform);
// "确认清除所有数据": true when "🗑 清除所有数据" was clicked.
[[nodiscard]] bool confirm_clear_dialog(bool& open);
// The random-fill dialog: true when "🎲 生成随机数据" was clicked.
[[nodiscard]] bool random_fill_dialog(bool& open);
// The unsaved-changes dialog: true when "确认离开" was clicked.
[[nodiscard]] bool unsaved_changes_dialog(bool& open, const FieldTextMap& modified_fields);

}  // namespace dovrelle
