#include "map_fixture.hpp"

#include "game/map/answer_colours.hpp"
#include "game/map/map_colour.hpp"
#include "game/map/tags.hpp"

namespace game::map {
namespace {

using testing::MapFixture;

glm::vec4 mult(const MapCountryInst* c) {
    return c->material()->getColor(MapCountryInst::kColorMapMult);
}

glm::vec4 hex(const char* h) {
    return parseColour(h).value();
}

class SchemesTest : public MapFixture {
protected:
    void SetUp() override {
        screen_ = &open("countryByName");
        map_ = screen_->map;
    }
    ColourSchemes schemes(ColourSchemes::Answers a = ColourSchemes::Answers::Keep) {
        return ColourSchemes(*map_, random_, a);
    }
    MapCountryInst* c(const char* key) { return map_->country(key); }

    testing::RecordingScreen* screen_ = nullptr;
    ContinentBase* map_ = nullptr;
};

TEST_F(SchemesTest, ChosenContinentKeepsOneMaterialWhileSharersOfOtherContinentsSplitOff) {
    auto cs = schemes();
    cs.setColorContinent("Europe");
    const glm::vec4 s0 = hex("ebd497"), s1 = hex("bbcfd7");
    // Northland (Asia) shared "mat2" with Westland, the first European country.
    EXPECT_EQ(mult(c("Westland")), s0);
    EXPECT_EQ(mult(c("Northland")), s1);
    EXPECT_EQ(c("Westland")->materialName(), "mat2");
    EXPECT_EQ(c("Northland")->materialName(), "matEurope");
    EXPECT_EQ(c("Westland")->modColor, s0);
    EXPECT_EQ(c("Southland")->modColor, s1);
    // The same holds for the continent's other texture sets: Eastland shared "mat1" with an
    // Asian country, and Asia being styled after Europe must not turn Eastland grey.
    EXPECT_EQ(mult(c("Eastland")), s0);
    EXPECT_EQ(mult(c("Isles of Longer Names")), s1);
    EXPECT_EQ(c("Eastland")->materialName(), "mat1");
    // The texture of the style is set on every country of its own set.
    EXPECT_EQ(c("Southland")->material()->getTexture(MapCountryInst::kTextureCol).path,
              "img/map/mapc1.3.png|img/map/mapb.3.png");
    // Background: the plate takes the colour, the surroundings a darker one.
    EXPECT_EQ(map_->backPlate().materialOverride()->getColor("albedo"), hex("80c2d2"));
    EXPECT_EQ(map_->environment().backgroundColor(), darkened(hex("80c2d2"), 0.2f));

    cs.setColorContinent("WORLD");
    for (auto* country : map_->countries())
        EXPECT_EQ(mult(country), s0) << country->name();
}

TEST_F(SchemesTest, RightAnswerColoursOnlyItsCountryAndSurvivesRestyles) {
    auto cs = schemes();
    cs.setColorContinent("WORLD");
    MapCountryInst* west = c("Westland");
    copyBeforeChange(*west);
    EXPECT_EQ(west->materialName(), "matWestland");
    const glm::vec4 green = hex("8aba2a");
    west->modColorGreen = green;
    west->colorMap(green);
    west->addTag(tags::kCorrectCountry);
    frames(30);
    EXPECT_EQ(mult(west), green);
    EXPECT_EQ(mult(c("Northland")), hex("ebd497"));
    // A second copy is not made: the country's own material is changed as it is.
    auto* own = west->material();
    copyBeforeChange(*west);
    EXPECT_EQ(west->material(), own);

    cs.setColorContinent("Asia");
    EXPECT_EQ(mult(west), green);
    cs.setColorContinentMapTextured(3);
    EXPECT_EQ(mult(west), green);
    EXPECT_EQ(mult(c("Eastland")), kWhite);
    cs.colorMap256();
    EXPECT_EQ(mult(west), green);

    // The explore screen's copy has no answered countries.
    auto explore = schemes(ColourSchemes::Answers::None);
    explore.setColorContinent("WORLD");
    EXPECT_EQ(mult(west), hex("ebd497"));
}

TEST_F(SchemesTest, With256ColoursOnTheStyleSchemesLeaveColoursAlone) {
    global_.set_setting("settings", "color256", true);
    auto cs = schemes();
    cs.continent = "Europe";
    cs.setColorSet256();
    EXPECT_TRUE(cs.mat256Load);
    std::vector<glm::vec4> before;
    for (auto* country : map_->countries())
        before.push_back(mult(country));
    cs.setColorContinent("Europe");
    cs.customColorMap();
    std::vector<glm::vec4> after;
    for (auto* country : map_->countries())
        after.push_back(mult(country));
    EXPECT_EQ(before, after);
}

TEST_F(SchemesTest, DealsTheTableInBuildOrderGivesEveryCountryItsOwnMaterialAndShuffles) {
    auto cs = schemes();
    const auto first = cs.color256;
    cs.colorMap256();
    const auto all = map_->countries();
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(mult(all[i]), fromRgb8(first[i])) << all[i]->name();
        EXPECT_EQ(all[i]->modColor, fromRgb8(first[i]));
        EXPECT_EQ(all[i]->materialName(), "mat" + all[i]->name());
        EXPECT_EQ(all[i]->material()->getTexture(MapCountryInst::kTextureCol).path,
                  MapCountryInst::texturePath(1, all[i]->uvs));
    }
    EXPECT_NE(cs.color256, first);
    EXPECT_EQ(map_->environment().backgroundColor(), darkened(hex("80c2d2"), 0.1f));

