/*
 * Builds a small square swatch from stacked child panels and lets a caller swap its two-colour
 * land and sea for a texture or a grid of colours. The constructor makes the layers once; the show
 * methods hide the sea and add their content inside the land panel, so it stays below the frame
 * and the button. The selection has no field of its own: the frame's visibility is the state that
 * setCurrent() writes and current() reads.
 */
#include "game/map/color_sampl_but.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/texture_rect.hpp"
#include "game/menus/menu_style.hpp"

namespace game::map {

ColorSamplBut::ColorSamplBut(std::string name, glm::vec4 land, glm::vec4 sea)
    : Control(std::move(name)) {
    setCustomMinimumSize({kSize, kSize});
    setMouseFilter(engine::MouseFilter::Ignore);
    // The sea is drawn over the lower part of the land, so the sample reads as a coast.
    auto* landBox = land_ = emplaceChild<engine::Panel>("land");
    landBox->setLayoutPreset(engine::LayoutPreset::FullRect);
    engine::StyleBox l = menus::style::cardBox(land);
    landBox->setStyle(l);
    landBox->setMouseFilter(engine::MouseFilter::Ignore);

    auto* seaBox = sea_ = emplaceChild<engine::Panel>("sea");
    seaBox->setLayoutPreset(engine::LayoutPreset::FullRect);
    // Only the top edge moves: 0.55 of 60 is 33, which leaves the sea the lower 27 units.
    seaBox->setOffsets(0.0f, kSize * 0.55f, 0.0f, 0.0f);
    engine::StyleBox s;
    s.color = sea;
    s.cornerRadius = menus::style::kCornerRadius;
    seaBox->setStyle(s);
    seaBox->setMouseFilter(engine::MouseFilter::Ignore);

    frame_ = emplaceChild<engine::Panel>("frame");
    frame_->setLayoutPreset(engine::LayoutPreset::FullRect);
    frame_->setOffsets(-4.0f, -4.0f, 4.0f, 4.0f);
    engine::StyleBox f;
    f.color = glm::vec4(0.0f);
    // The frame stands 4 units outside the swatch, so its radius grows by the same 4 to keep the
    // corners parallel.
    f.cornerRadius = menus::style::kCornerRadius + 4.0f;
    f.borderWidth = 3.0f;
    f.borderColor = menus::style::accent();
    frame_->setStyle(f);
    frame_->setMouseFilter(engine::MouseFilter::Ignore);
    frame_->setVisible(false);

    button_ = emplaceChild<engine::Button>("button");
    button_->setLayoutPreset(engine::LayoutPreset::FullRect);
    menus::style::flatButton(*button_);
}

void ColorSamplBut::showPicture(const std::string& path) {
    sea_->setVisible(false);
    auto* picture = land_->emplaceChild<engine::TextureRect>("picture");
    picture->setTexturePath(path);
    picture->setStretch(engine::TextureRect::Stretch::KeepAspectCovered);
    picture->setLayoutPreset(engine::LayoutPreset::FullRect);
    picture->setOffsets(3.0f, 3.0f, -3.0f, -3.0f);
    picture->setMouseFilter(engine::MouseFilter::Ignore);
}

void ColorSamplBut::showMosaic(std::span<const glm::vec4> colours, int side) {
    sea_->setVisible(false);
    // A side of 0 would divide by zero in the cell size and in the modulo below.
    if (side < 1)
        return;
    const float inset = 6.0f;
    // With side 4 a cell is (60 - 12) / 4 = 12 wide; index 5 is column 1, row 1, so it starts at
    // (18, 18).
    const float cell = (kSize - 2.0f * inset) / static_cast<float>(side);
    for (std::size_t i = 0; i < colours.size() && i < static_cast<std::size_t>(side * side); ++i) {
        auto* c = land_->emplaceChild<engine::Panel>("cell" + std::to_string(i));
        const float x = inset + cell * static_cast<float>(static_cast<int>(i) % side);
        const float y = inset + cell * static_cast<float>(static_cast<int>(i) / side);
        c->setOffsets(x, y, x + cell, y + cell);
        engine::StyleBox box;
        box.color = colours[i];
        box.cornerRadius = 2.0f;
        c->setStyle(box);
        c->setMouseFilter(engine::MouseFilter::Ignore);
    }
}

void ColorSamplBut::setCurrent(bool current) {
    frame_->setVisible(current);
}

bool ColorSamplBut::current() const {
    return frame_->visible();
}

}  // namespace game::map
