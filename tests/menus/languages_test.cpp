/*
 * Opens the menus in each listed language, on a standing and on a lying window, and fails for each
 * label whose text does not fit. The check is clipped(), which walks the tree under the current
 * screen once openScreen() has let the layout settle. The first test gives it a label that must be
 * caught, so that its silence in the second means something. Global is filled with scores, times
 * and rounds to review before the screens open, because they take their texts from it.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/audio/audio.hpp"
#include "engine/text/text_layout.hpp"
#include "engine/ui/label.hpp"
#include "game/map/menu_drop.hpp"
#include "game/menus/end_level.hpp"
#include "game/menus/langages_set.hpp"
#include "game/menus/main_menu.hpp"
#include "game/menus/menu_settings.hpp"
#include "game/menus/menu_type.hpp"
#include "game/state/best_times.hpp"
#include "game/state/review_book.hpp"
#include "menu_fixture.hpp"

namespace game::menus {
namespace {

// Every language the game ships, the longest German and Russian among them.
constexpr const char* kLanguages[] = {"cs", "da", "de", "en", "es", "fi", "fr",
                                      "hu", "id", "it", "ja", "ko", "nl", "nn",
                                      "pl", "pt", "ru", "sv", "tr", "uk", "zh"};

class LanguagesTest : public menus_test::MenuWidgetTest {
protected:
    // The factories run when a screen is opened, so reopening one after a change of language or
    // continent builds it anew with the new values.
    LanguagesTest() {
        tree_.registerScreen("mainMenu", [this] { return std::make_unique<MainMenu>(context()); });
        tree_.registerScreen("menuType", [this] { return std::make_unique<MenuType>(context()); });
        tree_.registerScreen("endLevel", [this] { return std::make_unique<EndLevel>(context()); });
        tree_.registerScreen("menuSettings",
                             [this] { return std::make_unique<MenuSettings>(context(), audio_); });
        // The modes open, so that their cards and the review card show as players see them.
        for (const auto& mode : MenuType::kModes) {
            const std::string name(mode.screen);
            tree_.registerScreen(name, [name] { return std::make_unique<engine::Node>(name); });
        }
    }
    // MenuSettings is given audio_, which is destroyed with this class before the base destructor
    // runs. Leaving the screen here destroys the menu while audio_ still lives; the base class's
    // own change to "next" would come too late.
    ~LanguagesTest() override { tree_.changeScreenNow("next"); }

    // Every shown label whose text runs past its width or below its last visible line.
    std::vector<std::string> clipped() {
        std::vector<std::string> out;
        std::function<void(engine::Node&)> walk = [&](engine::Node& n) {
            auto* label = dynamic_cast<engine::Label*>(&n);
            if (label && label->isVisibleInTree() && !label->shownText().empty()) {
                float widest = 0.0f;
                for (const auto& line : label->textLayout().lines())
                    widest = std::max(widest, line.width);
                // Half a unit of slack absorbs rounding in the layout: in a label 60 wide a line
                // of 60.4 passes and one of 60.6 is too wide.
                const bool tooWide = widest > label->size().x + 0.5f;
                const bool tooTall = label->lineCount() > label->visibleLineCount() ||
                                     label->contentHeight() > label->size().y + 0.5f;
                // A label that grew to its lines must still lie inside the box that holds it.
                bool spills = false;
                // Only the parent control is compared; a label without one cannot spill.
                if (auto* box = label->parentControl()) {
                    const engine::Rect2 in = box->globalRect();
                    const engine::Rect2 r = label->globalRect();
                    spills = r.position.x < in.position.x - 0.5f ||
                             r.position.y < in.position.y - 0.5f || r.end().x > in.end().x + 0.5f ||
                             r.end().y > in.end().y + 0.5f;
                }
                if (tooWide || tooTall || spills) {
                    out.push_back(label->pathFrom(&screen()) + " \"" + label->shownText() + "\"" +
                                  (tooWide   ? " too wide"
                                   : tooTall ? " too tall"
                                             : " spills out"));
                }
            }
            for (const auto& c : n.children())
                walk(*c);
        };
        walk(screen());
        return out;
    }
    void openScreen(const char* name) {
        tree_.changeScreenNow(name);
        // frame() runs the tree before the layout, so a change that a screen makes in answer to
        // its measured size is laid out one frame later. A few frames let such changes settle
        // before the labels are measured.
        for (int i = 0; i < 4; ++i)
            frame();
    }

    engine::Audio audio_{resources_, engine::Audio::makeBackend(true)};
};

// The label is 60 by 20, like its box. On one line the text is wider than 60; wrapped, it keeps to
// the width but needs more height than 20. The count is exactly 1 both times, which also requires
// that the main menu around it has no clipped label of its own.
TEST_F(LanguagesTest, TheCheckSeesACutLabel) {
    openScreen("mainMenu");
    auto* box = screen().emplaceChild<engine::Control>("box");
    box->setOffsets(0.0f, 0.0f, 60.0f, 20.0f);
    auto* label = box->emplaceChild<engine::Label>("cut", "a text far too long for its box");
    label->setOffsets(0.0f, 0.0f, 60.0f, 20.0f);
    frame();
    ASSERT_EQ(clipped().size(), 1u);
    label->setAutowrap(true);
    frame();
    EXPECT_EQ(clipped().size(), 1u) << "wrapped, it grows out of its box";
}

TEST_F(LanguagesTest, NoMenuTextIsCutInAnyLanguageStandingOrLying) {
    global_->levelScore = 100.0;
    global_->levelTime = 605300;
    global_->submitScore = true;
    // The fullest form of each screen: the end screen's review offer and new best time, and in
    // the mode menu a review waiting and a result with a time under every difficulty.
    global_->newBestTime = true;
    global_->levelMissed = {"France", "Spain"};
    for (const char* continent : {"North America", "South America", "Oceania", "WORLD"}) {
        for (int i = 0; i < 12; ++i)
            ReviewBook(*global_).noteRound(continent, "countryName", "France", {"Spain"});
        for (const auto& mode : MenuType::kModes) {
            for (const char* difficulty : {"easy", "hard"}) {
                // The key is the mode's stem followed by the difficulty, as in countryNameeasy.
                // Score and time are stored under the same key, so that both show for one
                // difficulty.
                const std::string level = std::string(mode.stem) + difficulty;
                global_->get_setting("player", "scoreDict")[continent][level] = 100.0;
                BestTimes(*global_).record(continent, level, 100.0, true, 605300);
            }
        }
    }
    for (const glm::ivec2 window : {glm::ivec2(1080, 1920), glm::ivec2(1920, 1080)}) {
        platform_.setWindowSize(window);
        ui_.setWindowSize(glm::vec2(window));
        for (const char* lang : kLanguages) {
            // The language must be set before mainMenu opens, since opening it is what puts the
            // setting into effect.
            global_->set_setting("settings", "lang", lang);
            openScreen("mainMenu");
            // ADD_FAILURE does not end the test, so one run lists the cut labels of all the
            // languages.
            for (const auto& s : clipped())
                ADD_FAILURE() << lang << " mainMenu: " << s;
            for (const char* continent : {"North America", "South America", "Oceania", "WORLD"}) {
                global_->ContinentSelect = continent;
                openScreen("menuType");
                for (const auto& s : clipped())
                    ADD_FAILURE() << lang << " menuType " << continent << ": " << s;
            }
            openScreen("menuSettings");
            for (const auto& s : clipped())
                ADD_FAILURE() << lang << " menuSettings: " << s;
            auto& settings = dynamic_cast<MenuSettings&>(screen());
            settings._on_ButtonLang_pressed();
            for (int i = 0; i < 4; ++i)
                frame();
            for (const auto& s : clipped())
                ADD_FAILURE() << lang << " langagesSet: " << s;
            // The style menu as the quiz screens drop it, from the top-right corner.
            openScreen("screen");
            auto* drop = screen().emplaceChild<map::MenuDrop>(context());
            drop->enableClose = 1;
            // The left and right offsets are equal, as are top and bottom, so the menu asks for no
            // size at a point 12 in from the right edge and 72 down. What it covers comes from its
            // content, which is why its edges are checked below.
            drop->setLayoutPreset(engine::LayoutPreset::TopRight, false);
            drop->setOffsets(-12.0f, 72.0f, -12.0f, 72.0f);
            for (int i = 0; i < 4; ++i)
                frame();
            for (const auto& s : clipped())
                ADD_FAILURE() << lang << " menuDrop: " << s;
            const engine::Rect2 r = drop->globalRect();
            // Rects are in layout units, which need not equal window pixels, so the room comes
            // from the UI and not from the window size.
            const glm::vec2 room = ui_.layoutSize();
            EXPECT_TRUE(r.position.x >= 0.0f && r.position.y >= 0.0f && r.end().x <= room.x &&
                        r.end().y <= room.y)
                << lang << " the style menu runs off a " << window.x << "x" << window.y
                << " screen";
            for (const char* mode : {"country by name", "six countries", "four flags"}) {
                global_->levelNameStr = mode;
                openScreen("endLevel");
                for (const auto& s : clipped())
                    ADD_FAILURE() << lang << " endLevel: " << s;
            }
        }
    }
}

}  // namespace
}  // namespace game::menus
