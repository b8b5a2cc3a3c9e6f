#pragma once

#include <array>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/ui/control.hpp"
#include "game/menus/menu_context.hpp"

namespace engine {
class Button;
class GridContainer;
class Label;
}  // namespace engine

namespace game {
class CountryData;
}

namespace game::menus {

class ButtonTypeFlat;
class ButtonTypeFlatExpl;
class ResizeSafeAd;

// The mode menu of the chosen continent: its name and progress, the review card (how many
// countries wait for a review of mistakes, shown when some do), the explore card and a card per
// quiz mode with its easy and hard results and best times. A difficulty sets the level's size,
// key and name in Global and opens the mode's screen once its ripple has run.
class MenuType : public engine::Control {
public:
    static constexpr const char* kName = "menuType";
    static constexpr const char* kButtonType = "buttonType";
    static constexpr const char* kButtonTypePressed = "buttonTypePressed";
    static constexpr const char* kHighlight = "51b579";
    static constexpr double kRippleRunTime = 0.35;
    // Above this width the cards stand in two columns.
    static constexpr float kTwoColumnsAbove = 800.0f;

    struct Mode {
        std::string_view nameKey;
        std::string_view stem;
        std::string_view screen;
    };
    static constexpr std::array<Mode, 6> kModes{{
        {"country by name", "countryName", "countryByName"},
        {"exclusion", "blastCountry", "blastCountry"},
        {"capital", "capitalCountry", "capitalCountry"},
        {"flag", "flagCountry", "flagCountry"},
        {"six countries", "sixCountry", "sixCountry"},
        {"four flags", "guessFour", "fourGuessCountry"},
    }};
    static constexpr std::array<std::string_view, 12> kTints{
        "#66C5CC", "#F6CF71", "#F89C74", "#DCB0F2", "#87C55F", "#9EB9F3",
        "#FE88B1", "#C9DB74", "#8BE0A4", "#B497E7", "#D3B484", "#B3B3B3"};

    // The title key of a continent key ("Oceania" reads "Australia and oceania").
    static std::string_view titleKey(std::string_view continent);
    // Easy is half the continent's count, cut; hard the whole count.
    static int levelSize(int count, bool easy) { return easy ? count / 2 : count; }

    explicit MenuType(MenuContext context);
    ~MenuType() override;

    void _on_ButtonType_pressed(ButtonTypeFlat* b);
    void _on_ButtonDiff_pressed(ButtonTypeFlat* b, const std::string& t, engine::Button* bType);
    void _on_ButtonExplore_pressed(ButtonTypeFlatExpl* b);
    void _on_ButtonBack_pressed();
    // Plays the waiting countries of the mode in which most wait.
    void _on_ButtonReview_pressed();

    int countryCount(std::string_view continent) const;
    engine::Label& titleCont() const { return *titleCont_; }
    engine::Label& textSlesh() const { return *textSlesh_; }
    ButtonTypeFlatExpl& exploreBut() const { return *exploreBut_; }
    engine::Control& reviewCard() const { return *reviewCard_; }
    engine::Label& reviewCount() const { return *reviewCount_; }
    engine::Label& reviewMode() const { return *reviewMode_; }
    engine::Button& reviewButton() const { return *reviewButton_; }
    engine::GridContainer& grid() const { return *grid_; }

    const char* typeName() const override { return "MenuType"; }

protected:
    void onReady() override;

private:
    void buildLayout();
    void setContPicImage();
    void createBut();
    void setCirclColor();
    void countCountry();
    void setInitParam();
    void connectButt();
    void setExploreBut();
    // Every card's title at one size: that of the title that needs the most lines.
    void fitTitles();
    void closeOpenModes();
    void buildReviewCard(engine::Control& parent);
    void setReviewCard();
    // The mode in which most countries of the continent wait for review, the first on a tie;
    // null when none wait.
    const Mode* reviewModeToPlay() const;
    double storedBest(const std::string& levelKey) const;
    std::string continentTitle() const;

    MenuContext ctx_;
    std::string continent_;
    std::unique_ptr<CountryData> data_;
    std::map<std::string, int, std::less<>> counts_;
    int total_ = 0;
    engine::Control* resizeCont_ = nullptr;
    engine::Label* titleCont_ = nullptr;
    engine::Label* textSlesh_ = nullptr;
    engine::Control* centrContainer_ = nullptr;
    engine::GridContainer* grid_ = nullptr;
    ButtonTypeFlatExpl* exploreBut_ = nullptr;
    float titlesWidth_ = -1.0f;
    engine::Control* reviewCard_ = nullptr;
    engine::Label* reviewCount_ = nullptr;
    engine::Label* reviewMode_ = nullptr;
    engine::Button* reviewButton_ = nullptr;
    ResizeSafeAd* resizeSafeAd_ = nullptr;
};

}  // namespace game::menus
