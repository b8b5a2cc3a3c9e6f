/*
 * Supplies the colours, boxes and node set-up that menu screens share, so that a change of look is
 * made in one place. The colour functions turn hex strings into vectors; cardBox builds a box
 * around one, and styleButton derives its four button states from such a box. The remaining
 * functions set up the nodes they are given or create new ones under a parent, which then holds
 * them. Nothing is remembered between calls.
 */
#include "game/menus/menu_style.hpp"

#include <glm/common.hpp>

#include "engine/ui/button.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/texture_rect.hpp"
#include "engine/ui/ui_types.hpp"
#include "game/state/sheet_class.hpp"

namespace game::menus::style {

glm::vec4 sea() {
    return engine::colorFromHex("#80c2d2");
}
glm::vec4 sand() {
    return engine::colorFromHex("#ebd497");
}
glm::vec4 text() {
    return engine::colorFromHex("#464646");
}
glm::vec4 accent() {
    return engine::colorFromHex("#51b579");
}
glm::vec4 card() {
    return engine::colorFromHex("#fbfaf5");
}
glm::vec4 muted() {
    return engine::colorFromHex("#8a8a8a");
}

engine::StyleBox cardBox(glm::vec4 colour) {
    engine::StyleBox box;
    box.color = colour;
    box.cornerRadius = kCornerRadius;
    box.shadowColor = {0.0f, 0.0f, 0.0f, 0.16f};
    box.shadowSize = 6.0f;
    box.shadowOffset = {0.0f, 2.0f};
    return box;
}

// All four states start as copies of one card box, so radius and shadow agree except where a state
// changes them below.
void styleButton(engine::Button& button, glm::vec4 colour, float radius) {
    engine::StyleBox normal = cardBox(colour);
    normal.cornerRadius = radius;
    engine::StyleBox hover = normal;
    // A quarter of the way to white: a channel of 0.4 becomes 0.55, and one already at 1 stays
    // there. The mix covers alpha too, so an opaque colour stays opaque.
    hover.color = glm::mix(colour, glm::vec4(1.0f), 0.25f);
    engine::StyleBox pressed = normal;
    pressed.color = glm::mix(colour, glm::vec4(0.0f, 0.0f, 0.0f, 1.0f), 0.08f);
    pressed.shadowSize = 2.0f;
    engine::StyleBox disabled = normal;
    disabled.color = glm::mix(colour, glm::vec4(0.85f, 0.85f, 0.85f, 1.0f), 0.6f);
    disabled.shadowColor.a = 0.06f;
    button.setNormalStyle(normal);
    button.setHoverStyle(hover);
    button.setPressedStyle(pressed);
    button.setDisabledStyle(disabled);
    button.setFontColor(text());
}

void flatButton(engine::Button& button) {
    button.setFlat(true);
}

engine::VBoxContainer& screenFrame(engine::Control& screen, engine::Control*& resizeCont,
                                   float margin, float separation) {
    screen.setLayoutPreset(engine::LayoutPreset::FullRect);
    screen.setMouseFilter(engine::MouseFilter::Ignore);
    auto* background = screen.emplaceChild<engine::Panel>("background");
    background->setLayoutPreset(engine::LayoutPreset::FullRect);
    engine::StyleBox water;
    water.color = sea();
    background->setStyle(water);

    // Assigned through the reference before the column is built, so the caller's pointer is set on
    // return.
    resizeCont = screen.emplaceChild<engine::Control>("resizeCont");
    resizeCont->setMouseFilter(engine::MouseFilter::Ignore);
    auto* layout = resizeCont->emplaceChild<engine::VBoxContainer>("layout");
    layout->setLayoutPreset(engine::LayoutPreset::FullRect);
    // The right offset is negative because it runs inward from the right edge: a margin of 16 in a
    // width of 400 leaves 368. The bottom stays 0, so content reaches the lower edge.
    layout->setOffsets(margin, margin, -margin, 0.0f);
    layout->setSeparation(separation);
    layout->setMouseFilter(engine::MouseFilter::Ignore);
    return *layout;
}

void showAtlasFrame(engine::TextureRect& picture, std::string_view key) {
    const auto f = SheetClass::frame(key);
    // An unknown key leaves the picture as it was, including a texture and region set earlier.
    if (!f)
        return;
    picture.setTexturePath(SheetClass::kImagePath);
    picture.setRegion({{static_cast<float>(f->x), static_cast<float>(f->y)},
                       {static_cast<float>(f->w), static_cast<float>(f->h)}});
}

engine::TextureRect& icon(engine::Control& parent, const std::string& name, const std::string& path,
                          float inset) {
    auto* pic = parent.emplaceChild<engine::TextureRect>(name);
    pic->setTexturePath(path);
    pic->setStretch(engine::TextureRect::Stretch::KeepAspectCentered);
    pic->setLayoutPreset(engine::LayoutPreset::FullRect);
    pic->setOffsets(inset, inset, -inset, -inset);
    pic->setMouseFilter(engine::MouseFilter::Ignore);
    return *pic;
}

// A caller that wants left-aligned text must set that after this call, which centres both ways.
void textStyle(engine::Label& label, glm::vec4 colour) {
    label.setFontColor(colour);
    label.setHorizontalAlignment(engine::HorizontalAlignment::Center);
    label.setVerticalAlignment(engine::VerticalAlignment::Center);
    label.setAutowrap(true);
    label.setMouseFilter(engine::MouseFilter::Ignore);
}

}  // namespace game::menus::style
