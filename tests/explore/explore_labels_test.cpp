#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/io/translation_catalogue.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/layout_scale.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/explore/list_flag_control.hpp"
#include "game/map/continent_base.hpp"
#include "game/map/map_country_inst.hpp"
#include "game/map/text_label.hpp"
#include "game/state/country_data.hpp"
#include "tests/explore/explore_fixture.hpp"

namespace game::explore::testing {
namespace {

bool inside(const engine::Rect2& r, glm::vec2 p) {
    return p.x >= r.position.x && p.y >= r.position.y && p.x < r.position.x + r.size.x &&
           p.y < r.position.y + r.size.y;
}
bool overlaps(const engine::Rect2& a, const engine::Rect2& b) {
    return a.position.x < b.position.x + b.size.x && b.position.x < a.position.x + a.size.x &&
           a.position.y < b.position.y + b.size.y && b.position.y < a.position.y + a.size.y;
}

class ExploreLabels : public ExploreFixture {
protected:
    std::vector<engine::Rect2> controls() {
        ExploreMap3D& s = *screen();
        std::vector<engine::Rect2> out;
        for (const char* path : {"UI/Scene/zoomBut", "UI/Scene/camTilt", "UI/Scene/buttonBack"}) {
            auto* c = s.getNodeAs<engine::Control>(path);
            EXPECT_NE(c, nullptr) << path;
            if (c)
                out.push_back(c->globalRect());
        }
        out.push_back(s.buttonOpenList().globalRect());
        out.push_back(s.horList().globalRect());
        return out;
    }
    // Names that show, with their rects on the window.
    static bool named(const map::TextLabel& l) {
        return l.isVisibleInTree() && l.opacity() > 0.99f && l.label().opacity() > 0.99f;
    }
    static engine::Rect2 rectOf(const map::TextLabel& l) {
        const glm::vec2 size = l.label().size() * l.scale();
        return {l.toGlobal(glm::vec2(0.0f)) - size * 0.5f, size};
    }
};

// At each continent's start view, in a phone's window and a desktop's, the continent's largest
// countries whose centre lies on the free map (off the controls, in the camera's range) are
// named, and every
// name shows whole, inside the window and off the controls.
TEST_F(ExploreLabels, TheLargestCountriesOfEachStartViewAreNamedClearOfTheControls) {
    for (const glm::ivec2 size : {glm::ivec2(540, 960), glm::ivec2(1920, 1080)}) {
        windowSize_ = size;
        restart(11);
        // The game turns its window as the stored orientation says: 0 lies on its side.
        global().set_setting("settings", "orientation", size.x > size.y ? 0 : 1);
        for (std::string_view continent : ExploreMap3D::kContinents) {
            SCOPED_TRACE(std::string(continent) + " at " + std::to_string(size.x) + "x" +
                         std::to_string(size.y));
            open(std::string(continent));
            seconds(3.0);
            map::ContinentBase& map = screen()->continentBase();
            const std::vector<engine::Rect2> blocked = controls();
            ASSERT_EQ(glm::ivec2(runtime_->ui().layoutScale().windowSize()), size);
            const engine::Rect2 window{glm::vec2(0.0f), runtime_->ui().layoutScale().layoutSize()};

            const CountryData data(runtime_->resources());
            std::vector<const CountryRecord*> inView;
            for (const CountryRecord& r : data.records()) {
                if (continent != "WORLD" && r.cont != continent)
                    continue;
                const map::TextLabel* l = map.label(r.key);
                ASSERT_NE(l, nullptr) << r.key;
                const glm::vec2 at = l->toGlobal(glm::vec2(0.0f));
                if (!inside(window, at) ||
                    std::any_of(blocked.begin(), blocked.end(),
                                [&](const engine::Rect2& b) { return inside(b, at); }))
                    continue;
                // The camera's range reaches as far as the view does, the far edge of a tilted
                // view too: no name the window shows is held back by it.
                EXPECT_TRUE(l->inCamRange) << r.key << " is in view but out of the camera's range";
                inView.push_back(&r);
            }
            std::sort(
                inView.begin(), inView.end(),
                [](const CountryRecord* a, const CountryRecord* b) { return a->area > b->area; });
            std::vector<std::string> unnamed;
            const std::size_t largest = std::min<std::size_t>(10, inView.size());
            for (std::size_t i = 0; i < largest; ++i) {
                if (!named(*map.label(inView[i]->key)))
                    unnamed.push_back(inView[i]->key);
            }
            // The desktop's window holds the names of the ten largest but where a crowded
            // corner (the isthmus, Scandinavia beside Sweden, Chad beside the Congo's two lines)
            // leaves out up to three. The phone's start views show a continent too small for
            // ten names; there only the two largest must show.
            const std::size_t mayMiss = size.x > size.y ? 3 : largest - 2;
            EXPECT_GE(largest, size.x > size.y ? 8u : 2u);
            EXPECT_LE(unnamed.size(), mayMiss)
                << "not named: " << ::testing::PrintToString(unnamed);

            for (const CountryRecord& r : data.records()) {
                const map::TextLabel& l = *map.label(r.key);
                if (!named(l))
                    continue;
                const engine::Rect2 box = rectOf(l);
                EXPECT_TRUE(inside(window, box.position) &&
                            inside(window, box.position + box.size - glm::vec2(0.01f)))
                    << r.key << " is cut at the window's edge";
                for (const engine::Rect2& b : blocked)
                    EXPECT_FALSE(overlaps(box, b)) << r.key << " lies under a control";
            }
        }
    }
}

}  // namespace
}  // namespace game::explore::testing

