#pragma once

#include <string>

#include "engine/ui/control.hpp"

namespace engine {
class Button;
class Label;
class MaterialLibrary;
class Panel;
class Tween;
class UiRoot;
}  // namespace engine

namespace game::menus {

class FontShelf;

// The plain menu button: a card (`butPress`, which carries the ripple), its text (`title`) and
// the button over them that takes the press (`butMain`). Its only behaviour is its ripple; the
// screen connects the press of `butMain` itself and calls pickButton() from its handler.
class ButtonSimple : public engine::Control {
public:
    static constexpr const char* kName = "buttonSimple";
    static constexpr const char* kFill = "ebebeb";

    ButtonSimple(engine::MaterialLibrary& materials, const engine::UiRoot& ui, FontShelf& fonts);

    engine::Button& butMain() const { return *butMain_; }
    engine::Panel& butPress() const { return *butPress_; }
    engine::Label& title() const { return *title_; }

    // The ripple on a private copy of the material made for this press; `butMain` takes no
    // press until enableBut() at 0.45 s.
    void pickButton();
    void enableBut();

    const char* typeName() const override { return "ButtonSimple"; }

private:
    engine::MaterialLibrary& materials_;
    const engine::UiRoot& ui_;
    engine::Button* butMain_ = nullptr;
    engine::Panel* butPress_ = nullptr;
    engine::Label* title_ = nullptr;
    engine::Tween* tween_ = nullptr;
};

}  // namespace game::menus
