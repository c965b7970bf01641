// Where the shell looks for the fonts of the interface.
#pragma once

#include <filesystem>
#include <vector>

namespace dovrelle {

// The CJK candidates in order: the five Windows system fonts, then Noto Sans CJK.
[[nodiscard]] std::vector<std::filesystem::path> cjk_font_candidates();
// The bold face of the family of a CJK candidate: the bold file beside it (msyh.ttc beside
// msyhbd.ttc, NotoSansCJK-Regular.ttc beside NotoSansCJK-Bold.ttc, ...); empty for a font
// without one (SimHei) or a file that is not a candidate.
[[nodiscard]] std::vector<std::filesystem::path> cjk_bold_font_candidates(
    const std::filesystem::path& regular);
// The text font that serves what the CJK font lacks (DejaVu Sans).
[[nodiscard]] std::vector<std::filesystem::path> text_font_candidates();
// The symbol font of the interface's symbols (Symbola).
[[nodiscard]] std::vector<std::filesystem::path> symbol_font_candidates();

}  // namespace dovrelle
