/*
 * Lets the player push the list panel to the right with a finger and decides on release whether it
 * slides back or out. Moves shift the panel and set one of two direction flags, which the release
 * reads to choose the tween. The flags stay set until a callback on that tween clears them and
 * enables the button that opens the list.
 */
#include "game/explore/list_flag_control.hpp"

#include <cmath>

#include "engine/ui/button.hpp"
#include "engine/ui/ui_root.hpp"

namespace game::explore {

ListFlagControl::ListFlagControl(engine::UiRoot& ui) : Control(kName), ui_(ui) {
    setMouseFilter(engine::MouseFilter::Stop);
}

void ListFlagControl::setPath(engine::Tween* tween, engine::Button* openList) {
    // Held as node references and fetched at each use, where a null result is handled.
    tween_ = engine::NodeRef<engine::Tween>(tween);
    openList_ = engine::NodeRef<engine::Button>(openList);
}

void ListFlagControl::onReady() {
    ui_.pointerSeen.connect(this, [this](const engine::UiPointerEvent& e) { swipeInput(e); });
}

void ListFlagControl::swipeInput(const engine::UiPointerEvent& event) {
    using K = engine::UiPointerEvent::Kind;
    // Pointer events come from the whole interface, so those outside the panel are dropped here.
    if (!isVisibleInTree() || !hasPoint(toLocal(event.global)))
        return;
    switch (event.kind) {
        case K::Down:
            swipe_start = event.global;
            break;
        case K::Up:
            moveBack();
            break;
        case K::Move: {
            swipe_pos = event.global;
            if (!swipe_start)
                break;
            if (std::abs(swipe_pos.y - swipe_start->y) >= kVerticalLimit)
                break;
            dist = swipe_pos.x - swipe_start->x;
            // Distance is signed, so leftward moves stop here too and the panel never goes left of
            // listPos.
            if (dist < kSwipeSlop)
                break;
            const float x = listPos + dist;
            setPosition({x, position().y});
            // Whole units: the layout's float noise (300.00006) must not turn a drag of a
            // third into one short of it.
            mBack = x < listPos + std::round(size().x) / 3.0f;
            // One flag is set once a move passes the slop. With a width of 300, a drag of 99
            // slides back and one of 100 slides out.
            mForward = !mBack;
            break;
        }
        case K::Wheel:
        case K::Cancel:
            break;
    }
}

bool ListFlagControl::interceptsDrag(glm::vec2 start, glm::vec2 now) const {
    const glm::vec2 d = now - start;
    // The panel follows the finger; or the finger moves sideways, where the list does not
    // scroll. A drag the list took for a scroll is left to it unless the panel moves.
    const bool swipe = d.x >= kSwipeSlop && std::abs(d.y) < kVerticalLimit;
    // Unlike the swipe test, this accepts leftward movement as well, though the panel doesn't
    // follow it.
    const bool across = std::abs(d.x) >= kSwipeSlop && std::abs(d.y) < kSwipeSlop;
    return swipe || across;
}

void ListFlagControl::moveBack() {
    engine::Tween* tween = tween_.get();
    if (!tween)
        return;
    // Starts from where the finger left the panel, so the slide begins without a jump.
    auto slideTo = [this, tween](float to, double seconds) {
        tween->interpolate<float>(
            this, [this](const float& x) { setPosition({x, position().y}); }, position().x, to,
            seconds, engine::Trans::Cubic, engine::Ease::InOut);
    };
    if (mBack)
        slideTo(listPos, kBackSeconds);
    if (mForward) {
        slideTo(listPos + size().x, kOutSeconds);
        tween->interpolateCallback(this, kHideAt, [this] { hideList(); });
    }
    // A plain tap sets neither flag and starts no tween.
    if (!mBack && !mForward)
        return;
    // Queued for both directions, so the flags are cleared after sliding back as well as out.
    tween->interpolateCallback(this, kResetAt, [this] { setBoolVal(); });
    tween->start();
}

void ListFlagControl::hideList() {
    setVisible(false);
}

void ListFlagControl::setBoolVal() {
    mBack = false;
    mForward = false;
    if (engine::Button* b = openList_.get())
        b->setDisabled(false);
}

}  // namespace game::explore

