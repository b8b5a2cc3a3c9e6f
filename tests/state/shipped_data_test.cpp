#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/io/resource_cache.hpp"
#include "engine/io/resource_root.hpp"
#include "engine/io/translation_catalogue.hpp"
#include "game/state/country_data.hpp"
#include "game/state/global.hpp"
#include "game/state/settings_schema.hpp"
#include "game/state/sheet_class.hpp"
#include "tests/state/test_support.hpp"

namespace {

const std::filesystem::path kAssets = ATLASTAP_SOURCE_DIR "/assets";
constexpr const char* kMeshPack = "mesh/map.meshes";

class ShippedData : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!std::filesystem::exists(kAssets / "json" / "map3d.json")) {
            GTEST_SKIP() << "the country data file is not built yet";
        }
    }
};

TEST_F(ShippedData, EveryRecordIsCompleteAndNamesItsResources) {
    engine::ResourceCache cache{engine::ResourceRoot(kAssets)};
    // The reader checks the ten fields, their types and the atlas frame of every fName.
    const game::CountryData data(cache);
    EXPECT_GT(data.size(), 200u);
    // The flags, meshes and data come from separate steps of the asset build; a folder that
    // is not there yet is reported as skipped below, never passed over in silence.
    std::vector<std::string> notBuilt;
    if (!std::filesystem::is_directory(kAssets / "img/flag"))
        notBuilt.emplace_back("img/flag");
    std::shared_ptr<engine::MeshPack> meshes;
    if (std::filesystem::exists(kAssets / kMeshPack))
        meshes = cache.meshPack(kMeshPack);
    else
        notBuilt.emplace_back(kMeshPack);
    const auto built = [&](const char* folder) {
        return std::find(notBuilt.begin(), notBuilt.end(), folder) == notBuilt.end();
    };
    for (const auto& r : data.records()) {
        SCOPED_TRACE(r.key);
        EXPECT_LE(r.per, 500.0);
        EXPECT_EQ(r.fName.find(' '), std::string::npos);
        if (built("img/flag")) {
            EXPECT_TRUE(std::filesystem::exists(kAssets / "img/flag" / (r.fName + ".webp")));
        }
        if (meshes) {
            EXPECT_TRUE(meshes->contains("render/" + r.fName));
            EXPECT_TRUE(meshes->contains("pick/" + r.fName));
        }
        EXPECT_FALSE(r.w.empty());
    }
    // Every continent with a level of its own has entries, a camera position and a picture.
    for (const auto& pos : game::Global::camContinentPos) {
        EXPECT_TRUE(game::SheetClass::frame(pos.continent)) << pos.continent;
        if (pos.continent != game::CountryData::kWorld) {
            EXPECT_GT(data.countIn(pos.continent), 0u) << pos.continent;
        }
    }
    if (!notBuilt.empty()) {
        std::string list;
        for (const auto& f : notBuilt)
            list += " " + f;
        GTEST_SKIP() << "not built yet, not checked:" << list;
    }
}

TEST_F(ShippedData, KeysAreUnique) {
    // A JSON parse keeps only one of two equal keys, so they are counted while parsing.
    const std::string text = state_test::readFile(kAssets / "json" / "map3d.json");
    std::map<std::string, int> seen;
    const engine::Variant doc = engine::Variant::parse(
        text, [&](int depth, engine::Variant::parse_event_t event, engine::Variant& parsed) {
            if (depth == 1 && event == engine::Variant::parse_event_t::key) {
                ++seen[parsed.get<std::string>()];
            }
            return true;
        });
    EXPECT_TRUE(doc.is_object());
    for (const auto& [key, count] : seen)
        EXPECT_EQ(count, 1) << key;
    EXPECT_GT(seen.size(), 200u);
}

