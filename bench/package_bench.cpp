// Loading and saving generated packages against the floors the disk and libzip set, and against
// python-docx doing the same rewrite. The packages are written into a temporary folder when the
// run starts and removed when it ends; scripts/bench turns the figures into ratios and targets.
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "core/load.hpp"
#include "core/save.hpp"
#include "core/update.hpp"
#include "support/archive_check.hpp"
#include "support/durable_copy.hpp"
#include "support/package_maker.hpp"
#include "support/peak_memory.hpp"
#include "support/python_peer.hpp"
#include "support/read_floor.hpp"
#include "support/scratch_folder.hpp"

namespace dovrelle::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

struct Package {
    const PackageShape* shape;
    fs::path path;
};

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// A folder of its own for every save benchmark: the document, its backups and the temporary
// file all land there, and emptying it between iterations keeps the disk from filling up.
fs::path fresh_folder(const fs::path& root, const std::string& name) {
    const fs::path folder = root / name;
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder, ignored);
    return folder;
}

// Everything but the document itself: the backups the last save made.
void remove_all_but(const fs::path& folder, const fs::path& keep) {
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(folder, ignored)) {
        if (entry.path() != keep) {
            fs::remove_all(entry.path(), ignored);
        }
    }
}

// One timed save; the backups it made are removed untimed. False, with the benchmark skipped,
// when the save fails.
bool timed_save(benchmark::State& state, const fs::path& document, const MetadataUpdate& update,
                const SaveOptions& options) {
    const auto start = Clock::now();
    auto saved = save_document(document, update, options);
    state.SetIterationTime(seconds_since(start));
    if (!saved) {
        state.SkipWithError(saved.error().text().c_str());
        return false;
    }
    remove_all_but(document.parent_path(), document);
    return true;
}

// What the editor's save sends: one edited field, a backup beside the document, no verification.
MetadataUpdate title_update() {
    MetadataUpdate update;
    update.core.emplace();
    update.core->title = "Benchmark title";
    return update;
}

SaveOptions editor_options() {
    SaveOptions options;
    options.create_backup = true;
    return options;
}

void read_floor(benchmark::State& state, const Package& package) {
    std::string content;
    for (auto _ : state) {
        if (!read_core_part_once(package.path, content)) {
            state.SkipWithError("libzip cannot read docProps/core.xml");
            break;
        }
        benchmark::DoNotOptimize(content.data());
    }
}

void load(benchmark::State& state, const Package& package) {
    for (auto _ : state) {
        auto doc = load_document(package.path);
        if (!doc || doc->custom.size() != package.shape->custom_properties || !doc->warnings.empty()) {
            state.SkipWithError("load_document did not read the package back");
            break;
        }
        benchmark::DoNotOptimize(doc);
    }
}

// What the window's load does: the file's identity for a later save, then the load itself.
void window_load(benchmark::State& state, const Package& package) {
    for (auto _ : state) {
        auto loaded = identify_file(package.path);
        auto doc = load_document(package.path);
        if (!loaded || !doc || !doc->warnings.empty()) {
            state.SkipWithError("the package did not load");
            break;
        }
        benchmark::DoNotOptimize(loaded);
        benchmark::DoNotOptimize(doc);
    }
}

// The window's load of a package the load refuses: identity, then the refusal.
void window_load_refused(benchmark::State& state, const Package& package) {
    for (auto _ : state) {
        auto loaded = identify_file(package.path);
        auto doc = load_document(package.path);
        if (!loaded || doc) {
            state.SkipWithError("the package was not refused");
            break;
        }
        benchmark::DoNotOptimize(loaded);
    }
}

