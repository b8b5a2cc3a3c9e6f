#pragma once

#include <string>
#include <vector>

#include "engine/ui/control.hpp"

namespace engine {
class GridContainer;
class MaterialLibrary;
class UiRoot;
class VBoxContainer;
}  // namespace engine

namespace game::menus {
class FontShelf;
}

namespace game::quiz {

class ButtonSmall;

// The answer panel of the six-countries quiz, "guessFlag": a column at the foot of the overlay
// holding a grid of six answer buttons, laid out by the window's shape, above the time panel.
class GuessTable : public engine::Control {
public:
    static constexpr const char* kName = "guessFlag";
    static constexpr int kButtons = 6;
    // The panel stays clear of the tilt slider and the zoom buttons at the sides.
    static constexpr float kMaxWidth = 720.0f;

    // The grid's columns, the panel's vertical position (negative is higher) and each
    // button's least height, by window width / height: two rows of three in landscape, three
    // rows of two in portrait, taller buttons set higher in a tall portrait window.
    struct Shape {
        int columns;
        float position;
        float minHeight;
    };
    static Shape shapeFor(float aspect);

    // `bottom` is the room kept free under the panel, for the time panel.
    GuessTable(engine::MaterialLibrary& materials, const engine::UiRoot& ui,
               menus::FontShelf& fonts, float bottom);

    engine::VBoxContainer& column() const { return *column_; }
    engine::GridContainer& grid() const { return *grid_; }
    // In the order of the grid, which is the order of the tag "buttonList".
    const std::vector<ButtonSmall*>& buttons() const { return buttons_; }
    Shape shape() const { return shape_; }
    // The room under the panel's foot, from the bottom of the overlay.
    float footRoom() const { return bottom_ - shape_.position; }

    // The overlay was resized: the layout follows at the end of the frame.
    void _on_Scene_resized();
    void _on_GridContainer_resized(float aspect);
    // Shows the first `count` buttons and hides the rest (a continent of fewer countries).
    void showButtons(std::size_t count);
    // Fits the names of the shown buttons to one size, the smallest that any of them needs.
    void updateTextSize();

    const char* typeName() const override { return "GuessTable"; }

protected:
    // The column grows upwards from its foot as its buttons need.
    void arrangeChildren() override { placeColumn(); }

private:
    void applyShape();
    void placeColumn();

    engine::VBoxContainer* column_ = nullptr;
    engine::GridContainer* grid_ = nullptr;
    std::vector<ButtonSmall*> buttons_;
    menus::FontShelf& fonts_;
    float bottom_;
    float fittedWidth_ = -1.0f;
    Shape shape_ = shapeFor(0.5625f);
};

}  // namespace game::quiz
