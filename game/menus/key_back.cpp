#include "game/menus/key_back.hpp"

#include <string_view>

#include "engine/ui/button.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/menus/langages_set.hpp"

namespace game::menus {
namespace {

engine::Button* reachableButton(engine::UiRoot& ui, std::string_view name) {
    for (engine::Control* c : ui.focusChain()) {
        if (auto* b = dynamic_cast<engine::Button*>(c); b && b->name() == name)
            return b;
    }
    return nullptr;
}

LangagesSet* openLanguagePanel(engine::Node& node) {
    for (const auto& child : node.children()) {
        if (!child->visible())
            continue;
        if (auto* panel = dynamic_cast<LangagesSet*>(child.get()))
            return panel;
        if (LangagesSet* found = openLanguagePanel(*child))
            return found;
    }
    return nullptr;
}

}  // namespace

bool keyBack(engine::Node& screen, engine::UiRoot& ui) {
    // The language panel closes on a press outside it; it has no button of its own for this.
    if (LangagesSet* panel = openLanguagePanel(screen)) {
        panel->close();
        return true;
    }
    // The name the back buttons of every screen and the style menu's close button bear.
    for (const std::string_view name : {"ButtonClose", "ButtonBack"}) {
        if (engine::Button* b = reachableButton(ui, name)) {
            b->activate();
            return true;
        }
    }
    return false;
}

}  // namespace game::menus
