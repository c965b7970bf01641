#include "gui/harness.hpp"

#include <imgui.h>

namespace dovrelle::test {

std::optional<std::filesystem::path> FakePlatform::open_file_dialog(std::string_view title,
                                                                    const FileFilter& filter) {
    dialog_calls.push_back(DialogCall{"open", std::string(title), "", filter});
    if (open_answers.empty()) {
        return std::nullopt;
    }
    auto answer = open_answers.front();
    open_answers.pop_front();
    return answer;
}

std::optional<std::filesystem::path> FakePlatform::save_file_dialog(std::string_view title,
                                                                    std::string_view default_name,
                                                                    const FileFilter& filter) {
    dialog_calls.push_back(DialogCall{"save", std::string(title), std::string(default_name), filter});
    if (save_answers.empty()) {
        return std::nullopt;
    }
    auto answer = save_answers.front();
    save_answers.pop_front();
    return answer;
}

bool FakePlatform::open_url(std::string_view url) {
    opened_urls.emplace_back(url);
    return open_url_result;
}

std::optional<TextureHandle> FakePlatform::upload_texture(std::span<const std::uint8_t> rgba, int width,
                                                          int height, bool /*linear*/) {
    if (rgba.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4U) {
        return std::nullopt;
    }
    // Any distinct non-null value serves: nothing renders headless.
    TextureHandle texture{
        reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(uploaded_textures.size() + 1)), width,
        height};
    uploaded_textures.push_back(texture);
    return texture;
}

void FakePlatform::release_texture(const TextureHandle& texture) { released_textures.push_back(texture); }

namespace {

// One atlas for the harnesses on the shared font set; each rebakes it from its own start.
ImFontAtlas& shared_atlas() {
    static ImFontAtlas atlas;
    return atlas;
}

// The installed font files, read once for the process.
struct TestFontFiles {
    std::vector<FontSource> sources;
    std::optional<FontSource> bold;
};

const TestFontFiles& test_font_files() {
    static const TestFontFiles k_files = [] {
        TestFontFiles read;
        if (auto cjk = read_first_font({"/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"}, "cjk")) {
            read.sources.push_back(std::move(*cjk));
            if (auto dejavu = read_first_font({"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"}, "text")) {
                read.sources.push_back(std::move(*dejavu));
            }
            if (auto symbols = read_first_font({"/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf"},
                                               "symbols")) {
                read.sources.push_back(std::move(*symbols));
            }
            read.bold = read_first_font({"/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"}, "cjk-bold");
        }
        return read;
    }();
    return k_files;
}

}  // namespace

FontSet make_test_fonts() {
    const TestFontFiles& files = test_font_files();
    return FontSet(files.sources, files.bold);
}

FontSet& shared_test_fonts() {
    static FontSet fonts = make_test_fonts();
    return fonts;
}

namespace {

// Every harness on the shared set starts from fonts that have baked nothing yet, as in a process
// of its own: whether a frame is redrawn for new glyphs (and so whether a window that opened in
// it is past its hidden first frame) must not depend on the tests that ran before.
FontSet& unbaked_shared_fonts() {
    shared_test_fonts() = make_test_fonts();
    return shared_test_fonts();
}

}  // namespace

GuiHarness::GuiHarness() : GuiHarness(unbaked_shared_fonts()) {}

GuiHarness::GuiHarness(FontSet& fonts)
    : fonts_(&fonts),
      own_atlas_(&fonts == &shared_test_fonts() ? nullptr : std::make_unique<ImFontAtlas>()),
      atlas_(own_atlas_ ? own_atlas_.get() : &shared_atlas()) {
    context_ = ImGui::CreateContext(atlas_);
    ImGui::SetCurrentContext(context_);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.DisplaySize = ImVec2(1280.0F, 800.0F);
    io.DeltaTime = 1.0F / 60.0F;
    // ImGui 1.86 reads keys through a user key map: map every named key onto its own index.
    for (int key = 0; key < ImGuiKey_COUNT; ++key) {
        io.KeyMap[key] = key;
    }
    services_ = UiServices{&record_, fonts_, &memory};
    install_ui_services(&services_);
    app = std::make_unique<EditorApp>(platform.clock);
}

GuiHarness::~GuiHarness() {
    ImGui::SetCurrentContext(context_);
    install_ui_services(nullptr);
    ImGui::DestroyContext(context_);
}

void GuiHarness::frame() {
    ImGui::SetCurrentContext(context_);
    FontSet& fonts = *fonts_;
    ImFontAtlas& atlas = *atlas_;
    ImGuiIO& io = ImGui::GetIO();
    // As the shell does: a frame that met characters or sizes the atlas lacks is drawn again
    // with them, so item rectangles of the record match what the next frame lays out.
    for (int attempt = 0; attempt < 3; ++attempt) {
        if (fonts.needs_rebuild() || !atlas.IsBuilt()) {
            (void)fonts.build(atlas);
            unsigned char* pixels = nullptr;
            int width = 0;
            int height = 0;
            atlas.GetTexDataAsRGBA32(&pixels, &width, &height);
        }
        io.DisplaySize = display_size;
        io.DeltaTime = 1.0F / 60.0F;
        ImGui::NewFrame();
        record_.clear();
        if (body_) {
            ImGui::SetNextWindowPos(ImVec2(0, 0));
            ImGui::SetNextWindowSize(display_size);
            ImGui::Begin("##test_body", nullptr,
                         ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoSavedSettings);
            body_(platform);
            ImGui::End();
        } else {
            app->update(platform);
        }
        ImGui::Render();
        requested_glyphs += record_.loaded_document_texts;
        platform.dropped.clear();
        platform.close_request = false;
        if (!fonts.needs_rebuild()) {
            break;
        }
    }
}

void GuiHarness::frames(int n) {
    for (int i = 0; i < n; ++i) {
        frame();
    }
}

bool GuiHarness::click(std::string_view label, std::size_t nth) {
    const std::optional<RecordedItem> item = record_.find_item(label, nth);
    if (!item) {
        return false;
    }
    const ImVec2 centre((item->min.x + item->max.x) * 0.5F, (item->min.y + item->max.y) * 0.5F);
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = centre;
    frame();
    io.MouseDown[ImGuiMouseButton_Left] = true;
    frame();
    io.MouseDown[ImGuiMouseButton_Left] = false;
    frame();
    return true;
}

void GuiHarness::move_mouse(ImVec2 pos) {
    ImGui::SetCurrentContext(context_);
    ImGui::GetIO().MousePos = pos;
    frame();
}

void GuiHarness::type_text(std::string_view text) {
    ImGui::SetCurrentContext(context_);
    const std::string owned(text);
    ImGui::GetIO().AddInputCharactersUTF8(owned.c_str());
    frame();
}

void GuiHarness::press_key(ImGuiKey key) {
    ImGui::SetCurrentContext(context_);
    ImGui::GetIO().KeysDown[key] = true;
    frame();
    ImGui::GetIO().KeysDown[key] = false;
    frame();
}

}  // namespace dovrelle::test
