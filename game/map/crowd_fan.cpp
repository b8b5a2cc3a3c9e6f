#include "game/map/crowd_fan.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include <glm/geometric.hpp>

#include "engine/ui/button.hpp"
#include "engine/ui/texture_rect.hpp"
#include "engine/ui/ui_canvas.hpp"
#include "game/map/box_spread.hpp"
#include "game/map/continent_base.hpp"
#include "game/map/leader_line.hpp"
#include "game/menus/menu_style.hpp"

namespace game::map {
namespace {

constexpr glm::vec2 kFlagButton{76.0f, 56.0f};
constexpr float kFlagInset = 8.0f;
constexpr float kNamePadding = 24.0f;
constexpr float kGap = 8.0f;
constexpr float kFingerRadius = 22.0f;
// Centres closer than this give no direction to go by.
constexpr float kSameSpot = 1.0f;

}  // namespace

CrowdFan::CrowdFan(ContinentBase& map) : Control(kName), map_(&map) {
    setLayoutPreset(engine::LayoutPreset::FullRect);
    setMouseFilter(engine::MouseFilter::Ignore);
    setProcessing(true);
}

void CrowdFan::process(double) {
    // The buttons point at where the countries were: once the view moves (a pan, a zoom, the
    // tilt), they point at nothing.
    const ContinentBase* map = map_.get();
    if (isOpen() && (!map || map->rig().camMove != camMove_ || map->rig().camRot != camRot_))
        close();
}

void CrowdFan::open(glm::vec2 finger, const std::vector<Choice>& choices, Show show,
                    const engine::Rect2& area) {
    close();
    finger_ = finger;
    if (const ContinentBase* map = map_.get()) {
        camMove_ = map->rig().camMove;
        camRot_ = map->rig().camRot;
    }
    glm::vec2 middle(0.0f);
    for (const Choice& c : choices)
        middle += c.centre / static_cast<float>(choices.size());
    std::vector<SpreadBox> boxes;
    for (std::size_t i = 0; i < choices.size(); ++i) {
        const Choice& c = choices[i];
        auto* b = emplaceChild<engine::Button>(c.key);
        menus::style::styleButton(*b);
        glm::vec2 size = kFlagButton;
        if (show == Show::Flags) {
            auto* flag = b->emplaceChild<engine::TextureRect>("flag");
            flag->setLayoutPreset(engine::LayoutPreset::FullRect);
            flag->setOffsets(kFlagInset, kFlagInset, -kFlagInset, -kFlagInset);
            flag->setStretch(engine::TextureRect::Stretch::KeepAspectCentered);
            flag->setMouseFilter(engine::MouseFilter::Ignore);
            menus::style::showAtlasFrame(*flag, c.fName);
        } else {
            b->setText(c.key);
            b->setFontColor(menus::style::text());
            const glm::vec2 text = b->combinedMinimumSize();
            size = glm::max(glm::vec2(text.x + kNamePadding, kMinTarget + 4.0f),
                            glm::vec2(2.0f * kMinTarget));
        }
        const std::string key = c.key;
        b->pressed.connect(this, [this, key] {
            // The pick may change the screen; the fan is done before it.
            close();
            if (ContinentBase* map = map_.get())
                map->pickCountry(key);
        });
        // Each button goes out the way its country lies from the others, as on the map; where
        // they lie on one spot, evenly around the finger, the first one up.
        glm::vec2 way = c.centre - middle;
        if (glm::length(way) < kSameSpot) {
            const float a = -std::numbers::pi_v<float> * 0.5f +
                            2.0f * std::numbers::pi_v<float> * static_cast<float>(i) /
                                static_cast<float>(choices.size());
            way = {std::cos(a), std::sin(a)};
        }
        // Out far enough that the button's near edge keeps clear of the finger.
        way = glm::normalize(way);
        const float half = std::abs(way.x) * size.x * 0.5f + std::abs(way.y) * size.y * 0.5f;
        boxes.push_back({finger + way * (kReach + half), {-size * 0.5f, size}, {}});
        entries_.push_back({b, c.centre});
    }
    spreadBoxes(boxes, area, {kGap, 0.0f});
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        const engine::Rect2 r = boxes[i].rect();
        engine::Button* b = entries_[i].button;
        b->setLayoutPreset(engine::LayoutPreset::TopLeft, false);
        b->setOffsets(r.position.x, r.position.y, r.end().x, r.end().y);
    }
}

void CrowdFan::close() {
    for (const Entry& e : entries_)
        e.button->queueFree();
    entries_.clear();
}

engine::Button* CrowdFan::button(const std::string& key) const {
    for (const Entry& e : entries_) {
        if (e.button->name() == key)
            return e.button;
    }
    return nullptr;
}

void CrowdFan::draw(engine::UiCanvas& canvas) {
    if (entries_.empty())
        return;
    canvas.roundedRect({finger_ - glm::vec2(kFingerRadius), glm::vec2(2.0f * kFingerRadius)},
                       glm::vec4(1.0f, 1.0f, 1.0f, 0.35f), kFingerRadius);
    for (const Entry& e : entries_) {
        const engine::Rect2 r{e.button->position(), e.button->size()};
        drawLeaderLine(canvas, e.centre, glm::clamp(e.centre, r.position, r.end()), 1.0f);
    }
}

}  // namespace game::map
