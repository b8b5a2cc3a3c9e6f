#include "game/map/label_declutter.hpp"

#include <algorithm>

#include "engine/text/font.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/layout_scale.hpp"
#include "game/map/continent_base.hpp"
#include "game/map/text_label.hpp"

namespace game::map {
namespace {

bool overlaps(const engine::Rect2& a, const engine::Rect2& b) {
    return a.position.x < b.position.x + b.size.x && b.position.x < a.position.x + a.size.x &&
           a.position.y < b.position.y + b.size.y && b.position.y < a.position.y + a.size.y;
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
    std::vector<TextLabel*> labels;
    for (const auto& child : map->labelText().children()) {
        if (auto* l = dynamic_cast<TextLabel*>(child.get())) {
            if (font_)
                l->label().setFont(font_);
            labels.push_back(l);
        }
    }
    std::stable_sort(labels.begin(), labels.end(), [](const TextLabel* a, const TextLabel* b) {
        return a->scaleRect.x > b->scaleRect.x;
    });
    order_.reserve(labels.size());
    for (TextLabel* l : labels)
        order_.emplace_back(l);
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
    engine::LayoutScale layout;
    layout.setWindowSize(glm::vec2(map->viewProjection().viewport()));
    const glm::vec2 window = layout.layoutSize();
    const float step = static_cast<float>(dt / kFadeSeconds);
    taken_.clear();
    shown_ = 0;
    for (const auto& ref : order_) {
        TextLabel* l = ref.get();
        if (!l)
            continue;
        engine::Label& text = l->label();
        bool show = false;
        // A name faded out by its own rules, or behind the camera, takes no room.
        if (l->visible() && l->opacity() > 0.02f) {
            const glm::vec2 size = text.size() * l->scale();
            const engine::Rect2 r{l->position() - size * 0.5f - glm::vec2(kGap), size + 2.0f * kGap};
            const bool onWindow = r.position.x + r.size.x > 0.0f && r.position.y + r.size.y > 0.0f &&
                                  r.position.x < window.x && r.position.y < window.y;
            show = onWindow && std::none_of(taken_.begin(), taken_.end(),
                                            [&](const engine::Rect2& t) { return overlaps(r, t); });
            if (show)
                taken_.push_back(r);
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