// A save of `loaded`'s edit after `replacement` took its name: refused, the file under the name
// untouched. The replacement is copied into place before each iteration, untimed.
void save_onto_replaced(benchmark::State& state, const Package& loaded, const Package& replacement,
                        const fs::path& root) {
    const fs::path folder = fresh_folder(root, "replaced-" + replacement.shape->label);
    const fs::path document = folder / "document.docx";
    SaveOptions options = editor_options();
    options.loaded_file = identify_file(loaded.path);
    const MetadataUpdate update = title_update();
    for (auto _ : state) {
        std::error_code copy_error;
        fs::copy_file(replacement.path, document, fs::copy_options::overwrite_existing, copy_error);
        if (copy_error || !options.loaded_file) {
            state.SkipWithError("cannot set the replacement in place");
            break;
        }
        const auto start = Clock::now();
        auto saved = save_document(document, update, options);
        state.SetIterationTime(seconds_since(start));
        if (saved || fs::file_size(document) != fs::file_size(replacement.path)) {
            state.SkipWithError("the save onto the replacement was not refused");
            break;
        }
    }
    fs::remove_all(folder);
}

void save_floor(benchmark::State& state, const Package& package, const fs::path& root) {
    const fs::path folder = fresh_folder(root, "floor-" + package.shape->label);
    std::string error;
    for (auto _ : state) {
        const auto start = Clock::now();
        const bool copied = durable_copy(package.path, folder / "backup.docx", error) &&
                            durable_copy(package.path, folder / "archive.docx", error);
        state.SetIterationTime(seconds_since(start));
        if (!copied) {
            state.SkipWithError(error.c_str());
            break;
        }
        remove_all_but(folder, {});
    }
    fs::remove_all(folder);
}

void save(benchmark::State& state, const Package& package, const fs::path& root) {
    const fs::path folder = fresh_folder(root, "save-" + package.shape->label);
    const fs::path document = folder / "document.docx";
    std::error_code copy_error;
    if (!fs::copy_file(package.path, document, copy_error)) {
        state.SkipWithError("cannot copy the package");
        return;
    }
    const MetadataUpdate update = title_update();
    const SaveOptions options = editor_options();
    for (auto _ : state) {
        if (!timed_save(state, document, update, options)) {
            break;
        }
    }
    std::string broken;
    if (state.iterations() > 0 && !check_archive(document, broken)) {
        state.SkipWithError(broken.c_str());
    }
    auto reloaded = load_document(document);
    if (state.iterations() > 0 && (!reloaded || reloaded->core.title != "Benchmark title")) {
        state.SkipWithError("the saved package does not hold the new title");
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(fs::file_size(package.path)));
    fs::remove_all(folder);
}

// The update that one custom edit sends: a new value for an existing property.
MetadataUpdate custom_update() {
    MetadataUpdate update;
    update.custom["Property 0"] = CustomPropertyUpdate{"Benchmark value", std::nullopt};
    return update;
}

// A save of the package as generated, every time: the document is copied back before each
// iteration (not timed), since a save rewrites what made the package unusual.
void save_from_original(benchmark::State& state, const Package& package, const fs::path& root,
                        const MetadataUpdate& update, const SaveOptions& options) {
    const fs::path folder = fresh_folder(root, "fresh-" + package.shape->label);
    const fs::path document = folder / "document.docx";
    for (auto _ : state) {
        std::error_code copy_error;
        fs::copy_file(package.path, document, fs::copy_options::overwrite_existing, copy_error);
        if (copy_error) {
            state.SkipWithError("cannot copy the package");
            break;
        }
        if (!timed_save(state, document, update, options)) {
            break;
        }
    }
    auto reloaded = load_document(document);
    if (state.iterations() > 0 &&
        (!reloaded || reloaded->custom.size() != package.shape->custom_properties)) {
        state.SkipWithError("the saved package does not load back whole");
    }
    fs::remove_all(folder);
}

void save_peak_memory(benchmark::State& state, const Package& package, const fs::path& root) {
    const fs::path folder = fresh_folder(root, "memory-" + package.shape->label);
    const fs::path document = folder / "document.docx";
    std::error_code copy_error;
    if (!fs::copy_file(package.path, document, copy_error)) {
        state.SkipWithError("cannot copy the package");
        return;
    }
    const MetadataUpdate update = title_update();
    const SaveOptions options = editor_options();
    double above_mib = 0;
    double baseline_mib = 0;
    for (auto _ : state) {
        std::string error;
        auto measured =
            measure_peak_memory([&] { return save_document(document, update, options).has_value(); }, error);
        if (!measured) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.SetIterationTime(measured->seconds);
        above_mib = (measured->peak_kib - measured->baseline_kib) / 1024.0;
        baseline_mib = measured->baseline_kib / 1024.0;
        remove_all_but(folder, document);
    }
    state.counters["peak_above_baseline_MiB"] = above_mib;
    state.counters["baseline_MiB"] = baseline_mib;
    fs::remove_all(folder);
}

