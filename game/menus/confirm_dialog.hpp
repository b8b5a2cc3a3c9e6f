#pragma once

#include <string>

#include "engine/core/signal.hpp"
#include "engine/ui/control.hpp"
#include "game/menus/menu_context.hpp"
#include "game/menus/screen_interfaces.hpp"

namespace engine {
class Button;
class Label;
class Panel;
struct UiPointerEvent;
}  // namespace engine

namespace game::menus {

// A small question over the whole screen: a dimmed backdrop that takes every press, and a card
// with the question, a line under it and two buttons, one that goes ahead (ButtonConfirm) and
// one that keeps things as they are (ButtonCancel). The cancel button, a press outside the card
// and Escape close it without going ahead. The keyboard's focus starts on the cancel button, so
// that Enter pressed by habit changes nothing.
class ConfirmDialog : public engine::Control, public ClosablePanel {
public:
    static constexpr const char* kName = "confirmDialog";
    static constexpr float kMaxWidth = 440.0f;

    // Catalogue keys (the line may be a text of its own, or empty).
    struct Texts {
        std::string question;
        std::string line;
        std::string confirm;
        std::string cancel;
    };

    ConfirmDialog(MenuContext context, Texts texts);

    // Emitted once, as the dialog goes.
    engine::Signal<> confirmed;
    engine::Signal<> cancelled;

    bool panelOpen() const override { return !closing_; }
    void closePanel() override { finish(false); }

    engine::Button& confirmButton() const { return *confirm_; }
    engine::Button& cancelButton() const { return *cancel_; }

    const char* typeName() const override { return "ConfirmDialog"; }

protected:
    void onReady() override;
    void uiProcess(double dt) override;

private:
    void buildLayout(const Texts& texts);
    void placeCard();
    void finish(bool confirm);

    MenuContext ctx_;
    engine::Panel* card_ = nullptr;
    engine::Label* question_ = nullptr;
    engine::Label* line_ = nullptr;
    engine::Button* confirm_ = nullptr;
    engine::Button* cancel_ = nullptr;
    bool closing_ = false;
};

}  // namespace game::menus
