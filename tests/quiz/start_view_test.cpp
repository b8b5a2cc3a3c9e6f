#include <algorithm>
#include <cstdio>

#include "engine/platform/headless/headless_platform.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/map/button_menu_drop.hpp"
#include "game/map/cam_tilt.hpp"
#include "game/menus/button_back.hpp"
#include "game/map/zoom_but.hpp"
#include "game/quiz/country_name.hpp"
#include "game/quiz/guess_table.hpp"
#include "game/quiz/time_panel.hpp"
#include "quiz_fixture.hpp"

namespace game::quiz {
namespace {

using testing::QuizFixture;

// What the player sees of a level's first view, measured on the real screen: the played
// countries' centres as projected, the part of the window no card, panel or control column
// covers, and the controls themselves, in window pixels.
class StartViewTest : public QuizFixture {
protected:
    struct View {
        engine::Rect2 area;
        std::vector<engine::Rect2> controls;
        std::vector<std::pair<std::string, glm::vec2>> centres;  // in front of the camera
        int played = 0;
    };

    engine::Rect2 inWindow(const engine::Control& c) {
        const float scale = runtime_->ui().layoutScale().scale();
        const engine::Rect2 r = c.globalRect();
        return {r.position * scale, r.size * scale};
    }

    void settle(map::ContinentBase& map) {
        frames(3);
        for (int i = 0; i < 200 && map.focusGliding(); ++i)
            frames(1);
    }

    View measure(QuizScreen& s) {
        map::ContinentBase& map = s.continentBase();
        View v;
        const glm::vec2 window = runtime_->ui().layoutScale().windowSize();
        float top = 0.0f, bottom = window.y;
        std::vector<const engine::Control*> controls{&s.camTilt(), &s.zoomBut(), &s.timePanel(),
                                                     &s.buttonBack(), &s.buttonMenuDrop()};
        if (s.countryNameLabel()) {
            controls.push_back(s.countryNameLabel());
            top = inWindow(*s.countryNameLabel()).end().y;
        }
        bottom = std::min(bottom, inWindow(s.timePanel()).position.y);
        if (s.guessTable()) {
            controls.push_back(&s.guessTable()->column());
            bottom = std::min(bottom, inWindow(s.guessTable()->column()).position.y);
        }
        const float left = inWindow(s.camTilt()).end().x;
        // The columns are as wide on both sides; the zoom buttons show only when chosen.
        const float right = s.zoomBut().isVisibleInTree() ? inWindow(s.zoomBut()).position.x
                                                          : window.x - left;
        v.area = {{left, top}, {right - left, bottom - top}};
        for (const engine::Control* c : controls) {
            if (c->isVisibleInTree())
                v.controls.push_back(inWindow(*c));
        }
        for (map::MapCountryInst* c : map.countries()) {
            if (!c->hasTag(s.continent()))
                continue;
            ++v.played;
            if (!map.camBase().isPositionBehind(c->cntr))
                v.centres.emplace_back(c->name(), map.camBase().project(c->cntr));
        }
        return v;
    }

    static float percentile(std::vector<float> values, float p) {
        std::sort(values.begin(), values.end());
        const float at = p * static_cast<float>(values.size() - 1);
        const auto i = static_cast<std::size_t>(at);
        const float f = at - static_cast<float>(i);
        return i + 1 < values.size() ? values[i] * (1.0f - f) + values[i + 1] * f : values[i];
    }
};

// Every level opens with its countries filling the part of the window left free: the middle
// 80 % of the played centres spread over at least 0.45 of the area's width or height, 85 % of
// the centres in the area and under no control, and every played country within reach of the
// pan. Far territories may lie outside the first view.
TEST_F(StartViewTest, EveryContinentFillsTheMapAreaInEveryWindowShapeAndMode) {
    for (const QuizMode* mode : {&kCountryByName, &kSixCountry}) {
        for (glm::ivec2 window : {glm::ivec2(540, 960), glm::ivec2(960, 540),
                                  glm::ivec2(1080, 2340), glm::ivec2(1920, 1080)}) {
            runtime_->headless()->setWindowSize(window);
            frames(1);
            for (const Global::ContinentPos& pos : Global::camContinentPos) {
                const std::string continent(pos.continent);
                const std::string where = continent + " " + std::string(mode->stem) + " " +
                                          std::to_string(window.x) + "x" +
                                          std::to_string(window.y);
                SCOPED_TRACE(where);
                QuizScreen& s = open(*mode, continent, 10);
                map::ContinentBase& map = s.continentBase();
                settle(map);
                const View v = measure(s);
                ASSERT_GT(v.area.size.x, 0.0f);
                ASSERT_GT(v.area.size.y, 0.0f);

                int free = 0;
                std::vector<float> xs, ys;
                for (const auto& [key, p] : v.centres) {
                    xs.push_back(p.x);
                    ys.push_back(p.y);
                    const bool inArea = v.area.contains(p);
                    bool covered = false;
                    for (const engine::Rect2& r : v.controls)
                        covered = covered || r.contains(p);
                    free += inArea && !covered;
                }
                ASSERT_FALSE(xs.empty());
                const float spreadX =
                    (percentile(xs, 0.9f) - percentile(xs, 0.1f)) / v.area.size.x;
                const float spreadY =
                    (percentile(ys, 0.9f) - percentile(ys, 0.1f)) / v.area.size.y;
                const float freeShare = static_cast<float>(free) / static_cast<float>(v.played);
                std::printf("core spread %-40s %.2f w %.2f h, %3.0f %% free, height %.0f\n",
                            where.c_str(), spreadX, spreadY, 100.0f * freeShare,
                            map.rig().height());
                EXPECT_GE(std::max(spreadX, spreadY), 0.45f)
                    << "spreads " << spreadX << " x " << spreadY;
                EXPECT_GE(freeShare, 0.85f);

                // Every played country can be brought into the area by panning at this height.
                const glm::vec3 start = map.rig().camMove;
                for (map::MapCountryInst* c : map.countries()) {
                    if (!c->hasTag(continent))
                        continue;
                    map.rig().camMove = map.rig().focusTarget({c->cntr.x, c->cntr.z});
                    map.rig().clampPosition();
                    map.applyRig();
                    const glm::vec2 p = map.camBase().project(c->cntr);
                    EXPECT_TRUE(!map.camBase().isPositionBehind(c->cntr) && v.area.contains(p))
                        << c->name() << " out of reach, at " << p.x << "," << p.y;
                }
                map.rig().camMove = start;
                map.applyRig();
            }
        }
    }
}

}  // namespace
}  // namespace game::quiz
