/*
 * Times how long a player's settings take to save and load, and how fast the text readers under
 * them get through very large input. The settings benchmarks work on a real file in a per-process
 * folder, which BenchDir creates and removes, and go through game::Global or write the file with
 * engine::ConfigFile first. The parser benchmarks build their text in memory and touch no disk.
 * Input is built before the timed loop, so only the save, load or parse is measured, and several
 * benchmarks check the result so that a failed run reports an error instead of a time.
 */
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/io/config_file.hpp"
#include "engine/io/config_file_text.hpp"
#include "engine/io/json_reader.hpp"
#include "engine/io/translation_catalogue.hpp"
#include "game/state/global.hpp"

namespace {

// A player who has finished every level of every continent: 7 continents x 12 levels.
void fillScores(game::Global& g) {
    // Held by reference, so the writes below land in g's own settings and the next save includes
    // them.
    engine::Variant& dict = g.get_setting("player", "scoreDict");
    const char* continents[] = {"North America", "South America", "Africa", "Europe",
                                "Asia",          "Oceania",       "WORLD"};
    const char* modes[] = {"countryName", "blastCountry", "capitalCountry",
                           "flagCountry", "sixCountry",   "guessFour"};
    int n = 0;
    for (const char* c : continents) {
        for (const char* m : modes) {
            for (const char* d : {"easy", "hard"}) {
                // The 12 levels are 6 modes times 2 difficulties, with keys such as
                // "countryNameeasy". Scores stay within 40 to 100: n = 0 gives 40, n = 8 gives 40
                // + 56 = 96, and n = 9 wraps to 40 + 63 % 61 = 42.
                dict[c][std::string(m) + d] = static_cast<double>(40 + (n++ * 7) % 61);
            }
        }
    }
}

// "disk" is the system's temporary folder, where a save pays for flushing the file to disk;
// "memory" is /dev/shm, where the flush costs nothing, which leaves the cost of the code.
std::filesystem::path benchRoot(const std::string& where) {
    // Any other word, not just "disk", selects the temporary folder.
    if (where == "memory")
        return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

// Owns the folder for one benchmark run. Declare it before the Global that uses it: locals are
// destroyed in reverse order, so the folder then outlives the Global.
struct BenchDir {
    explicit BenchDir(const std::string& where)
        : path(benchRoot(where) / ("atlastap-state-bench-" + std::to_string(::getpid()))) {
        std::filesystem::create_directories(path);
    }
    ~BenchDir() {
        // The error_code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

// Writing and reading must use the same value, as SettingsLoad2MB saves through ConfigFile and
// loads through Global.
constexpr const char* kPass = "Bn4%cX7&zL2*qW9!";

void SettingsSaveFullScores(benchmark::State& state, const std::string& where) {
    // Checked before BenchDir is built, because create_directories would otherwise try to make the
    // missing parent as well.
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
        // Each pass loads into the same g, so later passes load over settings that are already
        // filled.
        if (g.load_settings() != game::Global::LOAD_SUCCESS)
            state.SkipWithError("load failed");
    }
    if (g.get_setting("player", "scoreDict").size() != 7)
        state.SkipWithError("scores lost");
}
BENCHMARK(SettingsLoadFullScores)->Unit(benchmark::kMicrosecond);

// Outside files far bigger than the game writes must still load in time linear in their size.
// A settings text of about 2 MB: results for 50 continents of 2,000 levels each in "scoreDict"
// and 20,000 plain entries in a section of their own.
std::string bigSettingsText() {
    std::string text = "[settings]\n\nlang=\"de\"\n\n[player]\n\nscoreDict={\n";
    for (int c = 0; c < 50; ++c) {
        // Each continent after the first closes the one before it, so the last is still open when
        // the loop ends.
        text += (c ? "},\n\"continent" : "\"continent") + std::to_string(c) + "\": {\n";
        for (int l = 0; l < 2000; ++l)
            text += (l ? ",\n\"level" : "\"level") + std::to_string(l) + "\": 55.0";
        text += "\n";
    }
    // The first brace closes continent49, the second scoreDict itself.
    text += "}\n}\n\n[extra]\n\n";
    for (int i = 0; i < 20000; ++i)
        text += "key" + std::to_string(i) + "=" + std::to_string(i) + "\n";
    return text;
}

void SettingsTextParse2MB(benchmark::State& state) {
    const std::string text = bigSettingsText();
    for (auto _ : state) {
        auto parsed = engine::ConfigFileText::parse(text);
        benchmark::DoNotOptimize(parsed);
    }
    state.SetLabel(std::to_string(text.size() / 1000) + " kB");
    // The total over all iterations, from which the library reports bytes per second.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(SettingsTextParse2MB)->Unit(benchmark::kMillisecond);

// The whole start-up load of that file: read, decrypt, parse, check every result.
void SettingsLoad2MB(benchmark::State& state) {
    BenchDir dir("memory");
    engine::ConfigFile file;
    file.parseText(bigSettingsText());
    file.save(dir.path / "config.cfg", kPass);
    game::Global g(dir.path, kPass, nullptr);
    for (auto _ : state) {
        if (g.load_settings() != game::Global::LOAD_SUCCESS)
            state.SkipWithError("load failed");
    }
    // g was never filled by hand here, so the 50 continents show that the file's contents arrived.
    if (g.get_setting("player", "scoreDict").size() != 50)
        state.SkipWithError("scores lost");
}
BENCHMARK(SettingsLoad2MB)->Unit(benchmark::kMillisecond);

// The data file's reader and the catalogue reader, 200,000 entries each.
void DataFileRead200k(benchmark::State& state) {
    std::string text = "{";
    for (int i = 0; i < 200000; ++i) {
        // The comma leads every entry but the first, which leaves none trailing before the closing
        // brace.
        text += (i ? ",\"Country " : "\"Country ") + std::to_string(i) +
                "\": {\"cont\": \"Europe\", \"per\": 1.5}";
    }
    text += "}";
    for (auto _ : state) {
        auto doc = engine::JsonReader::parse(text);
        benchmark::DoNotOptimize(doc);
    }
    state.SetLabel(std::to_string(text.size() / 1000) + " kB");
}
BENCHMARK(DataFileRead200k)->Unit(benchmark::kMillisecond);

void CatalogueRead200k(benchmark::State& state) {
    // The entry with the empty msgid is the catalogue's header; the count checked below is of the
    // 200,000 translations without it.
    std::string text = "msgid \"\"\nmsgstr \"Language: de\\n\"\n\n";
    for (int i = 0; i < 200000; ++i) {
        text += "msgid \"Country " + std::to_string(i) + "\"\nmsgstr \"Land " + std::to_string(i) +
                "\"\n\n";
    }
    for (auto _ : state) {
        std::string why;
        auto po = engine::TranslationCatalogue::parsePo(text, why);
        // The null test comes first, so a failed parse is reported without being dereferenced.
        if (!po || po->messages.size() != 200000)
            state.SkipWithError("catalogue not read");
        benchmark::DoNotOptimize(po);
    }
    state.SetLabel(std::to_string(text.size() / 1000) + " kB");
}
BENCHMARK(CatalogueRead200k)->Unit(benchmark::kMillisecond);

}  // namespace
