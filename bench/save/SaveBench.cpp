// Save and Load of a full career: 3 worlds of 6 levels, 5 ships, 14 medal
// categories. In memory (encode/decode) and through the files (with the flush
// and rename of a real save).
#include "tests/state/save/SaveSamples.h"

#include "state/save/ProgressCodec.h"
#include "state/save/SaveFiles.h"
#include "state/save/SettingsCodec.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <unistd.h>

namespace nova {
namespace {

// The static initialiser runs on the first call only, so the directory is created once per process
// and later calls just copy the path. The process id in the name keeps benchmark runs going on at
// the same time out of each other's files.
std::string benchFolder() {
    static const std::string folder = [] {
        auto p = std::filesystem::temp_directory_path() / ("nova-save-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(p);
        return p.string();
    }();
    return folder;
}

void SaveProgressEncode(benchmark::State& state) {
    const PlayerData career = test::fullCareer();
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto out = ProgressCodec::Encode(career);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    // A plain counter, not a rate: it reports the size of the last encoding, whatever the number
    // of iterations.
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(SaveProgressEncode)->Unit(benchmark::kMicrosecond);

void LoadProgressDecode(benchmark::State& state) {
    // Encoded once ahead of the loop, so the timing covers decoding alone.
    const auto bytes = ProgressCodec::Encode(test::fullCareer());
    for (auto _ : state) {
        PlayerData d = ProgressCodec::Decode(bytes);
        benchmark::DoNotOptimize(d.totalCoins);
    }
}
BENCHMARK(LoadProgressDecode)->Unit(benchmark::kMicrosecond);

void SaveProgressToFile(benchmark::State& state) {
    const PlayerData career = test::fullCareer();
    for (auto _ : state)
        if (!SaveFiles::SaveProgress(benchFolder(), career)) state.SkipWithError("save failed");
}
BENCHMARK(SaveProgressToFile)->Unit(benchmark::kMicrosecond);

void LoadProgressFromFile(benchmark::State& state) {
    // Writes the file first, untimed, so this benchmark also works when a filter runs it without
    // SaveProgressToFile.
    SaveFiles::SaveProgress(benchFolder(), test::fullCareer());
    for (auto _ : state) {
        auto r = SaveFiles::LoadProgress(benchFolder());
        if (r.status != SaveFileStatus::Loaded) state.SkipWithError("load failed");
        benchmark::DoNotOptimize(r.record);
    }
}
BENCHMARK(LoadProgressFromFile)->Unit(benchmark::kMicrosecond);

void SaveSettingsToFile(benchmark::State& state) {
    const PlayerGameSettings settings = test::customSettings();
    for (auto _ : state)
        if (!SaveFiles::SaveSettings(benchFolder(), settings)) state.SkipWithError("save failed");
}
BENCHMARK(SaveSettingsToFile)->Unit(benchmark::kMicrosecond);

void LoadSettingsFromFile(benchmark::State& state) {
    // Same untimed preparation as in LoadProgressFromFile: the loop needs a settings file of its
    // own making.
    SaveFiles::SaveSettings(benchFolder(), test::customSettings());
    for (auto _ : state) {
        auto r = SaveFiles::LoadSettings(benchFolder());
        benchmark::DoNotOptimize(r.record);
    }
}
BENCHMARK(LoadSettingsFromFile)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nova

// Written out in place of BENCHMARK_MAIN so that the folder can be removed once the benchmarks
// have run.
int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    // Initialize has taken out the flags it knows, so anything left is a usage error. No benchmark
    // has called benchFolder yet, so there is no folder to remove on this path.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // If the filter chose no file benchmark, this call itself creates the folder, which is then
    // removed at once.
    std::filesystem::remove_all(nova::benchFolder());
    return 0;
}
