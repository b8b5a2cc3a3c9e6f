/*
 * Gives UI tests a ready root node, UI and font, with helpers that add nodes and feed pointer
 * events. The press, move and release helpers go through send, which builds one event and returns
 * what ui.pointer answers.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "engine/core/node.hpp"
#include "engine/input/pointer_event.hpp"
#include "engine/ui/ui.hpp"

namespace engine {
// Declared in the engine namespace so that GoogleTest finds it by argument lookup and prints
// readable rectangles when a comparison fails.
inline void PrintTo(const Rect2& r, std::ostream* os) {
    *os << "(" << r.position.x << ", " << r.position.y << " " << r.size.x << "x" << r.size.y << ")";
}
}  // namespace engine

namespace engine::testing {

// A UI over a plain root node, in a window of one layout unit per pixel unless a test
// changes it, with the test fonts as default.
class UiFixture : public ::testing::Test {
  protected:
    // The shorter side of 540 makes the scale 1, so window positions equal layout units until a
    // test resizes the window.
    UiFixture() {
        ui.setRoot(&root);
        ui.setWindowSize({960.0f, 540.0f});
        const std::string dir = std::string(ATLASTAP_TEST_FIXTURES) + "/fonts/";
        latin = FontFace::fromFile(dir + "NotoSans-Subset.ttf");
        cjk = FontFace::fromFile(dir + "NotoSansCJK-Subset.otf");
        font = std::make_shared<Font>(std::vector<std::shared_ptr<FontFace>>{latin, cjk}, 20.0f);
        ui.setDefaultFont(font);
    }

    template <class T, class... Args>
    T* add(Node& parent, Args&&... args) {
        return parent.emplaceChild<T>(std::forward<Args>(args)...);
    }

    bool press(glm::vec2 window, int finger = 0) {
        return send(PointerEvent::Kind::Down, window, finger);
    }
    bool move(glm::vec2 window, int finger = 0) {
        return send(PointerEvent::Kind::Move, window, finger);
    }
    bool release(glm::vec2 window, int finger = 0) {
        return send(PointerEvent::Kind::Up, window, finger);
    }
    // Positions are in window pixels. The wheel stays at 0 unless a test calls send directly.
    bool send(PointerEvent::Kind kind, glm::vec2 window, int finger, float wheel = 0.0f) {
        PointerEvent e;
        e.kind = kind;
        e.position = window;
        e.finger = finger;
        e.wheelSteps = wheel;
        return ui.pointer(e);
    }

    // Declared before ui, which keeps a pointer to it: members are destroyed in reverse order, so
    // the root outlives the UI.
    Node root{"root"};
    UiRoot ui;
    std::shared_ptr<FontFace> latin;
    std::shared_ptr<FontFace> cjk;
    std::shared_ptr<Font> font;
};

}  // namespace engine::testing
