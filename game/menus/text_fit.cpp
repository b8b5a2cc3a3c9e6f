#include "game/menus/text_fit.hpp"

#include <algorithm>
#include <optional>
#include <vector>

#include "engine/core/scene_tree.hpp"
#include "engine/ui/label.hpp"
#include "game/menus/font_shelf.hpp"

namespace game::menus::textfit {
namespace {

// The least size a fitting shrinks a clipped label to.
constexpr float kSmallest = 10.0f;

void apply(engine::Label& label, const FontSetting& setting, FontShelf& fonts) {
    if (setting.asStored) {
        label.setFont(fonts.shared(setting.font));
        return;
    }
    auto font = fonts.copy(setting.font, setting.size);
    if (setting.bottom)
        font->setExtraBottomSpacing(*setting.bottom);
    label.setFont(std::move(font));
    if (setting.spacing)
        label.setLineSpacing(*setting.spacing);
}

void applyBase(engine::Label& label, const Rule& rule, FontShelf& fonts) {
    if (rule.baseSize) {
        label.setFont(fonts.copy("resize1", *rule.baseSize));
        // The base size stands for the label as first set, so a spacing from an earlier
        // two-line fit goes with it.
        label.setLineSpacing(0.0f);
    }
}

// What a fitting gave one label: its lines at the base size, and the setting it ended on (none:
// the base stays). `step` orders the outcomes from the largest type to the smallest: the base,
// the two-line setting, the three-line one, then each further shrink.
struct Outcome {
    std::size_t lines = 0;
    std::optional<FontSetting> setting;
    int step = 0;
};

// Whether `a` sets its label smaller than `b`: by size where both give one, else by step.
bool smaller(const Outcome& a, const Outcome& b) {
    if (a.setting && b.setting && !a.setting->asStored && !b.setting->asStored)
        return a.setting->size < b.setting->size;
    return a.step > b.step;
}

Outcome fitOne(engine::Label& label, const Rule& rule, FontShelf& fonts, float room) {
    applyBase(label, rule, fonts);
    Outcome out{label.lineCount(), std::nullopt, 0};
    auto take = [&](const FontSetting& s, int step) {
        apply(label, s, fonts);
        out.setting = s;
        out.step = step;
    };
    if (out.lines == 2) {
        take(rule.twoLines, 1);
        // A word wider than the line is set one step smaller before it is broken.
        if (label.textLayout().wordsBroken() > 0)
            take(rule.threeLines, 2);
    } else if (out.lines >= 3) {
        take(rule.threeLines, 2);
    }
    // A label that clips its text must not hide a line of it: a name still too long at the
    // smallest setting goes on shrinking, 2 units a step.
    auto hidden = [&] {
        return room > 0.0f
                   ? label.textLayout().linesFitting(room, label.lineSpacing()) < label.lineCount()
                   : label.visibleLineCount() < label.lineCount();
    };
    if (out.setting && !out.setting->asStored && label.clipText()) {
        FontSetting smaller = *out.setting;
        while (hidden() && smaller.size - 2.0f >= kSmallest) {
            smaller.size -= 2.0f;
            take(smaller, out.step + 1);
        }
    }
    return out;
}

}  // namespace

std::size_t fit(engine::Label& label, const Rule& rule, FontShelf& fonts, float room) {
    return fitOne(label, rule, fonts, room).lines;
}

std::size_t fitAll(std::span<engine::Label* const> labels, const Rule& rule, FontShelf& fonts) {
    std::size_t most = 0;
    Outcome smallest;
    for (engine::Label* l : labels) {
        const Outcome o = fitOne(*l, rule, fonts, 0.0f);
        most = std::max(most, o.lines);
        if (smaller(o, smallest))
            smallest = o;
    }
    for (engine::Label* l : labels) {
        applyBase(*l, rule, fonts);
        if (smallest.setting)
            apply(*l, *smallest.setting, fonts);
    }
    return most;
}

void fitLater(engine::Label& label, const Rule& rule, FontShelf& fonts) {
    engine::SceneTree* tree = label.tree();
    if (!tree) {
        fit(label, rule, fonts, 0.0f);
        return;
    }
    // After the frame's layout, so the count sees the new text at the label's width.
    tree->callAfterNextDraw(&label, [l = engine::NodeRef<engine::Label>(&label), rule, &fonts] {
        if (engine::Label* live = l.get())
            fit(*live, rule, fonts, 0.0f);
    });
}

float shrinkToFit(engine::Label& label, FontShelf& fonts) {
    auto font = fonts.copy("resizeFit", 20.0f);
    float size = 20.0f;
    label.setFont(font);
    while (label.lineCount() > label.visibleLineCount()) {
        const float next = size - 2.0f;
        if (next <= 12.0f)
            break;
        size = next;
        // A new copy each time: the label notices a font it holds changing only through the
        // copy's revision, which a fresh copy makes plain.
        font = fonts.copy("resizeFit", size);
        label.setFont(font);
    }
    return size;
}

}  // namespace game::menus::textfit