namespace game::explore::testing {
namespace {

class ExploreListOrder : public ExploreFixture {
protected:
    // The positions of the world list's rows, by country key.
    std::map<std::string, std::size_t> rowPositions() {
        std::map<std::string, std::size_t> out;
        const auto& rows = screen()->listFlagScene().list().children();
        for (std::size_t i = 0; i < rows.size(); ++i)
            out[rows[i]->name()] = i;
        return out;
    }
    std::vector<std::string> chooser() {
        std::vector<std::string> out;
        auto* column = screen()->getNode("UI/Scene/horList/boxList/buttonsOptions/VBoxContainer");
        EXPECT_NE(column, nullptr);
        if (column) {
            for (const auto& b : column->children())
                out.push_back(dynamic_cast<engine::Button&>(*b).text());
        }
        return out;
    }
};

// The flag list follows the shown names in the language's order: each row of a case stands
// before the next (country keys, shown as the language names them).
TEST_F(ExploreListOrder, TheFlagListAndTheContinentChooserFollowTheLanguage) {
    struct Case {
        const char* lang;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        // Oman, Österreich, Pakistan: Ö sorts with O.
        {"de", {"Oman", "Austria", "Pakistan"}},
        // Bulgaristan, Hırvatistan, Hindistan, Kıbrıs: ı before i, H before K.
        {"tr", {"Bulgaria", "Croatia", "India", "Cyprus"}},
        // Австралия, Австрия, Андорра.
        {"ru", {"Australia", "Austria", "Andorra"}},
        // アイスランド, アンドラ, オーストラリア, オーストリア, ドイツ, then 日本 after the kana.
        {"ja", {"Iceland", "Andorra", "Australia", "Austria", "Germany", "Japan"}},
        // Zimbabwe, Åland, Österrike: Å and Ö after Z.
        {"sv", {"Zimbabwe", "Åland Islands", "Austria"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lang);
        runtime_->catalogue().setLocale(c.lang);
        open("WORLD");
        const auto at = rowPositions();
        for (std::size_t i = 0; i + 1 < c.keys.size(); ++i) {
            ASSERT_TRUE(at.count(c.keys[i]) && at.count(c.keys[i + 1]));
            EXPECT_LT(at.at(c.keys[i]), at.at(c.keys[i + 1]))
                << c.keys[i] << " should stand before " << c.keys[i + 1];
        }
    }
    runtime_->catalogue().setLocale("de");
    open("WORLD");
    EXPECT_EQ(chooser(),
              (std::vector<std::string>{"Welt", "Afrika", "Asien", "Australien und Ozeanien",
                                        "Europa", "Nordamerika", "Südamerika"}));
}

}  // namespace
}  // namespace game::explore::testing
