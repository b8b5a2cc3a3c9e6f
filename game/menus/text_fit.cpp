#include "game/menus/text_fit.hpp"

#include <algorithm>

#include "engine/core/scene_tree.hpp"
#include "engine/ui/label.hpp"
#include "game/menus/font_shelf.hpp"

namespace game::menus::textfit {
namespace {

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

void applyFor(std::size_t lines, engine::Label& label, const Rule& rule, FontShelf& fonts) {
    if (lines == 2) {
        apply(label, rule.twoLines, fonts);
    } else if (lines >= 3) {
        apply(label, rule.threeLines, fonts);
    }
}

}  // namespace

std::size_t fit(engine::Label& label, const Rule& rule, FontShelf& fonts) {
    applyBase(label, rule, fonts);
    const std::size_t lines = label.lineCount();
    applyFor(lines, label, rule, fonts);
    return lines;
}

std::size_t fitAll(std::span<engine::Label* const> labels, const Rule& rule, FontShelf& fonts) {
    std::size_t most = 0;
    for (engine::Label* l : labels) {
        applyBase(*l, rule, fonts);
        most = std::max(most, l->lineCount());
    }
    for (engine::Label* l : labels)
        applyFor(most, *l, rule, fonts);
    return most;
}

void fitLater(engine::Label& label, const Rule& rule, FontShelf& fonts) {
    engine::SceneTree* tree = label.tree();
    if (!tree) {
        fit(label, rule, fonts);
        return;
    }
    // After the frame's layout, so the count sees the new text at the label's width.
    tree->callAfterNextDraw(&label, [l = engine::NodeRef<engine::Label>(&label), rule, &fonts] {
        if (engine::Label* live = l.get())
            fit(*live, rule, fonts);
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
