#pragma once

#include <memory>
#include <span>

#include "engine/ui/control.hpp"
#include "game/menus/languages.hpp"
#include "game/menus/menu_context.hpp"
#include "game/menus/screen_interfaces.hpp"

namespace engine {
class Audio;
class Button;
class CheckButton;
class GridContainer;
class HBoxContainer;
class Label;
class Panel;
class Slider;
class SoundPlayer;
class TextureRect;
class Tween;
struct UiPointerEvent;
}  // namespace engine

namespace game::menus {

class ConfirmDialog;
class LangagesSet;
class ResizeSafeAd;

// The settings screen: orientation, language (on the language panel), sound volume, the map's
// zoom buttons, colour-blind answer colours and the reset of the progress (asked first). Every
// change is stored at once. Back returns to the main menu, and so does the change of size that
// follows a change of orientation.
class MenuSettings : public engine::Control, public LangFlagHost {
public:
    static constexpr const char* kName = "menuSettings";
    static constexpr const char* kButSett = "butSett";
    static constexpr double kActAfter = 0.1;
    static constexpr const char* kSoundOn = "img/pic/menu/sett/soundOn.png";
    static constexpr const char* kSoundOff = "img/pic/menu/sett/soundOff.png";
    // Wider than this the cards stand in two columns.
    static constexpr float kTwoColumnsAbove = 800.0f;
    // The word that every result is gone stays this long.
    static constexpr double kResetDoneSeconds = 2.5;
    static constexpr float kResetDoneWidth = 360.0f;

    MenuSettings(MenuContext context, engine::Audio& audio);
    ~MenuSettings() override;

    // The languages of the language panel.
    const std::span<const Language> lang{kLanguages};

    void setOrientLabel();
    void setSound();
    void setZoomButt();
    void setColourSafe();
    void setLangFlag() override;
    void fitText();
    void setSoundPic(double value);

    void _on_ButtonSimpe_pressed(engine::Button* b);
    void _on_ButtonOrientation_pressed();
    void _on_ButtonLang_pressed();
    void _on_ButtonReset_pressed();
    // The results a reset erases: every level's best of every continent.
    static int storedResults(Global& global);
    void _on_ButtonBack_pressed();
    void _on_SoundSlider_value_changed(double value);
    void _on_SoundSlider_input(const engine::UiPointerEvent& event);
    void _on_CheckButtonZoomButt_toggled(bool buttonPressed);
    void _on_ColourSafe_toggled(bool buttonPressed);
    void _on_menuSettings_resized();

    engine::Label& labelOrientation() const { return *labelOrientation_; }
    engine::Label& labelLang() const { return *labelLang_; }
    engine::Label& labelReset() const { return *labelReset_; }
    engine::Slider& soundVal() const { return *soundVal_; }
    engine::Control& textureSoundProgress() const { return *progress_; }
    double progressValue() const { return progressValue_; }
    engine::TextureRect& soundIcon() const { return *soundIcon_; }
    engine::TextureRect& flagIcon() const { return *flagIcon_; }
    engine::CheckButton& zoomBut() const { return *zoomBut_; }
    engine::CheckButton& colourSafeBut() const { return *colourSafeBut_; }
    engine::Control& resizeCont() const { return *resizeCont_; }
    engine::Control& back2() const { return *back2_; }
    bool orientationMark() const { return orientMark_; }
    // The open language panel, if any.
    LangagesSet* langagesSet() const { return panel_.get(); }

    const char* typeName() const override { return "MenuSettings"; }

protected:
    void onReady() override;

private:
    void buildLayout();
    engine::Button& addButtonCard(engine::Control& parent, const char* name, const char* icon);
    engine::Panel& addCard(engine::Control& parent, const char* name, const char* icon);
    engine::CheckButton& addSwitchCard(engine::Control& parent, const char* name, const char* icon,
                                       const char* key, const char* switchName);
    engine::HBoxContainer& addRow(engine::Control& card, const char* icon);
    engine::Label& addCaption(engine::Control& parent, const char* key);
    void pressButShader(engine::Button& but);
    void setProgress(double value);
    void applyVolume(double value);
    void eraseResults();

    MenuContext ctx_;
    engine::Audio& audio_;
    engine::Control* resizeCont_ = nullptr;
    engine::GridContainer* cards_ = nullptr;
    engine::Label* labelOrientation_ = nullptr;
    engine::Label* labelLang_ = nullptr;
    engine::Label* labelReset_ = nullptr;
    engine::Slider* soundVal_ = nullptr;
    engine::Control* progress_ = nullptr;
    engine::Control* progressFill_ = nullptr;
    double progressValue_ = 0.0;
    engine::TextureRect* soundIcon_ = nullptr;
    engine::TextureRect* flagIcon_ = nullptr;
    engine::CheckButton* zoomBut_ = nullptr;
    engine::CheckButton* colourSafeBut_ = nullptr;
    engine::Control* back2_ = nullptr;
    ResizeSafeAd* resizeSafeAd_ = nullptr;
    engine::Tween* tween_ = nullptr;
    std::unique_ptr<engine::SoundPlayer> sound_;
    engine::NodeRef<LangagesSet> panel_;
    engine::NodeRef<ConfirmDialog> dialog_;
    engine::Panel* resetDone_ = nullptr;
    bool soundMark_ = false;
    bool orientMark_ = false;
};

}  // namespace game::menus
