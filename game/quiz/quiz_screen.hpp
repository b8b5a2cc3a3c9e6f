#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/node.hpp"
#include "engine/input/key_listener.hpp"
#include "game/explore/flag_tap.hpp"
#include "game/map/answer_colours.hpp"
#include "game/map/colour_schemes.hpp"
#include "game/map/screen_interfaces.hpp"
#include "game/menus/screen_interfaces.hpp"
#include "game/quiz/quiz_context.hpp"
#include "game/quiz/quiz_mode.hpp"

namespace engine {
class Button;
class Control;
class SoundPlayer;
class Tween;
}  // namespace engine

namespace game::explore {
class FlagNode2d;
}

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
class ConfirmDialog;
class ResizeSafeAd;
}  // namespace game::menus

namespace game::quiz {

class ButtonSmall;
class CountryName;
class GuessTable;
class QuizKeys;
class TimePanel;
class TypeAhead;
class FirstLine;

// One level of a quiz: a card asks for a country of the chosen continent (by name, capital or
// flag, or by highlighting it on the map, as the mode says), the player answers by tapping it
// on the map, by pressing the button of its name or by tapping its flag, and after the last
// round the best accuracy is stored and the end screen opens. The screen's root bears the
// mode's screen name, which the end screen's try again reopens.
class QuizScreen : public engine::Node,
                   public map::AnswerChecker,
                   public map::CrowdedTapHost,
                   public map::ColourSchemeHost,
                   public explore::FlagTapListener,
                   public engine::KeyListener,
                   public menus::LeaveGuard {
public:
    static constexpr const char* kEndScreen = "endLevel";
    static constexpr const char* kFlagShowTag = "flagShow";
    static constexpr const char* kHintFlagTag = "hintflag";
    static constexpr double kEndWait = 1.0;
    static constexpr double kHintWait = 0.3;
    // Countries this size or smaller get a pointer after a tap; hints reach further.
    static constexpr float kAnswerPointerMaxPer = 1.0f;
    static constexpr float kHintPointerMaxPer = 10.0f;
    // The six-countries quiz names its country among six; the four-flags quiz among four.
    static constexpr std::size_t kButtonChoices = 6;
    static constexpr std::size_t kFlagChoices = 4;
    // The check or cross on a tapped flag, at the corner of its 32-unit-high picture.
    static constexpr float kFlagMarkSize = 28.0f;
    // After a right flag: the others go at once, it fades out over 0.3 s and is gone at 0.4 s,
    // and the next four come at 0.5 s.
    static constexpr double kFlagFadeOut = 0.3;
    static constexpr double kFlagRemoveAt = 0.4;
    static constexpr double kNextFlagsAt = 0.5;
    // After a right answer in six countries the next card's buttons take no press for as long
    // as four flags waits for its next flags: a quick second tap on the right button would land
    // on the next card's button in the same place, an answer the player never chose.
    static constexpr double kButtonsPauseAfterRight = kNextFlagsAt;
    // The green of a right flag: hue and saturation fixed, the value drawn in a range.
    static constexpr float kGreenHue = 0.3f;
    static constexpr float kGreenSaturation = 0.56f;
    static constexpr float kGreenValueLow = 0.75f;
    static constexpr float kGreenValueHigh = 0.95f;

    QuizScreen(QuizContext context, const QuizMode& mode);
    ~QuizScreen() override;

    // The map calls this with the key of the tapped country; only the map-tap modes answer.
    void checkAnswer(const std::string& countryKey) override;
    // Crowded countries under a tap are offered by their flags, or by their names where the
    // card shows a flag; the modes that answer elsewhere offer nothing.
    Offer crowdOffer() const override;
    // A press of an answer button of the six-countries quiz.
    void checkAnswerButtons(ButtonSmall& button, const std::string& countryKey);
    // A tap on a floating flag of the four-flags quiz.
    void checkAnswerButton(const std::string& countryKey, explore::FlagNode2d* flag);
    void flagGesture(const engine::GestureEvent& gesture, float tapPixels) override;

    // From the keyboard (see QuizKeys).
    bool keyInput(const engine::KeyEvent& key) override;
    bool textInput(const engine::TextInputEvent& text) override;
    // The back button (or Escape) during play asks before the level is left.
    bool askBeforeLeaving() override;
    // The question of leaving, while it is open.
    menus::ConfirmDialog* leaveDialog() const { return leaveDialog_.get(); }

    // A typed answer: what a tap on the country does.
    void checkTypedAnswer(const std::string& countryKey);
    // Runs `press`, an answer given from the keyboard, as a press at `at` (layout units): the
    // ripple and the hint banner that a tap puts under the finger come there instead.
    void pressFromKeys(glm::vec2 at, const std::function<void()>& press);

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
    // The part of the screen where the map is seen, between the cards: insets in layout units.
    engine::Margins mapInsets() const;
    engine::Control& bannerLayer() const { return *flags_; }
    engine::Control* flagPosition() const { return posFlag_; }
    // The answer panel of the six-countries quiz, else null.
    GuessTable* guessTable() const { return guessTable_; }
    // The typed answer of the map-tap quizzes, else null.
    TypeAhead* typeAhead() const { return typeAhead_; }
    // The floating flags' layer of the four-flags quiz, else null.
    engine::Control* flagLayer() const { return flags3d_; }
    engine::Tween& tween() const { return *tween_; }
    menus::ButtonBack& buttonBack() const { return *buttonBack_; }
    map::CamTilt& camTilt() const { return *camTilt_; }
    map::ZoomBut& zoomBut() const { return *zoomBut_; }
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
    // The choices of the present card (six-countries and four-flags quizzes).
    const std::vector<std::string>& countryGuess() const { return countryGuess_; }
    // The last country answered right in the four-flags quiz.
    const std::string& currentAnswer() const { return currentAnswer_; }
    // The level asks the countries of a review of mistakes.
    bool isReview() const { return review_; }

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
    void shuffle(std::vector<std::string>& keys);
    // The country's land area in km², 0 when the data gives none.
    double landArea(const std::string& key) const;
    void createGuessTable();
    void colorCurrentCountry();
    void playBlink();
    void createFlags();
    void dissolveFlags(explore::FlagNode2d* right);
    void delFlag(const engine::NodeRef<explore::FlagNode2d>& flag);
    void nextCreateCard();
    void greenFlash(map::MapCountryInst& country);
    // The answer colours as the player chose them, for this country's present colour.
    map::AnswerColours answersOn(const map::MapCountryInst& country) const;
    // ... and for the light answer buttons and the flags.
    map::AnswerColours answersOnCards() const;
    // What an answered country is painted: its right colour, grey in the exclusion mode.
    glm::vec4 answerPaint(const map::MapCountryInst& country) const;
    void rightAnswer(map::MapCountryInst& country);
    void wrongAnswer(map::MapCountryInst& country);
    void setScoreText();
    void setCamera();
    void reframeMap();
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
    // Records the round just won in the review of mistakes.
    void noteRound();
    void countAnswerPerc(bool right);
    void culcTime();
    void saveScore();
    // A level without a single country ends at once, with nothing to store.
    void endEmptyLevel();
    void finishLevel();
    void removeTagged(std::string_view tag);
    const nlohmann::ordered_json* record(const std::string& key) const;
    // On the capital screen a card's capital may be the capital of another country of the level
    // too (Oranjestad of Aruba and of Sint Eustatius): a tap on either is right.
    bool sharesCapital(const std::string& a, const std::string& b) const;
    bool sharesCardCapital(const std::string& key) const;
    void takeCardOf(const std::string& key);
    bool hintsOn() const;
    // Where the answer being judged was given: the finger, or the answer a key chose.
    glm::vec2 answerPoint() const;

    QuizContext ctx_;
    QuizMode mode_;
    map::ContinentBase* map_ = nullptr;
    map::ColourSchemes schemes_;
    engine::Control* ui_ = nullptr;
    engine::Control* scene_ = nullptr;
    engine::Control* cap_ = nullptr;
    engine::Control* flags_ = nullptr;
    engine::Control* posFlag_ = nullptr;
    engine::Control* flags3d_ = nullptr;
    GuessTable* guessTable_ = nullptr;
    TypeAhead* typeAhead_ = nullptr;
    FirstLine* firstLine_ = nullptr;
    // Where an answer given from the keyboard lies (layout units), while it is judged.
    std::optional<glm::vec2> keyAnswerAt_;
    engine::Tween* tween_ = nullptr;
    std::unique_ptr<explore::FlagTap> flagTap_;
    TimePanel* timePanel_ = nullptr;
    CountryName* countryNameLabel_ = nullptr;
    menus::ResizeSafeAd* resizeSafeAd_ = nullptr;
    menus::ButtonBack* buttonBack_ = nullptr;
    map::ButtonMenuDrop* buttonMenuDrop_ = nullptr;
    map::ZoomBut* zoomBut_ = nullptr;
    map::CamTilt* camTilt_ = nullptr;
    std::unique_ptr<engine::SoundPlayer> soundRight_;
    std::unique_ptr<engine::SoundPlayer> soundWrong_;
    std::unique_ptr<QuizKeys> keys_;
    engine::NodeRef<menus::ConfirmDialog> leaveDialog_;

    std::shared_ptr<const nlohmann::ordered_json> data_;
    std::string continent_;
    int levelSize_ = 0;
    std::vector<std::string> baseList_;
    std::vector<std::string> cardQueue_;
    // Every country of the continent, reshuffled for each card of the six-countries quiz.
    std::vector<std::string> choiceList_;
    std::vector<std::string> countryGuess_;
    std::string currentAnswer_;
    std::string countryMain_;
    int levCountryCount_ = 0;
    int currentRound_ = 1;
    int wrongClickNum_ = 0;
    // Every wrong answer of the level, for the end screen.
    int mistakes_ = 0;
    int countClickAll_ = 0;
    int countClickYes_ = 0;
    double scorePerc_ = 0.0;
    std::uint64_t startTime_ = 0;
    std::int64_t elapsed_time_ = 0;
    bool endGame_ = false;
    // What the asked country blinks with, if it blinks.
    enum class Blink { None, Asked, Hint };
    Blink blink_ = Blink::None;
    bool review_ = false;
    // Frame time before which the answer buttons of six countries take no press.
    double buttonsOpenAt_ = 0.0;
    // The countries chosen wrongly in the present round, and in the whole level so far with the
    // countries asked in those rounds, each once.
    std::vector<std::string> roundWrong_;
    std::vector<std::string> levelMissed_;
};

}  // namespace game::quiz
