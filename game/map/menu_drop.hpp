#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/core/signal.hpp"
#include "engine/ui/control.hpp"
#include "game/menus/menu_context.hpp"
#include "game/menus/screen_interfaces.hpp"

namespace engine {
class Button;
class CheckButton;
class GridContainer;
class Label;
class Tween;
class VBoxContainer;
struct UiPointerEvent;
}  // namespace engine

namespace game::map {

class ColorSamplBut;

// The map style menu: twelve flat styles, the 256-colour style, two textured styles, and the
// shadow and hint switches. Every choice is stored at once and applied through the colour
// operations of the screen that shows the map (ColourSchemeHost), so it is also the style of
// every later screen and of the next start.
//
// A dropped menu (from ButtonMenuDrop) has `enableClose` = 1 and closes on a press outside it;
// a screen that embeds the menu in its own layout keeps `enableClose` = 0, may set
// `hideHintPanel` and hide the close button, and places it like any control: the menu's
// minimum size is that of its content. Set the fields before the menu enters the tree.
class MenuDrop : public engine::Control, public menus::ClosablePanel {
public:
    static constexpr const char* kName = "menuDrop";
    static constexpr double kOpenTime = 0.12;
    static constexpr double kCloseTime = 0.12;
    // The texture numbers of the two textured styles.
    static constexpr int kFirstTexture = 0;
    static constexpr int kSecondTexture = 2;

    // A flat style, laid out like the setting "mapStyle": chosen continent, other continents,
    // background, kept colour, labels, texture number.
    struct Style {
        std::string_view key;
        std::array<std::string_view, 5> colours;
        int texture;
    };
    static constexpr std::array<Style, 12> colVar{{
        {"colorPal1", {"#ebd497", "#bbcfd7", "#80c2d2", "#8f5913", "#373737"}, 1},
        {"colorPal2", {"#eefcff", "#e3e1e1", "#88c5d5", "#656565", "#464646"}, 1},
        {"colorPal6", {"#ffe2ab", "#f3ede2", "#ffffff", "#656565", "#464646"}, 1},
        {"colorPal8", {"#e0b976", "#d1c6a7", "#5fcfe5", "#474238", "#464646"}, 1},
        {"colorPal3", {"#fe9929", "#656565", "#2f2f2f", "#313131", "#dcdcdc"}, 1},
        {"colorPal4", {"#61e1f6", "#c5c5c5", "#d3d3d3", "#313131", "#464646"}, 1},
        {"colorPal5", {"#828282", "#565656", "#1a272a", "#2e2e2e", "#dcdcdc"}, 1},
        {"colorPal7", {"#7bb775", "#4c9f63", "#007d9e", "#2e2e2e", "#dcdcdc"}, 1},
        {"colorPal9", {"#99da22", "#99da22", "#13272b", "#2e2e2e", "#1d5b1c"}, 1},
        {"colorPal10", {"#cecece", "#cecece", "#474747", "#2e2e2e", "#1a1c1c"}, 1},
        {"colorPal11", {"#4f3f32", "#493728", "#181b1e", "#676767", "#dcdcdc"}, 1},
        {"colorPal12", {"#e1e1e1", "#e1e1e1", "#2ac038", "#676767", "#464646"}, 1},
    }};

    explicit MenuDrop(menus::MenuContext context);

    // 1: a press outside the menu closes it.
    int enableClose = 0;
    bool hideHintPanel = false;

    // Choices, as the controls make them.
    void chooseStyle(std::size_t index);
    void _on_colButt256_pressed();
    void _on_colButt2_pressed();
    void _on_colButt3_pressed();
    void _on_shadowBut_toggled(bool on);
    void _on_hintBut_toggled(bool on);
    // Shrinks the menu away and removes it.
    void close();
    bool closing() const { return closing_; }
    // Dropped open over a level (not the explore list's own copy), not yet closing.
    bool panelOpen() const override { return enableClose == 1 && !closing_; }
    void closePanel() override { close(); }
    // Emitted once, as the menu starts to close.
    engine::Signal<> closed;

    // Sample columns: four by default; a dropped menu takes six in a wide, low frame.
    void setSampleColumns(int columns);

    engine::GridContainer& gridCol() const { return *gridCol_; }
    ColorSamplBut& sample(std::size_t index) const { return *samples_.at(index); }
    ColorSamplBut& colButt256() const { return *colButt256_; }
    ColorSamplBut& colButt2() const { return *colButt2_; }
    ColorSamplBut& colButt3() const { return *colButt3_; }
    engine::CheckButton& shadowBut() const { return *shadowBut_; }
    engine::CheckButton& hintBut() const { return *hintBut_; }
    engine::Control& hintPanel() const { return *hintPanel_; }
    engine::Label& labelStyle() const { return *labelStyle_; }
    engine::Label& labelHint() const { return *labelHint_; }
    engine::Button& buttonClose() const { return *buttonClose_; }

    const char* typeName() const override { return "MenuDrop"; }

protected:
    void onReady() override;
    glm::vec2 contentMinimumSize() const override;
    void uiProcess(double dt) override;

private:
    void buildLayout();
    ColorSamplBut& addSample(engine::Control& parent, std::string name, glm::vec4 land,
                             glm::vec4 sea);
    engine::CheckButton& addSwitch(engine::Control& row, const char* name);
    void chooseTextured(int texture);
    void pointerPressed(const engine::UiPointerEvent& event);
    // Frames the sample of the style in force.
    void markCurrent();

    menus::MenuContext ctx_;
    engine::VBoxContainer* layout_ = nullptr;
    engine::GridContainer* gridCol_ = nullptr;
    engine::GridContainer* texturedRow_ = nullptr;
    std::vector<ColorSamplBut*> samples_;
    ColorSamplBut* colButt256_ = nullptr;
    ColorSamplBut* colButt2_ = nullptr;
    ColorSamplBut* colButt3_ = nullptr;
    engine::CheckButton* shadowBut_ = nullptr;
    engine::CheckButton* hintBut_ = nullptr;
    engine::Control* hintPanel_ = nullptr;
    engine::Label* labelStyle_ = nullptr;
    engine::Label* labelTextured_ = nullptr;
    engine::Label* labelShadow_ = nullptr;
    engine::Label* labelHint_ = nullptr;
    engine::Button* buttonClose_ = nullptr;
    engine::Tween* tween_ = nullptr;
    bool closing_ = false;
    bool columnsChosen_ = false;
};

}  // namespace game::map
