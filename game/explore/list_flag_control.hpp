#pragma once

#include <optional>

#include <glm/vec2.hpp>

#include "engine/core/tween.hpp"
#include "engine/ui/control.hpp"
#include "engine/ui/scroll_container.hpp"
#include "engine/ui/ui_types.hpp"
#include "game/menus/screen_interfaces.hpp"

namespace engine {
class Button;
class UiRoot;
}

namespace game::explore {

// The flag list's sliding panel. The explore screen slides it in from the right edge; a finger
// that drags it to the right moves it along, and on release it either slides back to rest or,
// dragged a third of its width or more, out and hidden. A drag that strays 35 units or more
// from the press vertically is left to the list, which scrolls. A finger that moves is a swipe
// or a scroll, never a press: the row or button it started on lets go of it.
class ListFlagControl : public engine::Control, public menus::ClosablePanel {
public:
    static constexpr const char* kName = "horList";
    static constexpr float kVerticalLimit = 35.0f;
    // How far a finger moves sideways before the panel follows it (a tap's jitter stays a tap).
    static constexpr float kSwipeSlop = engine::ScrollContainer::kDragThreshold;
    static constexpr double kBackSeconds = 0.3;
    static constexpr double kOutSeconds = 0.12;
    static constexpr double kHideAt = 0.13;
    static constexpr double kResetAt = 0.35;

    explicit ListFlagControl(engine::UiRoot& ui);

    std::optional<glm::vec2> swipe_start;
    glm::vec2 swipe_pos{0.0f};
    float listPos = 0.0f;
    float dist = 0.0f;
    bool mBack = false;
    bool mForward = false;

    // The screen's main interpolation player and its open-list button, set by the screen.
    void setPath(engine::Tween* tween, engine::Button* openList);

    // A pointer report in layout units, before the controls see it.
    void swipeInput(const engine::UiPointerEvent& event);
    void moveBack();
    void hideList();
    void setBoolVal();
    // Escape hides the list at once, as a swipe out does, and gives the open button back.
    bool panelOpen() const override { return visible(); }
    void closePanel() override {
        hideList();
        setBoolVal();
    }

    const char* typeName() const override { return "ListFlagControl"; }

protected:
    void onReady() override;
    // A finger that moves the panel, or moves sideways as far as a scroll would take it, belongs
    // to the panel from then on: the press it began on a row (or the head's buttons) is
    // cancelled and selects nothing, although the panel, moving with the finger, keeps the row
    // under it to the release.
    bool interceptsDrag(glm::vec2 start, glm::vec2 now) const override;

private:
    engine::UiRoot& ui_;
    engine::NodeRef<engine::Tween> tween_;
    engine::NodeRef<engine::Button> openList_;
};

}  // namespace game::explore
