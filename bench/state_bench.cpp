#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "game/state/global.hpp"

namespace {

// A player who has finished every level of every continent: 7 continents x 12 levels.
void fillScores(game::Global& g) {
    engine::Variant& dict = g.get_setting("player", "scoreDict");
    const char* continents[] = {"North America", "South America", "Africa", "Europe",
                                "Asia",          "Oceania",       "WORLD"};
    const char* modes[] = {"countryName", "blastCountry", "capitalCountry",
                           "flagCountry", "sixCountry",   "guessFour"};
    int n = 0;
    for (const char* c : continents) {
        for (const char* m : modes) {
            for (const char* d : {"easy", "hard"}) {
                dict[c][std::string(m) + d] = static_cast<double>(40 + (n++ * 7) % 61);
            }
        }
    }
}

// "disk" is the system's temporary folder, where a save pays for flushing the file to disk;
// "memory" is /dev/shm, where the flush costs nothing, which leaves the cost of the code.
std::filesystem::path benchRoot(const std::string& where) {
    if (where == "memory")
        return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

struct BenchDir {
    explicit BenchDir(const std::string& where)
        : path(benchRoot(where) / ("atlastap-state-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path);
    }
    ~BenchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

constexpr const char* kPass = "Bn4%cX7&zL2*qW9!";

void SettingsSaveFullScores(benchmark::State& state, const std::string& where) {
    if (!std::filesystem::is_directory(benchRoot(where))) {
        state.SkipWithError("no such folder on this system");
        return;
    }
    BenchDir dir(where);
    game::Global g(dir.path, kPass, nullptr);
    fillScores(g);
    for (auto _ : state) {
        if (!g.save_settings())
            state.SkipWithError("save failed");
    }
    state.SetLabel(std::to_string(std::filesystem::file_size(g.savePath())) + " bytes");
}
BENCHMARK_CAPTURE(SettingsSaveFullScores, disk, std::string("disk"))->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SettingsSaveFullScores, memory, std::string("memory"))
    ->Unit(benchmark::kMicrosecond);

void SettingsLoadFullScores(benchmark::State& state) {
    BenchDir dir("disk");
    game::Global g(dir.path, kPass, nullptr);
    fillScores(g);
    g.save_settings();
    for (auto _ : state) {
        if (g.load_settings() != game::Global::LOAD_SUCCESS)
            state.SkipWithError("load failed");
    }
    if (g.get_setting("player", "scoreDict").size() != 7)
        state.SkipWithError("scores lost");
}
BENCHMARK(SettingsLoadFullScores)->Unit(benchmark::kMicrosecond);

}  // namespace
