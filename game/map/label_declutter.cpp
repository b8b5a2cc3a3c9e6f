#include "game/map/label_declutter.hpp"

#include <algorithm>

#include "engine/text/font.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout_scale.hpp"
#include "game/map/continent_base.hpp"
#include "game/map/map_country_inst.hpp"
#include "game/map/text_label.hpp"

namespace game::map {
namespace {

bool overlaps(const engine::Rect2& a, const engine::Rect2& b) {
    return a.position.x < b.position.x + b.size.x && b.position.x < a.position.x + a.size.x &&
           a.position.y < b.position.y + b.size.y && b.position.y < a.position.y + a.size.y;
}

// The name centred on its point, then moved by half its height up or down, by half its width to
// either side (each leaves the point on the name's edge), then by a whole line up or down, just
// clear of the point, where a reader still finds it.
engine::Rect2 placeAt(glm::vec2 at, glm::vec2 size, glm::vec2 window, int place) {
    static constexpr glm::vec2 kShift[] = {{0.0f, 0.0f}, {0.0f, -0.5f}, {0.0f, 0.5f}, {-0.5f, 0.0f},
                                           {0.5f, 0.0f}, {0.0f, -1.0f}, {0.0f, 1.0f}};
    glm::vec2 corner = at - size * 0.5f + kShift[place] * size;
    // In by as much as the text would cross the window's edge, no further (a name wider than
    // the window stays where it is).
    for (int i = 0; i < 2; ++i) {
        if (size[i] <= window[i])
            corner[i] = std::clamp(corner[i], 0.0f, window[i] - size[i]);
    }
    return {corner, size};
}

}  // namespace

LabelDeclutter::LabelDeclutter(ContinentBase* map, std::shared_ptr<engine::Font> font)
    : Node("LabelDeclutter"), map_(map), font_(std::move(font)) {
    setProcessing(true);
}

void LabelDeclutter::onReady() {
    collect();
}

void LabelDeclutter::collect() {
    order_.clear();
    ContinentBase* map = map_.get();
    if (!map)
        return;
    sortedFor_ = map->playContinent();
    struct Entry {
        TextLabel* label;
        bool played;
    };
    std::vector<Entry> labels;
    for (const auto& child : map->labelText().children()) {
        if (auto* l = dynamic_cast<TextLabel*>(child.get())) {
            if (font_)
                l->label().setFont(font_);
            const MapCountryInst* c = map->country(l->text());
            labels.push_back({l, c && c->hasTag(sortedFor_)});
        }
    }
    // The continent explored is named before the lands around it.
    std::stable_sort(labels.begin(), labels.end(), [](const Entry& a, const Entry& b) {
        if (a.played != b.played)
            return a.played;
        return a.label->landArea > b.label->landArea;
    });
    order_.reserve(labels.size());
    for (const Entry& e : labels)
        order_.emplace_back(e.label);
    choice_.assign(order_.size(), 0);
}

void LabelDeclutter::keepClearOf(const std::vector<engine::Control*>& controls) {
    obstacles_.clear();
    for (engine::Control* c : controls)
        obstacles_.emplace_back(c);
}

void LabelDeclutter::process(double dt) {
    place(dt);
}

void LabelDeclutter::layoutNow() {
    place(kFadeSeconds);
}

void LabelDeclutter::place(double dt) {
    ContinentBase* map = map_.get();
    if (!map)
        return;
    if (map->playContinent() != sortedFor_)
        collect();
    engine::LayoutScale layout;
    layout.setWindowSize(glm::vec2(map->viewProjection().viewport()));
    const glm::vec2 window = layout.layoutSize();
    const float step = static_cast<float>(dt / kFadeSeconds);
    taken_.clear();
    shown_ = 0;
    engine::Control& layer = map->labelText();
    for (const auto& ref : obstacles_) {
        const engine::Control* c = ref.get();
        if (!c || !c->isVisibleInTree())
            continue;
        const engine::Rect2 g = c->globalRect();
        const glm::vec2 a = layer.toLocal(g.position);
        taken_.push_back({a, layer.toLocal(g.position + g.size) - a});
    }
    for (std::size_t i = 0; i < order_.size(); ++i) {
        TextLabel* l = order_[i].get();
        if (!l)
            continue;
        engine::Label& text = l->label();
        bool show = false;
        // A name faded out by its own rules, or behind the camera, takes no room.
        if (l->visible() && l->opacity() > 0.02f) {
            const glm::vec2 at = l->position();
            const bool onWindow =
                at.x >= 0.0f && at.y >= 0.0f && at.x < window.x && at.y < window.y;
            const glm::vec2 size = text.size() * l->scale() + 2.0f * kGap;
            auto fits = [&](const engine::Rect2& r) {
                return std::none_of(taken_.begin(), taken_.end(),
                                    [&](const engine::Rect2& t) { return overlaps(r, t); });
            };
            // The place it had last frame is tried first, so that a name does not hop about
            // while the camera moves.
            int& choice = choice_[i];
            for (int k = 0; onWindow && k < kPlaces && !show; ++k) {
                const int place = (choice + k) % kPlaces;
                const engine::Rect2 r = placeAt(at, size, window, place);
                if (fits(r)) {
                    show = true;
                    choice = place;
                    taken_.push_back(r);
                    const glm::vec2 centre = r.position + r.size * 0.5f;
                    if (centre != at)
                        l->setPosition(centre);
                }
            }
        }
        const float a = text.opacity();
        const float to = show ? 1.0f : 0.0f;
        if (a != to)
            text.setOpacity(a < to ? std::min(to, a + step) : std::max(to, a - step));
        if (show)
            ++shown_;
    }
}

}  // namespace game::map