void python_docx(benchmark::State& state, const Package& package, const fs::path& root) {
    const fs::path folder = fresh_folder(root, "peer-" + package.shape->label);
    for (auto _ : state) {
        std::string error;
        const auto seconds = python_docx_rewrite(package.path, folder / "rewritten.docx", error);
        if (!seconds) {
            state.SkipWithError(error.c_str());
            break;
        }
        state.SetIterationTime(*seconds);
        remove_all_but(folder, {});
    }
    fs::remove_all(folder);
}

// Few iterations where one costs a second or more; repetitions give the medians the ratios use.
constexpr int k_repetitions = 5;

void register_all(const std::vector<Package>& packages, const fs::path& root) {
    for (const Package& package : packages) {
        const std::string& label = package.shape->label;
        benchmark::RegisterBenchmark(("read_floor/" + label).c_str(), read_floor, package)
            ->UseRealTime()
            ->Repetitions(k_repetitions);
        benchmark::RegisterBenchmark(("load/" + label).c_str(), load, package)
            ->UseRealTime()
            ->Repetitions(k_repetitions);
        benchmark::RegisterBenchmark(("window_load/" + label).c_str(), window_load, package)
            ->UseRealTime()
            ->Repetitions(k_repetitions);
    }
    for (const Package& package : packages) {
        const bool heavy = package.shape == &large_package();
        if (!heavy && package.shape != &many_entries_package()) {
            continue;
        }
        const std::string& label = package.shape->label;
        const int iterations = heavy ? 1 : 10;
        benchmark::RegisterBenchmark(("save_floor/" + label).c_str(), save_floor, package, root)
            ->UseManualTime()
            ->Iterations(iterations)
            ->Repetitions(k_repetitions)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("save/" + label).c_str(), save, package, root)
            ->UseManualTime()
            ->Iterations(iterations)
            ->Repetitions(k_repetitions)
            ->Unit(benchmark::kMillisecond);
        if (heavy) {
            benchmark::RegisterBenchmark(("save_peak_memory/" + label).c_str(), save_peak_memory, package,
                                         root)
                ->UseManualTime()
                ->Iterations(1)
                ->Repetitions(3)
                ->Unit(benchmark::kMillisecond);
        }
    }
    for (const Package& package : packages) {
        if (package.shape != &large_package() && package.shape != &small_package()) {
            continue;
        }
        const bool heavy = package.shape == &large_package();
        benchmark::RegisterBenchmark(("python_docx_rewrite/" + package.shape->label).c_str(), python_docx,
                                     package, root)
            ->UseManualTime()
            ->Iterations(heavy ? 1 : 5)
            ->Repetitions(3)
            ->Unit(benchmark::kMillisecond);
    }
}

// Packages of tiny entries followed by copies of their end record: load and save should grow with
// the entries and stay flat with the copies.
const std::vector<PackageShape>& repeated_end_record_shapes() {
    static const std::vector<PackageShape> k_shapes = [] {
        std::vector<PackageShape> shapes;
        for (const std::size_t entries : {5000, 20000}) {
            for (const std::size_t copies : {0, 1000, 2900}) {
                shapes.push_back(
                    {fmt::format("{}entries_{}end_copies", entries, copies), entries, 16, 20, 0, copies});
            }
        }
        return shapes;
    }();
    return k_shapes;
}

// A custom part with as many prefixes declared on its root as it has properties, the values using
// one of them: one custom edit's save should grow linearly with the part.
const std::vector<PackageShape>& custom_prefix_shapes() {
    static const std::vector<PackageShape> k_shapes = [] {
        std::vector<PackageShape> shapes;
        for (const std::size_t n : {1000, 10000, 100000}) {
            shapes.push_back({fmt::format("custom_{}prefixes", n), 0, 0, n, n, 0});
        }
        return shapes;
    }();
    return k_shapes;
}

