#include "game/menus/key_back.hpp"

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "engine/ui/button.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/menus/screen_interfaces.hpp"

namespace game::menus {
namespace {

// The buttons that close a banner or a picture over the map (explore's name banner, its detail
// banner, the big flag) and the style menu's own close button.
constexpr std::array<std::string_view, 3> kCloseButtons{"ButtonClose", "ButtonFlagBanner",
                                                        "ButtonBunner"};

// What Escape closes, as the walk finds it: a panel, or a close button a press could reach.
struct Closer {
    ClosablePanel* panel = nullptr;
    engine::Button* button = nullptr;
};

// In drawing order, so that the last found is the topmost.
void findClosers(engine::Node& node, const std::vector<engine::Control*>& reachable,
                 std::vector<Closer>& out) {
    for (const auto& child : node.children()) {
        if (!child->visible())
            continue;
        if (auto* panel = dynamic_cast<ClosablePanel*>(child.get()); panel && panel->panelOpen())
            out.push_back({panel, nullptr});
        if (auto* b = dynamic_cast<engine::Button*>(child.get());
            b && std::find(kCloseButtons.begin(), kCloseButtons.end(), b->name()) !=
                     kCloseButtons.end() &&
            std::find(reachable.begin(), reachable.end(), b) != reachable.end()) {
            out.push_back({nullptr, b});
        }
        findClosers(*child, reachable, out);
    }
}

}  // namespace

bool keyBack(engine::Node& screen, engine::UiRoot& ui) {
    const std::vector<engine::Control*> reachable = ui.focusChain();
    std::vector<Closer> closers;
    findClosers(screen, reachable, closers);
    if (!closers.empty()) {
        const Closer& top = closers.back();
        if (top.panel)
            top.panel->closePanel();
        else
            top.button->activate();
        return true;
    }
    for (engine::Control* c : reachable) {
        if (auto* b = dynamic_cast<engine::Button*>(c); b && b->name() == "ButtonBack") {
            b->activate();
            return true;
        }
    }
    return false;
}

}  // namespace game::menus
