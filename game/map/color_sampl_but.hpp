#pragma once

#include <span>
#include <string>

#include <glm/vec4.hpp>

#include "engine/ui/control.hpp"

namespace engine {
class Button;
class Panel;
}  // namespace engine

namespace game::map {

// One style of the style menu as a small picture of the map: land in the style's colour for
// the chosen continent on the style's sea, a frame while it is the style in force, and a flat
// button over it all that chooses it. Children in this order: "land", "sea", "frame", "button".
class ColorSamplBut : public engine::Control {
public:
    static constexpr float kSize = 60.0f;

    ColorSamplBut(std::string name, glm::vec4 land, glm::vec4 sea);

    // For the styles that are not two colours: a picture of the map texture in place of land
    // and sea, or a grid of colours.
    void showPicture(const std::string& path);
    void showMosaic(std::span<const glm::vec4> colours, int side);

    engine::Button& button() const { return *button_; }
    void setCurrent(bool current);
    bool current() const;

    const char* typeName() const override { return "ColorSamplBut"; }

private:
    engine::Panel* land_ = nullptr;
    engine::Panel* sea_ = nullptr;
    engine::Panel* frame_ = nullptr;
    engine::Button* button_ = nullptr;
};

}  // namespace game::map
