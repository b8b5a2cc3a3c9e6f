/*
 * Builds and runs the drop-down menu for the map's style, shadow and hint settings. The
 * constructor makes the fixed controls; onReady sets the switches, adds one sample for each entry
 * of colVar and starts the opening tween. A style choice is stored and saved, then the current
 * screen recolours itself if it is a ColourSchemeHost, and markCurrent works out the marks again
 * from the stored settings. Closing, by the button or by a press outside, shrinks the menu and
 * then frees it.
 */
#include "game/map/menu_drop.hpp"

#include <algorithm>

#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/tween.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/check_button.hpp"
#include "engine/ui/grid_container.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/map/color_sampl_but.hpp"
#include "game/map/colour_table.hpp"
#include "game/map/map_colour.hpp"
#include "game/map/screen_interfaces.hpp"
#include "game/menus/font_shelf.hpp"
#include "game/menus/menu_style.hpp"
#include "game/state/global.hpp"

namespace game::map {
namespace {

constexpr float kPadding = 14.0f;
constexpr float kGap = 8.0f;
constexpr float kRowHeight = menus::style::kTouchMin;
constexpr float kCaptionSize = 20.0f;

// The textured styles' pictures: the first texture set's middle, at the size shown here (the
// map's own textures are flat far from the land they are drawn on).
std::string texturePicture(int texture) {
    return "img/map/mapc" + std::to_string(texture) + ".picture.png";
}

// The stored form is the style's colours in order with the texture number last; markCurrent reads
// that number at index 5 of a six-entry array.
engine::Variant styleValue(const MenuDrop::Style& s) {
    engine::Variant v = engine::Variant::array();
    for (std::string_view c : s.colours)
        v.push_back(std::string(c));
    v.push_back(s.texture);
    return v;
}

// Only a stored boolean true counts; a value of another type reads as off.
bool flag(const Global& global, std::string_view key) {
    const auto& v = global.get_setting("settings", key);
    return v.is_boolean() && v.get<bool>();
}

// Null both outside the tree and on a screen that is no ColourSchemeHost, so callers must check
// the result.
ColourSchemeHost* schemeHost(engine::SceneTree* tree) {
    return tree ? dynamic_cast<ColourSchemeHost*>(tree->currentScreen()) : nullptr;
}

}  // namespace

MenuDrop::MenuDrop(menus::MenuContext context) : Control(kName), ctx_(context) {
    buildLayout();
}

// back (the card); layout: header (labelStyle, ButtonClose), gridCol with the twelve samples,
// labelTextured, texturedRow (colButt256, colButt2, colButt3), shadowRow (labelShadow,
// shadowBut), hintPanel (labelHint, hintBut); the open and close tween.
void MenuDrop::buildLayout() {
    setMouseFilter(engine::MouseFilter::Stop);
    auto* back = emplaceChild<engine::Panel>("back");
    back->setLayoutPreset(engine::LayoutPreset::FullRect);
    back->setStyle(menus::style::cardBox());
    back->setMouseFilter(engine::MouseFilter::Ignore);

    layout_ = emplaceChild<engine::VBoxContainer>("layout");
    layout_->setLayoutPreset(engine::LayoutPreset::FullRect);
    // Insets the layout by 14 on each side. contentMinimumSize adds 2 * 14 to each dimension for
    // it, so the two must change together.
    layout_->setOffsets(kPadding, kPadding, -kPadding, -kPadding);
    layout_->setSeparation(kGap);
    layout_->setMouseFilter(engine::MouseFilter::Ignore);

    auto caption = [this](engine::Control& parent, const char* name) {
        auto* l = parent.emplaceChild<engine::Label>(name);
        l->setFont(ctx_.fonts.copy("resize1", kCaptionSize));
        l->setFontColor(menus::style::text());
        l->setAutowrap(true);
        l->setVerticalAlignment(engine::VerticalAlignment::Center);
        l->setHorizontalSizeFlags(engine::SizeFill | engine::SizeExpand);
        l->setMouseFilter(engine::MouseFilter::Ignore);
        return l;
    };

    auto* header = layout_->emplaceChild<engine::HBoxContainer>("header");
    header->setSeparation(kGap);
    header->setMouseFilter(engine::MouseFilter::Ignore);
    labelStyle_ = caption(*header, "labelStyle");
    buttonClose_ = header->emplaceChild<engine::Button>("ButtonClose");
    buttonClose_->setCustomMinimumSize({kRowHeight, kRowHeight});
    buttonClose_->setVerticalSizeFlags(engine::SizeShrinkCenter);
    // A radius of half the side makes the square button round.
    menus::style::styleButton(*buttonClose_, menus::style::card(), kRowHeight / 2.0f);
    menus::style::icon(*buttonClose_, "icon", "img/pic/icon/close.png", 12.0f);
    buttonClose_->pressed.connect(this, [this] { close(); });

    gridCol_ = layout_->emplaceChild<engine::GridContainer>("gridCol", 4);
    gridCol_->setSeparation(kGap, kGap);
    gridCol_->setMouseFilter(engine::MouseFilter::Ignore);

    labelTextured_ = caption(*layout_, "labelTextured");
    texturedRow_ = layout_->emplaceChild<engine::GridContainer>("texturedRow", 3);
    texturedRow_->setSeparation(kGap, kGap);
    texturedRow_->setMouseFilter(engine::MouseFilter::Ignore);
    // The three samples below show a mosaic or a picture, so their sea is fully transparent.
    const glm::vec4 none{0.0f};
    colButt256_ = &addSample(*texturedRow_, "colButt256", glm::vec4(1.0f), none);
    std::vector<glm::vec4> mosaic;
    const auto& table = color256Table();
    // Picks 16 colours spread evenly over the table: with 256 entries the indices are 0, 16, 32
    // and so on up to 240. Multiplying before dividing keeps the spread even when the size is no
    // multiple of 16, and the index stays below the size.
    for (std::size_t i = 0; i < 16; ++i)
        mosaic.push_back(fromRgb8(table[i * table.size() / 16]));
    colButt256_->showMosaic(mosaic, 4);
    colButt256_->button().pressed.connect(this, [this] { _on_colButt256_pressed(); });
    colButt2_ = &addSample(*texturedRow_, "colButt2", glm::vec4(1.0f), none);
    colButt2_->showPicture(texturePicture(kFirstTexture));
    colButt2_->button().pressed.connect(this, [this] { _on_colButt2_pressed(); });
    colButt3_ = &addSample(*texturedRow_, "colButt3", glm::vec4(1.0f), none);
    colButt3_->showPicture(texturePicture(kSecondTexture));
    colButt3_->button().pressed.connect(this, [this] { _on_colButt3_pressed(); });

    auto* shadowRow = layout_->emplaceChild<engine::HBoxContainer>("shadowRow");
    shadowRow->setSeparation(kGap);
    shadowRow->setMouseFilter(engine::MouseFilter::Ignore);
    labelShadow_ = caption(*shadowRow, "labelShadow");
    shadowBut_ = &addSwitch(*shadowRow, "shadowBut");

    auto* hint = layout_->emplaceChild<engine::HBoxContainer>("hintPanel");
    hint->setSeparation(kGap);
    hint->setMouseFilter(engine::MouseFilter::Ignore);
    hintPanel_ = hint;
    labelHint_ = caption(*hint, "labelHint");
    hintBut_ = &addSwitch(*hint, "hintBut");

    tween_ = emplaceChild<engine::Tween>("TweenScale");
}

ColorSamplBut& MenuDrop::addSample(engine::Control& parent, std::string name, glm::vec4 land,
                                   glm::vec4 sea) {
    return *parent.emplaceChild<ColorSamplBut>(std::move(name), land, sea);
}

engine::CheckButton& MenuDrop::addSwitch(engine::Control& row, const char* name) {
    auto* b = row.emplaceChild<engine::CheckButton>(name);
    b->setToggleMode(true);
    b->setFlat(true);
    b->setCustomMinimumSize({0.0f, kRowHeight});
    b->setVerticalSizeFlags(engine::SizeShrinkCenter);
    return *b;
}

void MenuDrop::onReady() {
    // The switches take their states before their handlers are connected, so the start
    // stores nothing.
    shadowBut_->setPressed(flag(ctx_.global, "shadow"), false);
    shadowBut_->toggled.connect(this, [this](bool on) { _on_shadowBut_toggled(on); });
    hintBut_->setPressed(flag(ctx_.global, "showHint"), false);
    hintBut_->toggled.connect(this, [this](bool on) { _on_hintBut_toggled(on); });
    // Takes effect at this point, so hideHintPanel must be set before the menu is ready.
    if (hideHintPanel)
        hintPanel_->setVisible(false);

    // Samples are added in the order of colVar, so samples_[i] belongs to colVar[i]; markCurrent
    // relies on this and must run after the loop.
    for (std::size_t i = 0; i < colVar.size(); ++i) {
        const Style& s = colVar[i];
        // Colour 0 is the land and colour 2 the sea; one that does not parse shows as white.
        const glm::vec4 land = parseColour(s.colours[0]).value_or(kWhite);
        const glm::vec4 sea = parseColour(s.colours[2]).value_or(kWhite);
        ColorSamplBut& sample = addSample(*gridCol_, std::string(s.key), land, sea);
        sample.button().pressed.connect(this, [this, i] { chooseStyle(i); });
        samples_.push_back(&sample);
    }
    markCurrent();

    labelStyle_->setText("flat style");
    labelTextured_->setText("mosaic and textured styles");
    labelShadow_->setText("shadow");
    labelHint_->setText("show hint");

    // Listens on the shared UI and not on the menu, because the presses that matter here are those
    // outside its rectangle.
    ctx_.ui.pointerSeen.connect(this, [this](const engine::UiPointerEvent& e) {
        if (e.kind == engine::UiPointerEvent::Kind::Down)
            pointerPressed(e);
    });

    // Set at once, so that the menu does not show at full size before the tween's first step.
    setScale(glm::vec2(0.0f));
    tween_->interpolate<glm::vec2>(
        this, [this](const glm::vec2& s) { setScale(s); }, glm::vec2(0.0f), glm::vec2(1.0f),
        kOpenTime, engine::Trans::Quad, engine::Ease::Out);
    tween_->start();
}

glm::vec2 MenuDrop::contentMinimumSize() const {
    return layout_->combinedMinimumSize() + glm::vec2(2.0f * kPadding);
}

void MenuDrop::uiProcess(double) {
    // A dropped menu hangs from the top-right corner of its frame at the size of its content,
    // and grows from that corner.
    if (enableClose != 1)
        return;
    // Until setSampleColumns fixes a number, the frame's shape decides: 800 by 600 gives 6
    // columns, 600 by 800 or a square gives 4. This comes before the size is measured, since the
    // columns change the width and height needed.
    if (!columnsChosen_) {
        if (const Control* frame = parentControl()) {
            const glm::vec2 room = frame->size();
            gridCol_->setColumns(room.x > room.y ? 6 : 4);
        }
    }
    const glm::vec2 need = combinedMinimumSize();
    const glm::vec4 o = offsets();
    // Offsets run left, top, right, bottom. Right and top stay, left and bottom follow the
    // content: with a right of -10, a top of 20 and a need of 300 by 400, left becomes -310 and
    // bottom 420.
    setOffsets(o.z - need.x, o.y, o.z, o.y + need.y);
    setPivot({need.x, 0.0f});
}

// Ends the automatic choice in uiProcess; zero or a negative number counts as one column.
void MenuDrop::setSampleColumns(int columns) {
    columnsChosen_ = true;
    gridCol_->setColumns(std::max(1, columns));
}

// An index past the end is ignored. The style is stored before the host is called, because
// customColorMap takes no argument that could carry it.
void MenuDrop::chooseStyle(std::size_t index) {
    if (index >= colVar.size())
        return;
    ctx_.global.set_setting("settings", "mapStyle", styleValue(colVar[index]));
    ctx_.global.save_settings();
    // Left on, this setting would keep the mosaic marked as current and the chosen sample
    // unmarked.
    ctx_.global.set_setting("settings", "color256", false);
    ctx_.global.save_settings();
    if (ColourSchemeHost* host = schemeHost(tree()))
        host->customColorMap();
    markCurrent();
}

// Leaves mapStyle as it is, so the earlier style is kept under the mosaic and chooseTextured can
// still take its background from it.
void MenuDrop::_on_colButt256_pressed() {
    ctx_.global.set_setting("settings", "color256", true);
    ctx_.global.save_settings();
    if (ColourSchemeHost* host = schemeHost(tree()))
        host->colorMap256();
    markCurrent();
}

void MenuDrop::_on_colButt2_pressed() {
    chooseTextured(kFirstTexture);
}

void MenuDrop::_on_colButt3_pressed() {
    chooseTextured(kSecondTexture);
}

void MenuDrop::chooseTextured(int texture) {
    // The textured styles keep the background in force and draw land and labels white.
    const auto& present = ctx_.global.get_setting("settings", "mapStyle");
    engine::Variant background = "#80c2d2";
    // The size is checked before slot 2 is read. The sea is copied out here, before the new style
    // replaces the setting.
    if (present.is_array() && present.size() > 2 && present[2].is_string()) {
        background = present[2];
    } else {
        engine::logWarn("map",
                        "mapStyle has no background colour; the textured style uses the "
                        "default sea");
    }
    // Six entries, with white land in slot 0 and the texture in slot 5: the two things by which
    // markCurrent recognises a textured style.
    engine::Variant style = engine::Variant::array(
        {"#ffffff", "#bbcfd7", std::move(background), "#8f5913", "#ffffff", texture});
    ctx_.global.set_setting("settings", "mapStyle", std::move(style));
    ctx_.global.set_setting("settings", "color256", false);
    ctx_.global.save_settings();
    if (ColourSchemeHost* host = schemeHost(tree()))
        host->setColorContinentMapTextured(texture);
    markCurrent();
}

// Stores and saves the switch; the screen is not told here, unlike after a style choice.
void MenuDrop::_on_shadowBut_toggled(bool on) {
    ctx_.global.set_setting("settings", "shadow", on);
    ctx_.global.save_settings();
}

void MenuDrop::_on_hintBut_toggled(bool on) {
    ctx_.global.set_setting("settings", "showHint", on);
    ctx_.global.save_settings();
}

// Runs once: closing_ is set before the signal goes out, so a handler that calls close again
// returns at once, and closed is not emitted twice.
void MenuDrop::close() {
    if (closing_)
        return;
    closing_ = true;
    closed.emit();
    // Ends an opening tween that may still be running, which would go on writing the scale. The
    // shrink then starts from the present scale, so a menu closed at half size does not jump to
    // full size first.
    tween_->stopAll();
    tween_->interpolate<glm::vec2>(
        this, [this](const glm::vec2& s) { setScale(s); }, scale(), glm::vec2(0.0f), kCloseTime,
        engine::Trans::Quad, engine::Ease::Out);
    // Uses the same time as the shrink, so the menu is freed only when it has reached zero size.
    // tween_ is a child of the menu and goes with it.
    tween_->interpolateCallback(this, kCloseTime, [this] { queueFree(); });
    tween_->start();
}

void MenuDrop::pointerPressed(const engine::UiPointerEvent& event) {
    // As in uiProcess, only a menu with enableClose at 1 counts as dropped; others ignore presses
    // outside, as does a menu that is hidden or already closing.
    if (enableClose != 1 || closing_ || !isVisibleInTree())
        return;
    // The menu's own rectangle, as drawn (it may still be growing).
    if (!globalRect().contains(event.global))
        close();
}

// Derives the marks from the stored settings alone, so it must run after they change. With
// color256 on, only the mosaic is marked, whatever mapStyle holds.
void MenuDrop::markCurrent() {
    const auto& present = ctx_.global.get_setting("settings", "mapStyle");
    const bool on256 = flag(ctx_.global, "color256");
    // Stays -1 when mapStyle does not have six entries or its last one does not convert to an
    // integer.
    int texture = -1;
    if (present.is_array() && present.size() == 6)
        texture = static_cast<int>(engine::variantToInt(present[5]).value_or(-1));
    // The style the player sees is its land, other land, sea and texture: the kept colour
    // (slot 3) and the label colour (slot 4) follow from it, and the first start's style
    // differs from the first sample in those two alone.
    auto seen = [](engine::Variant v) {
        // v is a copy, so blanking the two slots leaves the stored setting untouched. A value of
        // another shape is compared as it is.
        if (v.is_array() && v.size() == 6) {
            v[3] = nullptr;
            v[4] = nullptr;
        }
        return v;
    };
    for (std::size_t i = 0; i < samples_.size(); ++i)
        samples_[i]->setCurrent(!on256 && seen(present) == seen(styleValue(colVar[i])));
    colButt256_->setCurrent(on256);
    // White land is required as well as the texture number, so a style with coloured land does not
    // mark a textured sample even if its number matches.
    const bool white = present.is_array() && !present.empty() && present[0] == "#ffffff";
    colButt2_->setCurrent(!on256 && white && texture == kFirstTexture);
    colButt3_->setCurrent(!on256 && white && texture == kSecondTexture);
}

}  // namespace game::map
