#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.hpp"
#include "game/map/colour_schemes.hpp"
#include "game/map/screen_interfaces.hpp"
#include "game/quiz/quiz_context.hpp"
#include "game/quiz/quiz_mode.hpp"

namespace engine {
class Button;
class Control;
class SoundPlayer;
}  // namespace engine

namespace game::map {
class ButtonMenuDrop;
class CamTilt;
class CirclPointer;
class ContinentBase;
class MapCountryInst;
class ZoomBut;
}  // namespace game::map

namespace game::menus {
class ButtonBack;
class ResizeSafeAd;
}  // namespace game::menus

namespace game::quiz {

class CountryName;
class TimePanel;

// One level of a map-tap quiz: a card asks for a country of the chosen continent (by name,
// capital or flag, as the mode says), the player taps it on the map, and after the last round
// the best accuracy is stored and the end screen opens. The screen's root bears the mode's
// screen name, which the end screen's try again reopens.
class QuizScreen : public engine::Node, public map::AnswerChecker, public map::ColourSchemeHost {
public:
    static constexpr const char* kEndScreen = "endLevel";
    static constexpr const char* kFlagShowTag = "flagShow";
    static constexpr const char* kHintFlagTag = "hintflag";
    static constexpr double kEndWait = 1.0;
    static constexpr double kHintWait = 0.3;
    // Countries this size or smaller get a pointer after a tap; hints reach further.
    static constexpr float kAnswerPointerMaxPer = 1.0f;
    static constexpr float kHintPointerMaxPer = 10.0f;

    QuizScreen(QuizContext context, const QuizMode& mode);
    ~QuizScreen() override;

    // The map calls this with the key of the tapped country.
    void checkAnswer(const std::string& countryKey) override;

    void customColorMap() override { schemes_.customColorMap(); }
    void colorMap256() override { schemes_.colorMap256(); }
    void setColorContinentMapTextured(int n) override { schemes_.setColorContinentMapTextured(n); }

    const QuizMode& mode() const { return mode_; }
    map::ContinentBase& continentBase() const { return *map_; }
    map::ColourSchemes& schemes() { return schemes_; }
    engine::Control& resizeCont() const { return *scene_; }
    // Null on the flag screen, which shows a flag card instead.
    CountryName* countryNameLabel() const { return countryNameLabel_; }
    TimePanel& timePanel() const { return *timePanel_; }
    engine::Control& pointerLayer() const { return *cap_; }
    engine::Control& bannerLayer() const { return *flags_; }
    engine::Control* flagPosition() const { return posFlag_; }
    menus::ButtonBack& buttonBack() const { return *buttonBack_; }
    // The button that drops the map style menu open.
    map::ButtonMenuDrop& buttonMenuDrop() const { return *buttonMenuDrop_; }

    // Level state, for the screen's widgets and for tests.
    const std::string& continent() const { return continent_; }
    const std::string& countryMain() const { return countryMain_; }
    const std::vector<std::string>& cardQueue() const { return cardQueue_; }
    int levCountryCount() const { return levCountryCount_; }
    int currentRound() const { return currentRound_; }
    int wrongClickNum() const { return wrongClickNum_; }
    int countClickAll() const { return countClickAll_; }
    int countClickYes() const { return countClickYes_; }
    double scorePerc() const { return scorePerc_; }
    std::int64_t elapsedTime() const { return elapsed_time_; }
    bool endGame() const { return endGame_; }

    const char* typeName() const override { return "QuizScreen"; }

protected:
    void onReady() override;
    void process(double dt) override;

private:
    void buildLayout();
    void placePrompt();
    void setArrays();
    void createCard();
    void createNameLabel();
    void flagShow();
    void setScoreText();
    void setCamera();
    void resizeSafeAdControl();
    void showContinentBase();

    void colorClickedCountry(map::MapCountryInst& country, int answer);
    void showHintColor(const std::string& key);
    void circlePointer(const std::string& key, int answer);
    void circlePointerHint(const std::string& key);
    map::CirclPointer* newPointer();
    void showHintFlag(const std::string& key);
    void showHintFlagAswered(const std::string& key);
    void placeHintBanner(const std::string& key);
    void setScore();
    void countAnswerPerc(bool right);
    void culcTime();
    void saveScore();
    // A level without a single country ends at once, with nothing to store.
    void endEmptyLevel();
    void finishLevel();
    void removeTagged(std::string_view tag);
    const nlohmann::ordered_json* record(const std::string& key) const;
    bool hintsOn() const;

    QuizContext ctx_;
    QuizMode mode_;
    map::ContinentBase* map_ = nullptr;
    map::ColourSchemes schemes_;
    engine::Control* ui_ = nullptr;
    engine::Control* scene_ = nullptr;
    engine::Control* cap_ = nullptr;
    engine::Control* flags_ = nullptr;
    engine::Control* posFlag_ = nullptr;
    TimePanel* timePanel_ = nullptr;
    CountryName* countryNameLabel_ = nullptr;
    menus::ResizeSafeAd* resizeSafeAd_ = nullptr;
    menus::ButtonBack* buttonBack_ = nullptr;
    map::ButtonMenuDrop* buttonMenuDrop_ = nullptr;
    map::ZoomBut* zoomBut_ = nullptr;
    map::CamTilt* camTilt_ = nullptr;
    std::unique_ptr<engine::SoundPlayer> soundRight_;
    std::unique_ptr<engine::SoundPlayer> soundWrong_;

    std::shared_ptr<const nlohmann::ordered_json> data_;
    std::string continent_;
    int levelSize_ = 0;
    std::vector<std::string> baseList_;
    std::vector<std::string> cardQueue_;
    std::string countryMain_;
    int levCountryCount_ = 0;
    int currentRound_ = 1;
    int wrongClickNum_ = 0;
    int countClickAll_ = 0;
    int countClickYes_ = 0;
    double scorePerc_ = 0.0;
    std::uint64_t startTime_ = 0;
    std::int64_t elapsed_time_ = 0;
    bool endGame_ = false;
};

}  // namespace game::quiz
