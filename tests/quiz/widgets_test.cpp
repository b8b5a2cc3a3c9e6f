/*
 * Checks the sizes and entrance animations of two quiz widgets, the flag card and the capital
 * icon. Each test opens a real quiz screen through the fixture, puts the widget into it and steps
 * frames until layout and animation have done their work.
 */
#include "engine/ui/aspect_ratio_container.hpp"
#include "engine/ui/texture_rect.hpp"
#include "game/quiz/capital_icon.hpp"
#include "game/quiz/flag_card.hpp"
#include "quiz_fixture.hpp"

namespace game::quiz {
namespace {

using testing::QuizFixture;

class QuizWidgetTest : public QuizFixture {};

TEST_F(QuizWidgetTest, FlagCardTakesTheImageProportionsAndAShadowAboutIt) {
    QuizScreen& s = open(kFlagCountry, "Europe", 3);
    auto owned = std::make_unique<Flag>();
    // The tree takes ownership below; this pointer stays for the checks.
    Flag* card = owned.get();
    s.flagPosition()->addChild(std::move(owned), true);
    card->setLayoutPreset(engine::LayoutPreset::FullRect);
    card->flag().setTexturePath("img/flag/AmericanSamoa.webp");  // 512 x 256
    // Comes after the texture, whose 512 / 256 gives the ratio 2.
    card->setAspectRatio();
    frames(4);
    EXPECT_FLOAT_EQ(card->aspectRat().ratio(), 2.0f);
    const glm::vec2 picture = card->flag().size();
    ASSERT_GT(picture.y, 0.0f);
    EXPECT_NEAR(picture.x / picture.y, 2.0f, 0.02f);
    // A picture of 200 x 100 would get a shadow of 640 x 401.
    EXPECT_NEAR(card->shadowText().size().x, picture.x * 3.2f, 0.01f);
    EXPECT_NEAR(card->shadowText().size().y, picture.y * 4.01f, 0.01f);
    // The entrance ends fully shown at full size.
    seconds(0.5);
    EXPECT_EQ(card->opacity(), 1.0f);
    EXPECT_EQ(card->scale(), glm::vec2(1.0f));
}

TEST_F(QuizWidgetTest, CapitalIconPopsPastItsSizeAndSettlesOnIt) {
    QuizScreen& s = open(kCapitalCountry, "Europe", 3);
    auto* icon = s.pointerLayer().emplaceChild<CapitalIcon>();
    EXPECT_EQ(icon->scale(), glm::vec2(0.0f));
    // Keeps the peak, since the settled scale no longer shows the overshoot.
    float largest = 0.0f;
    for (int i = 0; i < 20; ++i) {
        frames(1);
        largest = std::max(largest, icon->scale().x);
    }
    EXPECT_GT(largest, CapitalIcon::kScale) << "a back ease-out overshoots";
    EXPECT_FLOAT_EQ(icon->scale().x, CapitalIcon::kScale);
    EXPECT_FLOAT_EQ(icon->scale().y, CapitalIcon::kScale);
}

}  // namespace
}  // namespace game::quiz