TEST_F(ShippedData, EveryCatalogueNamesEveryCountry) {
    const auto dir = kAssets / "translations";
    if (!std::filesystem::exists(dir))
        GTEST_SKIP() << "the catalogues are not built yet";
    engine::ResourceCache cache{engine::ResourceRoot(kAssets)};
    const game::CountryData data(cache);
    int catalogues = 0;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.path().extension() != ".po")
            continue;
        ++catalogues;
        SCOPED_TRACE(entry.path().filename().string());
        std::string why;
        const auto po =
            engine::TranslationCatalogue::parsePo(state_test::readFile(entry.path()), why);
        ASSERT_TRUE(po) << why;
        std::set<std::string> keys(po->untranslated.begin(), po->untranslated.end());
        for (const auto& [key, text] : po->messages)
            keys.insert(key);
        for (const auto& r : data.records())
            EXPECT_TRUE(keys.count(r.key)) << r.key;
    }
    EXPECT_GT(catalogues, 0);
}

}  // namespace

namespace {

// A player reads the capitals in the language and script of the game, and a capital that no
// source names keeps its English name rather than an empty text.
TEST_F(ShippedData, CataloguesGiveCapitalsInTheirOwnLanguage) {
    engine::ResourceCache cache{engine::ResourceRoot(kAssets)};
    const game::CountryData data(cache);
    struct Case {
        const char* locale;
        const char* capital;
        const char* name;
    };
    const Case cases[] = {
        {"ru_RU", "Paris", "Париж"},      {"ru_RU", "Tokyo", "Токио"},
        {"ru_RU", "Helsinki", "Хельсинки"}, {"ru_RU", "Nairobi", "Найроби"},
        {"ja_JP", "Paris", "パリ"},        {"ja_JP", "Tokyo", "東京"},
        {"ja_JP", "Helsinki", "ヘルシンキ"}, {"ja_JP", "Nairobi", "ナイロビ"},
        {"de_DE", "Paris", "Paris"},      {"de_DE", "Tokyo", "Tokio"},
        {"de_DE", "Helsinki", "Helsinki"}, {"de_DE", "Nairobi", "Nairobi"},
    };
    auto catalogue = engine::TranslationCatalogue::fromDirectory((kAssets / "translations").string());
    for (const Case& c : cases) {
        catalogue.setLocale(c.locale);
        EXPECT_TRUE(catalogue.hasTranslation(c.capital)) << c.locale << " " << c.capital;
        EXPECT_EQ(catalogue.translate(c.capital), c.name) << c.locale;
    }
    // The capitals of the four countries are the ones asked for above.
    std::map<std::string, std::string> capitalOf;
    for (const auto& r : data.records())
        capitalOf[r.key] = r.cap;
    EXPECT_EQ(capitalOf["France"], "Paris");
    EXPECT_EQ(capitalOf["Japan"], "Tokyo");
    EXPECT_EQ(capitalOf["Finland"], "Helsinki");
    EXPECT_EQ(capitalOf["Kenya"], "Nairobi");
    // No catalogue leaves a capital empty: where no source has a name the English one stands.
    for (const auto& entry : std::filesystem::directory_iterator(kAssets / "translations")) {
        if (entry.path().extension() != ".po")
            continue;
        std::string why;
        const auto po =
            engine::TranslationCatalogue::parsePo(state_test::readFile(entry.path()), why);
        ASSERT_TRUE(po) << why;
        const std::set<std::string> empty(po->untranslated.begin(), po->untranslated.end());
        for (const auto& r : data.records()) {
            EXPECT_FALSE(empty.count(r.cap)) << entry.path().filename() << " " << r.cap;
            const auto it = po->messages.find(r.cap);
            ASSERT_NE(it, po->messages.end()) << entry.path().filename() << " " << r.cap;
            // A hyphenation point would show as a stray mark in a name the card shrinks to fit.
            EXPECT_EQ(it->second.find("\xc2\xad"), std::string::npos)
                << entry.path().filename() << " " << r.cap;
        }
    }
}

// A stored texture number is taken only below the count the map has pictures for: the count
// must match what ships, or a real texture is refused or a missing one let through.
TEST(ShippedTextures, TheStyleAcceptsExactlyTheTextureNumbersThatShip) {
    for (int n = 0; n <= game::SettingsSchema::kMapTextureCount; ++n) {
        const auto picture = kAssets / "img" / "map" / ("mapc" + std::to_string(n) + ".0.png");
        EXPECT_EQ(std::filesystem::is_regular_file(picture),
                  n < game::SettingsSchema::kMapTextureCount)
            << picture;
    }
}

}  // namespace
