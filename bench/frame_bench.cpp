// One headless frame of the editor as the loaded document's custom-property list grows: the
// frame must cost about the same whatever the list's length, since only what fits in the
// window is ever seen.
#include <benchmark/benchmark.h>

#include <string>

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

BENCHMARK(editor_frame)->Name("frame")->Arg(20)->Arg(2000)->Repetitions(5)->UseRealTime();

}  // namespace
}  // namespace dovrelle::bench

BENCHMARK_MAIN();
