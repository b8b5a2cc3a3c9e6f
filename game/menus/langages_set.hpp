#pragma once

#include <span>
#include <string_view>

#include "engine/ui/control.hpp"
#include "game/menus/languages.hpp"
#include "game/menus/menu_context.hpp"
#include "game/menus/screen_interfaces.hpp"

namespace engine {
class Control;
class Label;
class ScrollContainer;
class VBoxContainer;
struct UiPointerEvent;
}  // namespace engine

namespace game::menus {

class ButtonList;

// The language panel, opened over the settings screen: a row per language with its flag and its
// name. A choice applies the language at once to every text on screen, stores it as "lang" and
// closes the panel 0.2 s later; a press outside the inner box closes it without a choice. The
// screen's backdrop `back2` is hidden again as the panel goes.
class LangagesSet : public engine::Control, public ClosablePanel {
public:
    static constexpr const char* kName = "langagesSet";
    static constexpr double kCloseAfter = 0.2;
    static constexpr float kMaxWidth = 460.0f;

    LangagesSet(MenuContext context, std::span<const Language> lang, engine::Control* backdrop);

    void createButtons();
    void selectCountry(ButtonList& but, std::string_view lang);
    void updateTextSize();
    void close();
    bool panelOpen() const override { return !closing_; }
    void closePanel() override {
        closing_ = true;
        close();
    }

    engine::Control& innerBox() const { return *innerBox_; }
    engine::VBoxContainer& butCont() const { return *butCont_; }
    engine::ScrollContainer& scrollCont() const { return *scrollCont_; }

    const char* typeName() const override { return "LangagesSet"; }

protected:
    void onReady() override;

private:
    void buildLayout();
    void placeInnerBox();
    void pointerPressed(const engine::UiPointerEvent& event);

    MenuContext ctx_;
    std::span<const Language> lang_;
    engine::NodeRef<engine::Control> backdrop_;
    engine::Control* innerBox_ = nullptr;
    engine::Label* title_ = nullptr;
    engine::ScrollContainer* scrollCont_ = nullptr;
    engine::VBoxContainer* butCont_ = nullptr;
    bool closing_ = false;
};

}  // namespace game::menus
