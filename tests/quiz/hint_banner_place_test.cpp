/*
 * Gives wrong answers in several window shapes and quiz modes, then follows the hint banner frame
 * by frame to check where it lies. Each case resizes the window, opens a level, moves the pointer
 * and only then answers wrongly by a direct call. From there the banner is looked up afresh every
 * frame and its rectangle is compared with the window, the name label and the flags until it is
 * gone or the frame limit is reached.
 */
#include <string>
#include <vector>

#include "engine/platform/platform_event.hpp"
#include "engine/ui/texture_rect.hpp"
#include "game/explore/flag_node_2d.hpp"
#include "game/quiz/country_name.hpp"
#include "game/quiz/flag_detail_banner2.hpp"
#include "quiz_fixture.hpp"

namespace game::quiz {
namespace {

using testing::QuizFixture;

// Shared area of two rectangles, 0 when they are apart or merely touch. Both sides must be
// positive, since two negative gaps would multiply to a positive area. Corners (0,0)-(10,10) and
// (8,6)-(18,16) give d = (2,4), so 8.
float overlap(const engine::Rect2& a, const engine::Rect2& b) {
    const glm::vec2 d = glm::min(a.end(), b.end()) - glm::max(a.position, b.position);
    return d.x > 0.0f && d.y > 0.0f ? d.x * d.y : 0.0f;
}

class HintBannerPlaceTest : public QuizFixture {
protected:
    // Passes over a banner already queued for deletion, so null means that none is showing, which
    // ends the frame loop below.
    FlagDetailBanner2* banner() {
        for (engine::Node* n : tree().nodesWithTag(QuizScreen::kHintFlagTag)) {
            if (auto* b = dynamic_cast<FlagDetailBanner2*>(n); b && !b->isQueuedForDeletion())
                return b;
        }
        return nullptr;
    }
    void pointAt(glm::vec2 at) {
        engine::PointerEvent e;
        e.kind = engine::PointerEvent::Kind::Move;
        e.position = at;
        runtime_->handleEvent(e);
    }
};

// A wrong answer's banner rises where the player tapped, but stays in the window and leaves the
// card that asks and every flag to choose among in sight, all the while it shows.
TEST_F(HintBannerPlaceTest, BannerStaysInTheWindowOffTheNameCardAndTheFlags) {
    global().set_setting("settings", "showHint", true);
    struct Case {
        const char* what;
        QuizMode mode;
        glm::ivec2 window;
        // Where the wrong tap is, as a share of the window; for the flags, on a wrong flag.
        glm::vec2 at;
    };
    const Case cases[] = {
        {"just under the name card, landscape", kCountryByName, {960, 540}, {0.5f, 0.2f}},
        {"just under the name card, portrait", kCountryByName, {540, 960}, {0.5f, 0.12f}},
        {"at the left edge", kCountryByName, {540, 960}, {0.01f, 0.5f}},
        {"at the bottom right corner", kCountryByName, {960, 540}, {0.99f, 0.97f}},
        {"on a wrong flag, portrait", kFourGuessCountry, {540, 960}, {}},
        {"on a wrong flag, landscape", kFourGuessCountry, {960, 540}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        runtime_->handleEvent(engine::WindowResizedEvent{c.window});
        QuizScreen& s = open(c.mode, "Europe", 10);
        seconds(1.0);
        if (c.mode.answer == Answer::Flags) {
            explore::FlagNode2d* wrong = nullptr;
            // Each match overwrites the one before, so the last flag of a country not asked is
            // taken.
            for (explore::FlagNode2d* f : flags())
                wrong = f->country != s.countryMain() ? f : wrong;
            ASSERT_NE(wrong, nullptr);
            const engine::Rect2 r = wrong->windowRect();
            pointAt(r.position + r.size * 0.5f);
            s.checkAnswerButton(wrong->country, wrong);
        } else {
            // The share is scaled to pixels: {0.5, 0.2} of 960x540 is (480, 108).
            pointAt(glm::vec2(c.window) * c.at);
            s.checkAnswer(wrongCountry());
        }
        ASSERT_NE(banner(), nullptr);
        // Window pixels become layout units, the measure the banner's rectangle is compared in.
        const glm::vec2 window = glm::vec2(c.window) / s.continentBase().uiScale();
        // Frame 0 is checked before time advances, so the first placement counts too.
        for (int frame = 0; frame < 140 && banner(); ++frame) {
            const engine::Rect2 card = banner()->anim().globalRect();
            ASSERT_GE(card.position.x, 0.0f) << "frame " << frame;
            ASSERT_GE(card.position.y, 0.0f) << "frame " << frame;
            ASSERT_LE(card.end().x, window.x) << "frame " << frame;
            ASSERT_LE(card.end().y, window.y) << "frame " << frame;
            if (s.countryNameLabel())
                ASSERT_EQ(overlap(card, s.countryNameLabel()->globalRect()), 0.0f) << frame;
            for (explore::FlagNode2d* f : flags())
                ASSERT_EQ(overlap(card, f->picture().globalRect()), 0.0f) << f->country;
            frames(1);
        }
    }
}

}  // namespace
}  // namespace game::quiz
