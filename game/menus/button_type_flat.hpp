#pragma once

#include <string>

#include "engine/ui/control.hpp"

namespace engine {
class AnimationPlayer;
class Button;
class Label;
class MaterialLibrary;
class Panel;
class TextureRect;
class Tween;
class UiRoot;
}  // namespace engine

namespace game::menus {

class FontShelf;

// A mode card of the mode menu: continent picture, title and average result, and below them
// the easy and hard buttons with their results. Closed, the card itself (`butMain`) takes the
// press; open, only the difficulty buttons do. A mode whose screen the game does not have yet
// is shown "coming soon" and takes no press.
class ButtonTypeFlat : public engine::Control {
public:
    static constexpr const char* kName = "buttonTypeFlat";

    ButtonTypeFlat(engine::MaterialLibrary& materials, const engine::UiRoot& ui, FontShelf& fonts);

    std::string levelName;
    std::string levelNameStr;

    engine::Button& butMain() const { return *butMain_; }
    engine::Button& butEasy() const { return *butEasy_; }
    engine::Button& butHard() const { return *butHard_; }
    engine::Label& title() const { return *title_; }
    engine::Label& easyLabel() const { return *easyLabel_; }
    engine::Label& hardLabel() const { return *hardLabel_; }
    engine::Label& percentLabel() const { return *percentLabel_; }
    engine::TextureRect& flag() const { return *flag_; }
    engine::Panel& textureBox() const { return *textureBox_; }
    engine::Control& viewLoad() const { return *viewLoad_; }
    engine::Control& playLoad() const { return *playLoad_; }
    engine::Panel& pressView() const { return *pressView_; }
    engine::Panel& pressPlay() const { return *pressPlay_; }
    engine::Label& comingSoon() const { return *comingSoon_; }
    engine::AnimationPlayer& animation() const { return *player_; }

    void setOpen(bool open);
    bool isOpen() const { return open_; }
    // The mode cannot be played yet: every button off, the "coming soon" note shown.
    void setComingSoon(bool soon);
    bool isComingSoon() const;

    void pickButton(const std::string& but);
    void dicableBut();
    void loading(const engine::Button& but);

    const char* typeName() const override { return "ButtonTypeFlat"; }

private:
    engine::Button* addDifficulty(engine::Control& row, const std::string& name,
                                  const std::string& overlay, const std::string& label,
                                  const std::string& mark, engine::Panel*& press,
                                  engine::Label*& text, engine::Control*& load);
    void buildAnimations();

    engine::MaterialLibrary& materials_;
    const engine::UiRoot& ui_;
    FontShelf& fonts_;
    engine::Panel* textureBox_ = nullptr;
    engine::TextureRect* flag_ = nullptr;
    engine::Label* title_ = nullptr;
    engine::Label* percentLabel_ = nullptr;
    engine::Button* butMain_ = nullptr;
    engine::Control* row_ = nullptr;
    engine::Button* butEasy_ = nullptr;
    engine::Button* butHard_ = nullptr;
    engine::Label* easyLabel_ = nullptr;
    engine::Label* hardLabel_ = nullptr;
    engine::Control* viewLoad_ = nullptr;
    engine::Control* playLoad_ = nullptr;
    engine::Panel* pressView_ = nullptr;
    engine::Panel* pressPlay_ = nullptr;
    engine::Label* comingSoon_ = nullptr;
    engine::AnimationPlayer* player_ = nullptr;
    engine::Tween* tween_ = nullptr;
    bool open_ = false;
};

}  // namespace game::menus
