#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/ui/control.hpp"
#include "game/menus/menu_context.hpp"

namespace engine {
class Button;
class FlowContainer;
class Label;
class TextureRect;
}  // namespace engine

namespace game::menus {

class ResizeSafeAd;

// The page of the maker's other apps, opened over the main menu: three link cards that open
// the apps' store pages in the browser, a fourth box that only fits beside them in a narrow
// flow, and a back button that closes the page.
class AppsOther : public engine::Control {
public:
    static constexpr const char* kName = "appsOther";
    // Wider than this, the flow holds the three links in one row and the fourth box goes.
    static constexpr float kFourthBoxUpTo = 700.0f;

    explicit AppsOther(MenuContext context);

    // <store>/store/apps/details?id=<id>; empty for an id that is not a plain product id.
    static std::string storePage(std::string_view store, std::string_view productId);
    static std::string_view productId(std::string_view button);
    static bool showsFourthBox(float flowWidth) { return flowWidth <= kFourthBoxUpTo; }

    void _on_ButtonBack_pressed();
    void _on_ButtonLink_pressed();
    void _on_ButtonLinkQuiz_pressed();
    void _on_ButtonLinkMap_pressed();
    void _on_flow_resized();

    engine::FlowContainer& flow() const { return *flow_; }
    engine::Control& fourthBox() const { return *fourth_; }

    const char* typeName() const override { return "AppsOther"; }

protected:
    void onReady() override;

private:
    void buildLayout();
    engine::Button* addLink(const std::string& name, const std::string& titleKey,
                            const std::string& iconPath, glm::vec4 badgeColour);
    engine::TextureRect& addBadge(engine::Control& card, const std::string& iconPath,
                                  glm::vec4 colour);
    void placeTitle(engine::Label& label);
    void open(std::string_view button);

    MenuContext ctx_;
    engine::Control* resizeCont_ = nullptr;
    engine::FlowContainer* flow_ = nullptr;
    engine::Control* fourth_ = nullptr;
    ResizeSafeAd* resizeSafeAd_ = nullptr;
};

}  // namespace game::menus