    // Later passes copy nothing.
    std::vector<engine::Material*> mats;
    for (auto* country : all)
        mats.push_back(country->material());
    cs.colorMap256();
    for (std::size_t i = 0; i < all.size(); ++i)
        EXPECT_EQ(all[i]->material(), mats[i]);
}

TEST_F(SchemesTest, DamagedStyleFallsBackToTheDefaultColours) {
    global_.set_setting("settings", "mapStyle", engine::Variant::array({"nonsense", 4, "#000000"}));
    auto cs = schemes();
    cs.setColorContinent("Europe");
    EXPECT_EQ(mult(c("Westland")), hex("ebd497"));
    global_.set_setting(
        "settings", "mapStyle",
        engine::Variant::array({"#102030", 7, "#80c2d2", "#ffffff", "#464646", "x"}));
    cs.setColorContinent("Europe");
    EXPECT_EQ(mult(c("Westland")), hex("102030"));
    EXPECT_EQ(mult(c("Northland")), hex("bbcfd7"));
    EXPECT_EQ(c("Westland")->material()->getTexture(MapCountryInst::kTextureCol).path,
              "img/map/mapc1.2.png|img/map/mapb.2.png");
}

TEST_F(SchemesTest, FlashesReturnToTheBaseColourAndTheHintLoopsUntilRecoloured) {
    MapCountryInst* south = c("Southland");
    copyBeforeChange(*south);
    const glm::vec4 base = hex("bbcfd7");
    south->colorMapRed(base, AnswerColours::usual());
    frames(12);
    EXPECT_NE(mult(south), base);
    frames(30);
    EXPECT_EQ(mult(south), base);

    south->colorMapRedHint(base, AnswerColours::usual().hint);
    frames(90);
    EXPECT_TRUE(south->animations().isPlaying());
    south->mapColorMult(hex("8aba2a"));
    frames(10);
    EXPECT_EQ(mult(south), hex("8aba2a"));
}

// Told by brightness alone, the colour-safe flash goes dark, light and dark again within the
// half second of the red one, on light land and on dark, and ends on the base colour.
TEST_F(SchemesTest, TheColourSafeWrongFlashSwingsDarkLightDark) {
    struct Case {
        const char* base;
        bool safe;
    };
    const Case cases[] = {{"ebd497", true}, {"4f3f32", true}, {"ebd497", false}};
    for (const auto& k : cases) {
        MapCountryInst* south = c("Southland");
        copyBeforeChange(*south);
        const glm::vec4 base = hex(k.base);
        const AnswerColours answers = AnswerColours::of(k.safe, base);
        south->colorMapRed(base, answers);
        std::vector<float> phases{lightness(answers.wrongDark)};
        if (k.safe) {
            phases = {lightness(answers.wrongDark), lightness(answers.wrongLight),
                      lightness(answers.wrongDark)};
        }
        // The phases are met in order, frame by frame, as the player sees them.
        std::size_t met = 0;
        float darkest = 100.0f, lightest = 0.0f;
        for (int i = 0; i < 40; ++i) {
            frames(1);
            const float l = lightness(mult(south));
            darkest = std::min(darkest, l);
            lightest = std::max(lightest, l);
            if (met < phases.size() && std::abs(l - phases[met]) < 3.0f)
                ++met;
        }
        EXPECT_EQ(met, phases.size()) << k.base << (k.safe ? " safe" : " usual");
        if (k.safe) {
            EXPECT_GT(lightest - darkest, 40.0f) << k.base;
        }
        EXPECT_EQ(mult(south), base) << k.base;
    }
}

TEST_F(SchemesTest, ColourPickerHandlersReachTheirGroups) {
    global_.ContinentSelect = "Europe";
    const glm::vec4 a = hex("112233"), b = hex("445566"), c = hex("778899");
    copyBeforeChange(*this->c("Westland"));
    this->c("Westland")->addTag(tags::kCorrectCountry);

    map_->_on_colorMapMult_color_changed(a);
    for (auto* country : map_->countries())
        EXPECT_EQ(mult(country), a) << country->name();

    // Every country outside the chosen continent; Eastland shares its set with an Asian
    // country, so only Westland (its own material now) keeps the earlier colour.
    map_->_on_colorBorder_color_changed(b);
    EXPECT_EQ(mult(this->c("Westland")), a);
    EXPECT_EQ(mult(this->c("Southland")), b);
    EXPECT_EQ(mult(this->c("Polar Station")), b);

    map_->_on_colorCorrect_color_changed(c);
    EXPECT_EQ(mult(this->c("Westland")), c);
    EXPECT_EQ(mult(this->c("Southland")), b);

    map_->_on_colorBack_color_changed(a);
    EXPECT_EQ(map_->backPlate().materialOverride()->getColor("albedo"), a);
    EXPECT_EQ(map_->environment().backgroundColor(), darkened(a, 0.2f));
}

}  // namespace
}  // namespace game::map