void register_repeated_end_records(const std::vector<Package>& packages, const fs::path& root) {
    for (const Package& package : packages) {
        const std::string& label = package.shape->label;
        benchmark::RegisterBenchmark(("load/" + label).c_str(), load, package)
            ->UseRealTime()
            ->Repetitions(3)
            ->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark(("save/" + label).c_str(), save_from_original, package, root,
                                     title_update(), editor_options())
            ->UseManualTime()
            ->Iterations(3)
            ->Repetitions(3)
            ->Unit(benchmark::kMillisecond);
    }
}

void register_custom_prefixes(const std::vector<Package>& packages, const fs::path& root) {
    for (const Package& package : packages) {
        benchmark::RegisterBenchmark(("custom_save/" + package.shape->label).c_str(), save_from_original,
                                     package, root, custom_update(), SaveOptions{})
            ->UseManualTime()
            ->Iterations(1)
            ->Repetitions(3)
            ->Unit(benchmark::kMillisecond);
    }
}

// A hostile directory beside a benign package of the same size: the window's load of each, the
// normal save of the benign one, and a save refused because the hostile one took its name.
void register_hostile_directory(const Package& benign, const Package& hostile, const fs::path& root) {
    benchmark::RegisterBenchmark(("window_load/" + benign.shape->label).c_str(), window_load, benign)
        ->UseRealTime()
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("window_load/" + hostile.shape->label).c_str(), window_load_refused,
                                 hostile)
        ->UseRealTime()
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("save/" + benign.shape->label).c_str(), save_from_original, benign, root,
                                 title_update(), editor_options())
        ->UseManualTime()
        ->Iterations(3)
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark(("save_refused/" + hostile.shape->label).c_str(), save_onto_replaced, benign,
                                 hostile, root)
        ->UseManualTime()
        ->Iterations(3)
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond);
}

std::vector<const PackageShape*> addresses_of(const std::vector<PackageShape>& shapes) {
    std::vector<const PackageShape*> addresses;
    for (const PackageShape& shape : shapes) {
        addresses.push_back(&shape);
    }
    return addresses;
}

// Writes each shape's package into `folder`; false, with the reason printed, when one fails.
bool write_packages(const std::vector<const PackageShape*>& shapes, const fs::path& folder,
                    std::vector<Package>& out) {
    for (const PackageShape* shape_of : shapes) {
        const PackageShape& shape = *shape_of;
        Package package{shape_of, folder / (shape.label + ".docx")};
        std::string error;
        if (!write_package(package.path, shape, error)) {
            std::fprintf(stderr, "cannot generate the %s package: %s\n", shape.label.c_str(), error.c_str());
            return false;
        }
        out.push_back(std::move(package));
    }
    return true;
}

}  // namespace
}  // namespace dovrelle::bench

int main(int argc, char** argv) {
    using namespace dovrelle::bench;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }

    const ScratchFolder scratch;
    if (scratch.path().empty()) {
        std::fprintf(stderr, "cannot create a temporary folder\n");
        return 1;
    }
    std::vector<Package> packages;
    if (!write_packages({&small_package(), &medium_package(), &large_package(), &many_entries_package()},
                        scratch.path(), packages)) {
        return 1;
    }
    register_all(packages, scratch.path());
    std::vector<Package> repeated;
    std::vector<Package> prefixed;
    std::vector<Package> hostile;
    if (!write_packages(addresses_of(repeated_end_record_shapes()), scratch.path(), repeated) ||
        !write_packages(addresses_of(custom_prefix_shapes()), scratch.path(), prefixed) ||
        !write_packages({&one_large_entry_package(), &repeated_core_records_package()}, scratch.path(),
                        hostile)) {
        return 1;
    }
    register_repeated_end_records(repeated, scratch.path());
    register_hostile_directory(hostile[0], hostile[1], scratch.path());
    register_custom_prefixes(prefixed, scratch.path());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
