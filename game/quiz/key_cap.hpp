#pragma once

#include "engine/ui/control.hpp"

namespace engine {
class Label;
}

namespace game::menus {
class FontShelf;
}

namespace game::quiz {

// The small key cap in the corner of an answer (a button of six countries, a floating flag)
// that shows the digit answering it. It shows only once the keyboard has been used, so a touch
// player never sees it.
class KeyCap : public engine::Control {
public:
    static constexpr const char* kName = "keyCap";
    static constexpr float kSize = 24.0f;

    explicit KeyCap(menus::FontShelf& fonts);

    void setNumber(int number);
    int number() const { return number_; }

    const char* typeName() const override { return "KeyCap"; }

protected:
    void uiProcess(double dt) override;

private:
    engine::Label* label_ = nullptr;
    int number_ = 0;
};

}  // namespace game::quiz
