// One headless frame of the editor as the loaded document's custom-property list grows: the
// frame must cost about the same whatever the list's length, since only what fits in the
// window is ever seen. And the frame in which a document loads, beside one whose texts hold
// 38,000 distinct characters: the load, the atlas rebuild with the document's characters and
// the frame drawn with them must stay within a second.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>

#include "core/save.hpp"
#include "core/text.hpp"
#include "gui/harness.hpp"
#include "support/package_maker.hpp"
#include "support/scratch_folder.hpp"

namespace dovrelle::bench {
namespace {

void editor_frame(benchmark::State& state) {
    const auto custom = static_cast<std::size_t>(state.range(0));
    const ScratchFolder scratch;
    const std::filesystem::path path = scratch.path() / "frame.docx";
    std::string error;
    if (scratch.path().empty() || !write_package(path, PackageShape{"frame", 0, 0, custom}, error)) {
        state.SkipWithError("cannot generate the package");
        return;
    }
    test::GuiHarness harness;
    // The document arrives the way a user opens it: through the open dialog of the load road.
    harness.platform.open_answers.emplace_back(path);
    harness.app->open_file_requested = true;
    harness.frames(5);  // load, then the frames that bake its characters into the atlas
    if (!harness.app->document || harness.app->document->custom.size() != custom) {
        state.SkipWithError("the editor did not load the package");
        return;
    }
    for (auto _ : state) {
        harness.frame();
    }
}

// Distinct CJK and Hangul characters in code-point order; 38,000 make about 114 KB of text.
[[nodiscard]] std::string distinct_text(std::size_t count) {
    std::string text;
    std::size_t n = 0;
    for (const auto& [first, last] :
         {std::pair<char32_t, char32_t>{0x3400, 0x4DBF}, {0x4E00, 0x9FFF}, {0xAC00, 0xD7A3}}) {
        for (char32_t c = first; c <= last && n < count; ++c, ++n) {
            append_utf8(text, c);
        }
    }
    return text;
}

// The frame in which the open dialog's document loads, with its title and author made of the
// given number of distinct characters (0: the 100 KB package as generated). The frame also
// decodes the advertisement pictures, shown beside the first document.
void frame_after_load(benchmark::State& state) {
    const ScratchFolder scratch;
    const std::filesystem::path path = scratch.path() / "loaded.docx";
    std::string error;
    if (scratch.path().empty() || !write_package(path, PackageShape{"loaded", 0, 0, 20}, error)) {
        state.SkipWithError("cannot generate the package");
        return;
    }
    if (state.range(0) > 0) {
        // The characters go in through the program's own save.
        MetadataUpdate update;
        update.core = CoreProperties{};
        update.core->title = distinct_text(static_cast<std::size_t>(state.range(0)));
        update.core->creator = update.core->title;
        if (!save_document(path, update, SaveOptions{})) {
            state.SkipWithError("cannot save the characters into the package");
            return;
        }
    }
    for (auto _ : state) {
        // A fresh font set each time, as in a window that has shown no document yet.
        state.PauseTiming();
        FontSet fonts = test::make_test_fonts();
        if (!fonts.has_sources()) {
            state.SkipWithError("the CJK, text and symbol fonts are not installed");
            return;
        }
        test::GuiHarness harness(fonts);
        harness.frames(2);
        harness.platform.open_answers.emplace_back(path);
        harness.app->open_file_requested = true;
        state.ResumeTiming();
        harness.frame();  // load, rebuild with the document's characters, draw again
        state.PauseTiming();
        if (!harness.app->document || fonts.needs_rebuild()) {
            state.SkipWithError("the frame did not show the document");
            return;
        }
        state.ResumeTiming();
    }
}

BENCHMARK(frame_after_load)
    ->Name("frame_after_load")
    ->Arg(0)
    ->Arg(38000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(3)
    ->UseRealTime();

BENCHMARK(editor_frame)->Name("frame")->Arg(20)->Arg(2000)->Repetitions(5)->UseRealTime();

}  // namespace
}  // namespace dovrelle::bench

BENCHMARK_MAIN();
