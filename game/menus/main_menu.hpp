#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/ui/control.hpp"
#include "game/menus/menu_context.hpp"

namespace engine {
class Button;
class CenterContainer;
class GridContainer;
class Label;
class Tween;
}  // namespace engine

namespace game::menus {

class ButtonSimple;
class ResizeSafeAd;

// The first screen: a card per continent (tagged contSelBut, named "NA" ... "WORLD") with the
// player's progress there, the settings button and the "other apps" button. Its start applies
// the stored orientation and language, starts the ads and asks for consent.
class MainMenu : public engine::Control {
public:
    static constexpr const char* kName = "mainMenu";
    static constexpr const char* kContSelBut = "contSelBut";
    static constexpr const char* kButtonSimpleTag = "buttonSimpleMainMenu";
    static constexpr const char* kCircl = "circl";
    static constexpr const char* kOtherApps = "other apps";
    // The game's name, also the key of its name in each language (the window's title).
    static constexpr const char* kGameName = "Atlas Tap";
    static constexpr const char* kMarkColour = "51b579";
    // Above this width the continent grid has 3 columns.
    static constexpr float kThreeColumnsAbove = 800.0f;

    explicit MainMenu(MenuContext context);

    // The pictures its first frame draws, so that the start can load them ahead while the
    // window opens.
    static std::vector<std::string> pictures();

    // Sum of the bests of the mode menu's twelve levels under every continent key of
    // "scoreDict"; other keys and bad entries count 0.
    std::map<std::string, double> sumsOfBests() const;
    static int gridColumnsFor(float width) { return width > kThreeColumnsAbove ? 3 : 2; }

    // How the continent cards share the scrolled area: the fewest columns from the width rule up
    // that show every card without scrolling (four on a screen lying on its side), and cards made
    // lower only where even the most columns that fit the width leave too little height.
    struct GridFit {
        int columns = 2;
        float cardHeight = 0.0f;
    };
    static constexpr float kCardHeight = 150.0f;
    static constexpr float kMinCardHeight = 112.0f;
    static constexpr float kMinCardWidth = 160.0f;
    static constexpr float kCardGap = 12.0f;
    static GridFit gridFitFor(glm::vec2 area, int cards);

    void loadSettings();
    void countEndedLevel();
    void resizeBannerAd();
    void userConsent();
    void _on_ButtonCont_pressed(engine::Button* b);
    void _on_ButtonSimpe_pressed(ButtonSimple* b);
    void _on_ButtonSettings_pressed();
    void _on_mainMenu_resized();

    engine::GridContainer& grid1() const { return *grid1_; }
    ResizeSafeAd& resizeSafeAd() const { return *resizeSafeAd_; }

    const char* typeName() const override { return "MainMenu"; }

protected:
    void onReady() override;

private:
    void buildLayout();
    void addContinentCard(std::string_view objectName, std::string_view atlasKey);
    void nameContinents();
    void connectButt();
    void setNameBut();
    void setCirclColor();
    void pressButShader(engine::Button& but);

    MenuContext ctx_;
    engine::Control* resizeCont_ = nullptr;
    engine::Control* centerBox_ = nullptr;
    engine::GridContainer* grid1_ = nullptr;
    engine::Button* settings_ = nullptr;
    ResizeSafeAd* resizeSafeAd_ = nullptr;
    engine::Tween* tween_ = nullptr;
};

}  // namespace game::menus
