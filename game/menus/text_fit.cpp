#include "game/menus/text_fit.hpp"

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

}  // namespace

std::size_t fit(engine::Label& label, const Rule& rule, FontShelf& fonts, float room) {
    if (rule.baseSize) {
        label.setFont(fonts.copy("resize1", *rule.baseSize));
        // The base size stands for the label as first set, so a spacing from an earlier
        // two-line fit goes with it.
        label.setLineSpacing(0.0f);
    }
    const std::size_t lines = label.lineCount();
    const FontSetting* applied = nullptr;
    if (lines == 2) {
        applied = &rule.twoLines;
        apply(label, rule.twoLines, fonts);
        // A word wider than the line is set one step smaller before it is broken.
        if (label.textLayout().wordsBroken() > 0) {
            applied = &rule.threeLines;
            apply(label, rule.threeLines, fonts);
        }
    } else if (lines >= 3) {
        applied = &rule.threeLines;
        apply(label, rule.threeLines, fonts);
    }
    // A label that clips its text must not hide a line of it: a name still too long at the
    // smallest setting goes on shrinking, 2 units a step.
    auto hidden = [&] {
        return room > 0.0f
                   ? label.textLayout().linesFitting(room, label.lineSpacing()) < label.lineCount()
                   : label.visibleLineCount() < label.lineCount();
    };
    if (applied && !applied->asStored && label.clipText()) {
        FontSetting smaller = *applied;
        while (hidden() && smaller.size - 2.0f >= kSmallest) {
            smaller.size -= 2.0f;
            apply(label, smaller, fonts);
        }
    }
    return lines;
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
