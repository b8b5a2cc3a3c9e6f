#pragma once

#include <string>

#include "engine/ui/control.hpp"
#include "game/menus/menu_context.hpp"

namespace engine {
class Button;
class GridContainer;
class Label;
class Tween;
}  // namespace engine

namespace game::menus {

class ResizeSafeAd;
class ScorePoints;
class ShowInterAd;

// The end of a level: the mode's name, the continent and the difficulty (or that it was a
// review), stars for the accuracy, the accuracy, a new-best notice when the level beat the
// stored best, the time and a new-best-time notice, the mistakes, the previous best (after a
// review: how many of its countries are still to review), and try again (the same level anew),
// review mistakes (a level of the countries missed, shown when there were some) and back (the main
// menu), all through the interstitial step. The quiz screen stored the result before it came
// here.
class EndLevel : public engine::Control {
public:
    static constexpr const char* kName = "endLevel";
    static constexpr const char* kButPickScore = "butPickScore";
    static constexpr const char* kFill = "f5f5f5";

    explicit EndLevel(MenuContext context);

    void initNodes();
    void nameMainTitle();
    // The press ripple on the button's picture; the action follows from the press handler.
    void pressButShader(engine::Button& but);
    void _on_ButtonSimpe_pressed(engine::Button* b);
    void _on_ButtonTryAgain_pressed();
    void _on_ButtonReview_pressed();
    void _on_ButtonBack_pressed();

    engine::Label& mainTitle() const { return *mainTitle_; }
    engine::Label& levelLine() const { return *levelLine_; }
    ScorePoints& scorePoints() const { return *scorePoints_; }
    ShowInterAd& showInterAd() const { return *showInterAd_; }

    const char* typeName() const override { return "EndLevel"; }

protected:
    void onReady() override;

private:
    void buildLayout();
    engine::Button* addButton(engine::Control& parent, const std::string& name,
                              const std::string& text, bool primary);
    void connectButt();

    MenuContext ctx_;
    engine::Control* resizeCont_ = nullptr;
    engine::Label* mainTitle_ = nullptr;
    engine::Label* levelLine_ = nullptr;
    engine::GridContainer* body_ = nullptr;
    ScorePoints* scorePoints_ = nullptr;
    ResizeSafeAd* resizeSafeAd_ = nullptr;
    ShowInterAd* showInterAd_ = nullptr;
    engine::Tween* tween_ = nullptr;
};

}  // namespace game::menus
