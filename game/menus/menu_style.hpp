#pragma once

#include <string>
#include <string_view>

#include <glm/vec4.hpp>

#include "engine/ui/style_box.hpp"

namespace engine {
class Button;
class Control;
class Label;
class TextureRect;
class VBoxContainer;
}  // namespace engine

namespace game::menus {

// The one look of the menus: flat and light, sea blue behind sand-coloured and white cards
// with a radius of 12 and a soft shadow, text #464646, the green accent for progress.
namespace style {

inline constexpr float kCornerRadius = 12.0f;
// Touch targets are never smaller than this.
inline constexpr float kTouchMin = 44.0f;

glm::vec4 sea();
glm::vec4 sand();
glm::vec4 text();
glm::vec4 accent();
glm::vec4 card();
glm::vec4 muted();

// A white card with a soft shadow.
engine::StyleBox cardBox(glm::vec4 colour = card());
// A button look: the card, a darker press and a faded disabled state.
void styleButton(engine::Button& button, glm::vec4 colour = card(), float radius = kCornerRadius);
// A flat, invisible button over a picture (the picture is what the player sees).
void flatButton(engine::Button& button);
// A centred picture that never takes the pointer.
engine::TextureRect& icon(engine::Control& parent, const std::string& name, const std::string& path,
                          float inset);
// The frame every menu screen starts with: the sea behind everything, the safe-area container
// "resizeCont" (returned through `resizeCont`) and in it the column "layout" of the screen's
// content, inset by `margin` on three sides and spaced by `separation`.
engine::VBoxContainer& screenFrame(engine::Control& screen, engine::Control*& resizeCont,
                                   float margin, float separation);
// Shows the flag atlas's frame of a flag or continent key in the picture (nothing for a key
// without a frame).
void showAtlasFrame(engine::TextureRect& picture, std::string_view key);
// A centred, wrapping label that lets the pointer through.
void textStyle(engine::Label& label, glm::vec4 colour = text());

}  // namespace style
}  // namespace game::menus
