#include "game/quiz/quiz_screen.hpp"

#include <algorithm>
#include <utility>

#include "engine/audio/audio.hpp"
#include "engine/core/animation_player.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/core/timer.hpp"
#include "engine/core/tween.hpp"
#include "engine/io/translation_catalogue.hpp"
#include "engine/platform/platform.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/texture_rect.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/explore/flag_node_2d.hpp"
#include "game/map/button_menu_drop.hpp"
#include "game/map/cam_tilt.hpp"
#include "game/map/circl_pointer.hpp"
#include "game/map/continent_base.hpp"
#include "game/map/map_colour.hpp"
#include "game/map/map_country_inst.hpp"
#include "game/map/tags.hpp"
#include "game/map/zoom_but.hpp"
#include "game/menus/ads_global.hpp"
#include "game/menus/button_back.hpp"
#include "game/menus/confirm_dialog.hpp"
#include "game/menus/menu_style.hpp"
#include "game/menus/resize_safe_ad.hpp"
#include "game/quiz/answer_mark.hpp"
#include "game/quiz/button_small.hpp"
#include "game/quiz/country_name.hpp"
#include "game/quiz/first_line.hpp"
#include "game/quiz/flag_card.hpp"
#include "game/quiz/flag_detail_banner2.hpp"
#include "game/quiz/flag_spread.hpp"
#include "game/quiz/guess_table.hpp"
#include "game/quiz/quiz_keys.hpp"
#include "game/quiz/quiz_rules.hpp"
#include "game/quiz/time_panel.hpp"
#include "game/quiz/type_ahead.hpp"
#include "game/state/best_times.hpp"
#include "game/state/first_lines.hpp"
#include "game/state/global.hpp"
#include "game/state/review_book.hpp"
#include "game/state/sheet_class.hpp"

namespace game::quiz {
namespace {

constexpr float kMargin = 12.0f;
constexpr float kButton = menus::ButtonBack::kSize;
constexpr float kFlagCardHeight = 118.0f;
constexpr float kBannerScale = 0.6f;
// A prompt wider than this would hide the middle of a landscape map for no gain in legibility.
constexpr float kPromptMaxWidth = 460.0f;

float number(const nlohmann::ordered_json& record, const char* field, float fallback) {
    const auto it = record.find(field);
    if (it == record.end())
        return fallback;
    return static_cast<float>(engine::variantToReal(*it).value_or(fallback));
}

std::string text(const nlohmann::ordered_json& record, const char* field) {
    const auto it = record.find(field);
    return it != record.end() && it->is_string() ? it->get<std::string>() : std::string{};
}

}  // namespace

QuizScreen::QuizScreen(QuizContext context, const QuizMode& mode)
    : Node(std::string(mode.screen)),
      ctx_(context),
      mode_(mode),
      map_(emplaceChild<map::ContinentBase>(context.map)),
      schemes_(*map_, context.menu.platform.random(), map::ColourSchemes::Answers::Keep) {
    // Shown after the first drawn frame, once the camera and the colours are in place.
    map_->setVisible(false);
    schemes_.answerColour = [this](const map::MapCountryInst& c) { return answerPaint(c); };
    schemes_.restyled = [this] { playBlink(); };
    buildLayout();
    soundRight_ = std::make_unique<engine::SoundPlayer>(ctx_.audio);
    soundRight_->load("sound/right.wav");
    soundWrong_ = std::make_unique<engine::SoundPlayer>(ctx_.audio);
    soundWrong_->load("sound/wrong.wav");
    keys_ = std::make_unique<QuizKeys>(*this, ctx_.menu);
    setProcessing(true);
}

QuizScreen::~QuizScreen() = default;

// continentBase; UI/Scene, the safe-area container (resizeCont), with the pointer layer "cap",
// the floating flags' layer "flags3d" (four flags), the banner layer "flags", the flag card
// place "flagsGuess/PosFlag" (flag) or the name card (but for six countries), the answer panel
// "guessFlag" (six countries), the time panel, the back and style buttons, the zoom buttons and
// the tilt slider; resizeSafeAd; the interpolation player "Tween".
void QuizScreen::buildLayout() {
    using engine::LayoutPreset;
    using engine::MouseFilter;
    auto layer = [](engine::Control& parent, const char* name) {
        auto* c = parent.emplaceChild<engine::Control>(name);
        c->setLayoutPreset(LayoutPreset::FullRect);
        c->setMouseFilter(MouseFilter::Ignore);
        return c;
    };
    ui_ = emplaceChild<engine::Control>("UI");
    ui_->setLayoutPreset(LayoutPreset::FullRect);
    ui_->setMouseFilter(MouseFilter::Ignore);
    // The overlay container is the safe-area container too, so that pointers, banners and the
    // cards all share one frame: the safe area above the advertising banner.
    scene_ = layer(*ui_, "Scene");
    cap_ = layer(*scene_, "cap");
    if (mode_.answer == Answer::Flags) {
        flags3d_ = scene_->emplaceChild<FlagSpread>(*map_);
        flagTap_ = std::make_unique<explore::FlagTap>(ctx_.map.physics, *scene_);
    }

    zoomBut_ = scene_->emplaceChild<map::ZoomBut>(ctx_.map.global);
    zoomBut_->placeAtRightEdge();
    camTilt_ = scene_->emplaceChild<map::CamTilt>(ctx_.map.global);
    camTilt_->placeAtLeftEdge();

    if (mode_.prompt == Prompt::Flag) {
        auto* guess = layer(*scene_, "flagsGuess");
        posFlag_ = guess->emplaceChild<engine::Control>("PosFlag");
        posFlag_->setLayoutPreset(LayoutPreset::CenterTop, false);
        posFlag_->setMouseFilter(MouseFilter::Ignore);
    } else if (mode_.prompt != Prompt::Highlight) {
        countryNameLabel_ = scene_->emplaceChild<CountryName>(ctx_.menu.fonts);
        countryNameLabel_->setLayoutPreset(LayoutPreset::CenterTop, false);
    }
    placePrompt();
    scene_->resized.connect(this, [this] {
        placePrompt();
        reframeMap();
    });

    if (mode_.answer == Answer::Buttons) {
        guessTable_ =
            scene_->emplaceChild<GuessTable>(ctx_.menu.materials, ctx_.menu.ui, ctx_.menu.fonts,
                                             TimePanel::kSize.y + 2.0f * kMargin);
        guessTable_->setLayoutPreset(LayoutPreset::FullRect);
        scene_->resized.connect(this, [this] { guessTable_->_on_Scene_resized(); });
        guessTable_->column().resized.connect(this, [this] { reframeMap(); });
    }

    timePanel_ = scene_->emplaceChild<TimePanel>(ctx_.menu.fonts);
    timePanel_->setLayoutPreset(LayoutPreset::CenterBottom, false);
    timePanel_->setOffsets(-TimePanel::kSize.x * 0.5f, -TimePanel::kSize.y - kMargin,
                           TimePanel::kSize.x * 0.5f, -kMargin);

    buttonBack_ = scene_->emplaceChild<menus::ButtonBack>();
    buttonBack_->setLayoutPreset(LayoutPreset::TopLeft, false);
    buttonBack_->setOffsets(kMargin, kMargin, kMargin + kButton, kMargin + kButton);

    buttonMenuDrop_ = scene_->emplaceChild<map::ButtonMenuDrop>(ctx_.menu, *scene_);
    buttonMenuDrop_->setLayoutPreset(LayoutPreset::TopRight, false);
    buttonMenuDrop_->setOffsets(-kMargin - kButton, kMargin, -kMargin, kMargin + kButton);
    menus::style::styleButton(*buttonMenuDrop_, menus::style::card(), kButton / 2.0f);
    menus::style::icon(*buttonMenuDrop_, "icon", "img/pic/icon/menu.png", 12.0f);

    // Banners last, so they draw over the cards; the typed answer over them.
    flags_ = layer(*scene_, "flags");
    if (mode_.answer == Answer::MapTap)
        typeAhead_ = scene_->emplaceChild<TypeAhead>(ctx_.menu.fonts);
    // Shown in the mode's first level only (see onReady).
    firstLine_ = scene_->emplaceChild<FirstLine>(ctx_.menu.fonts, std::string(mode_.firstLine));
    firstLine_->setLayoutPreset(LayoutPreset::CenterTop, false);
    firstLine_->setVisible(false);

    resizeSafeAd_ = emplaceChild<menus::ResizeSafeAd>(ctx_.menu.platform, ctx_.menu.ads.provider(),
                                                      ctx_.menu.ui);
    tween_ = emplaceChild<engine::Tween>("Tween");
}

// The prompt sits between the back and style buttons, centred, and no wider than reads well.
void QuizScreen::placePrompt() {
    const float side = kMargin + kButton + kMargin;
    const float room = scene_->size().x > 0.0f ? scene_->size().x - 2.0f * side : kPromptMaxWidth;
    const float half = std::max(0.0f, std::min(room, kPromptMaxWidth)) * 0.5f;
    if (posFlag_)
        posFlag_->setOffsets(-half, kMargin, half, kMargin + kFlagCardHeight);
    if (countryNameLabel_) {
        countryNameLabel_->setOffsets(-half, kMargin - 4.0f, half,
                                      kMargin - 4.0f + CountryName::kHeight);
    }
    // The six countries' quiz has no card: its first line takes the card's place.
    const float below = posFlag_            ? kMargin + kFlagCardHeight
                        : countryNameLabel_ ? kMargin - 4.0f + CountryName::kHeight
                                            : 0.0f;
    if (typeAhead_)
        typeAhead_->placeAt(below + kMargin);
    if (firstLine_)
        firstLine_->setOffsets(-half, below + kMargin, half, below + kMargin + FirstLine::kHeight);
}

void QuizScreen::onReady() {
    Global& g = ctx_.map.global;
    continent_ = g.ContinentSelect;
    levelSize_ = g.levelDiff;
    review_ = !g.reviewCountries.empty();
    data_ = map_->json;
    tree()->callAfterNextDraw(this, [this] { showContinentBase(); });
    startTime_ = ctx_.menu.platform.ticksMs();
    setArrays();
    if (levCountryCount_ == 0) {
        endEmptyLevel();
        return;
    }
    createCard();
    if (!review_ && !mode_.firstLine.empty() && !FirstLines(g).shown(mode_.stem)) {
        firstLine_->setVisible(true);
        FirstLines(g).markShown(mode_.stem);
    }
    schemes_.continent = continent_;
    schemes_.setColorContinent(continent_);
    schemes_.setColorSet256();
    setScoreText();
    setCamera();
    resizeSafeAdControl();
}

void QuizScreen::process(double) {
    culcTime();
    keys_->process();
}

void QuizScreen::showContinentBase() {
    resizeSafeAdControl();
    // The first frame has laid the cards out: the map is framed for where they really are
    // before it is first seen.
    map_->setCamPositionMove(map_->frameContinent(continent_, mapInsets()));
    map_->setVisible(true);
}

void QuizScreen::setArrays() {
    baseList_.clear();
    for (map::MapCountryInst* c : map_->countries()) {
        if (!c->hasTag(continent_))
            continue;
        c->addTag(map::tags::kFirstMap);
        baseList_.push_back(c->name());
    }
    shuffle(baseList_);
    if (review_) {
        // The review asks its countries, those of this continent alone, in a new order; the
        // other countries stay for the choices of the button and flag modes.
        cardQueue_.clear();
        for (const std::string& key : baseList_) {
            const auto& wanted = ctx_.map.global.reviewCountries;
            if (std::find(wanted.begin(), wanted.end(), key) != wanted.end())
                cardQueue_.push_back(key);
        }
        levelSize_ = static_cast<int>(cardQueue_.size());
    } else {
        const int available = static_cast<int>(baseList_.size());
        levelSize_ = std::clamp(levelSize_, 0, available);
        cardQueue_ = baseList_;
        if (levelSize_ < available) {
            // A level shorter than the continent (easy) asks the countries players know best,
            // the largest by land area, so that a first level is not one of microstates and
            // islands; the order stays shuffled.
            std::stable_sort(cardQueue_.begin(), cardQueue_.end(),
                             [this](const std::string& a, const std::string& b) {
                                 return landArea(a) > landArea(b);
                             });
            cardQueue_.resize(static_cast<std::size_t>(levelSize_));
            shuffle(cardQueue_);
        }
    }
    levCountryCount_ = static_cast<int>(cardQueue_.size());
    if (mode_.answer == Answer::Buttons)
        choiceList_ = baseList_;
}

double QuizScreen::landArea(const std::string& key) const {
    const auto* r = record(key);
    return r ? number(*r, "area", 0.0f) : 0.0;
}

void QuizScreen::shuffle(std::vector<std::string>& keys) {
    // Fisher-Yates on the run's random source, which the driver and the tests seed.
    engine::RandomSource& random = ctx_.menu.platform.random();
    for (std::size_t i = keys.size(); i > 1; --i) {
        const auto j = static_cast<std::size_t>(random.randi(0, static_cast<std::int64_t>(i) - 1));
        std::swap(keys[i - 1], keys[j]);
    }
}

void QuizScreen::createCard() {
    if (cardQueue_.empty())
        return;
    countryMain_ = cardQueue_.front();
    cardQueue_.erase(cardQueue_.begin());
    blink_ = Blink::None;
    const auto* r = record(countryMain_);
    switch (mode_.answer) {
        case Answer::MapTap:
            break;
        case Answer::Buttons:
            if (r)
                map_->focusInMapArea({number(*r, "ctrx", 0.0f), number(*r, "ctry", 0.0f)});
            shuffle(choiceList_);
            countryGuess_ = rules::choiceWalk(countryMain_, choiceList_, kButtonChoices);
            shuffle(countryGuess_);
            circlePointer(countryMain_, 2);
            createGuessTable();
            colorCurrentCountry();
            return;
        case Answer::Flags:
            shuffle(baseList_);
            countryGuess_ = rules::choiceWalk(countryMain_, baseList_, kFlagChoices);
            shuffle(countryGuess_);
            createNameLabel();
            createFlags();
            return;
    }
    if (mode_.prompt == Prompt::Flag) {
        flagShow();
    } else {
        createNameLabel();
    }
}

void QuizScreen::createGuessTable() {
    const std::vector<ButtonSmall*>& buttons = guessTable_->buttons();
    for (std::size_t i = 0; i < buttons.size() && i < countryGuess_.size(); ++i) {
        ButtonSmall* b = buttons[i];
        const std::string& key = countryGuess_[i];
        b->lab().setText(key);
        b->country = key;
        b->mark().nextCard();
        b->but().pressed.disconnect(b->answerConnection);
        b->answerConnection =
            b->but().pressed.connect(this, [this, b, key] { checkAnswerButtons(*b, key); });
    }
    // A continent of fewer countries than buttons shows as many as it has.
    guessTable_->showButtons(countryGuess_.size());
    // Once laid out with the new names, and again when the layout has settled.
    auto fitAll = [table = engine::NodeRef<GuessTable>(guessTable_)] {
        if (GuessTable* t = table.get())
            t->updateTextSize();
    };
    tree()->callDeferred(guessTable_, [this, fitAll] {
        fitAll();
        tree()->callOnIdle(guessTable_, fitAll);
    });
}

void QuizScreen::colorCurrentCountry() {
    map::MapCountryInst* country = map_->country(countryMain_);
    if (!country)
        return;
    map::copyBeforeChange(*country);
    const std::string key = countryMain_;
    const int round = currentRound_;
    tree()->callLater(this, kHintWait, [this, key, round] {
        // A highlight that comes due after its round was won would leave a found country
        // blinking.
        map::MapCountryInst* c = map_->country(key);
        if (!c || endGame_ || round != currentRound_)
            return;
        circlePointerHint(key);
        blink_ = Blink::Asked;
        playBlink();
    });
}

// The asked country's blink, in the colours that stand out from its land as it is now: the
// highlight of six countries, or the colour hint after three misses, around its own colour.
void QuizScreen::playBlink() {
    map::MapCountryInst* c = map_->country(countryMain_);
    if (!c || endGame_ || blink_ == Blink::None || c->hasTag(map::tags::kCorrectCountry))
        return;
    const map::AnswerColours answers = answersOn(*c);
    c->colorMapRedHint(blink_ == Blink::Asked ? answers.highlight : c->modColor, answers.hint);
}

void QuizScreen::createFlags() {
    const glm::vec2 corner = scene_->globalRect().position;
    for (const std::string& key : countryGuess_) {
        const auto* r = record(key);
        if (!r)
            continue;
        const glm::vec3 centre{number(*r, "ctrx", 0.0f), 0.0f, number(*r, "ctry", 0.0f)};
        explore::createFlag2d(*flags3d_, ctx_.menu.ui, &ctx_.map.physics,
                              {key, key, centre, corner, text(*r, "fName"),
                               FlagSpread::kMinLongSide});
    }
    explore::sortFlag2d(*flags3d_);
}

void QuizScreen::dissolveFlags(explore::FlagNode2d* right) {
    for (const auto& child : flags3d_->children()) {
        auto* flag = dynamic_cast<explore::FlagNode2d*>(child.get());
        if (flag && flag != right)
            flag->queueFree();
    }
    if (!right)
        return;
    // The fade-in may still run; the fade-out takes over.
    right->tween().stopAll();
    const engine::NodeRef<explore::FlagNode2d> ref(right);
    tween_->interpolate<float>(
        right, [right](const float& a) { right->setOpacity(a); }, right->opacity(), 0.0f,
        kFlagFadeOut, engine::Trans::Cubic, engine::Ease::Out);
    tween_->interpolateCallback(right, kFlagRemoveAt, [this, ref] { delFlag(ref); });
    tween_->start();
}

void QuizScreen::delFlag(const engine::NodeRef<explore::FlagNode2d>& flag) {
    if (explore::FlagNode2d* f = flag.get())
        f->queueFree();
}

void QuizScreen::nextCreateCard() {
    createCard();
}

map::AnswerColours QuizScreen::answersOn(const map::MapCountryInst& country) const {
    return map::AnswerColours::of(map::colourSafeAnswers(ctx_.menu.global), country.modColor);
}

map::AnswerColours QuizScreen::answersOnCards() const {
    return map::AnswerColours::of(map::colourSafeAnswers(ctx_.menu.global), map::kWhite);
}

glm::vec4 QuizScreen::answerPaint(const map::MapCountryInst& country) const {
    const glm::vec4 colour = answersOn(country).rightAfter(country.answerMisses);
    return mode_.paint == AnswerPaint::Grey ? rules::greyOf(colour) : colour;
}

void QuizScreen::greenFlash(map::MapCountryInst& country) {
    map::copyBeforeChange(country);
    const map::AnswerColours answers = answersOn(country);
    glm::vec4 green = answers.rightAfter(0);
    if (!answers.safe) {
        const float value =
            kGreenValueLow + static_cast<float>(ctx_.menu.platform.random().randf()) *
                                 (kGreenValueHigh - kGreenValueLow);
        green = rules::fromHsv(kGreenHue, kGreenSaturation, value);
    }
    engine::Animation* flash = country.animations().animation("green2");
    if (!flash)
        return;
    const glm::vec4 keys[4] = {country.modColor, green, green, country.modColor};
    for (std::size_t i = 0; i < 4; ++i)
        flash->setKeyValue(0, i, keys[i]);
    country.animations().play("green2");
}

void QuizScreen::createNameLabel() {
    if (!countryNameLabel_)
        return;
    std::string shown = countryMain_;
    if (mode_.prompt == Prompt::Capital) {
        const auto* r = record(countryMain_);
        shown = r ? text(*r, "cap") : std::string{};
    }
    countryNameLabel_->labName().setText(shown);
    tree()->callAfterNextDraw(countryNameLabel_,
                              [card = engine::NodeRef<CountryName>(countryNameLabel_)] {
                                  if (CountryName* c = card.get())
                                      c->updateTextSize();
                              });
    countryNameLabel_->animPl().play("nameIn");
}

void QuizScreen::flagShow() {
    removeTagged(kFlagShowTag);
    // The previous card leaves at the end of the frame and keeps its name until then.
    auto owned = std::make_unique<Flag>();
    auto* card = owned.get();
    posFlag_->addChild(std::move(owned), true);
    card->setLayoutPreset(engine::LayoutPreset::FullRect);
    card->addTag(kFlagShowTag);
    const auto* r = record(countryMain_);
    card->flag().setTexturePath(SheetClass::flagImagePath(r ? text(*r, "fName") : countryMain_));
    card->setAspectRatio();
}

void QuizScreen::setScoreText() {
    timePanel_->currRound().setText("0");
    timePanel_->allRound().setText(std::to_string(levCountryCount_));
}

// The view looks where the continent's countries lie, as the map finds it from their extents:
// a table of points could not follow the map data (Oceania across the date line).
void QuizScreen::setCamera() {
    const engine::LayoutScale& scale = ctx_.menu.ui.layoutScale();
    map_->setViewportSize(glm::ivec2(glm::round(scale.windowSize())));
    map_->setCamPositionMove(map_->frameContinent(continent_, mapInsets()));
}

// The map is seen between the prompt at the top and the time panel at the bottom, and between
// the tilt slider and the zoom buttons at the sides; in layout units. Before the first layout
// the cards' places are estimated from their sizes; once laid out (the safe area and the
// advertising banner move them), their rectangles are measured.
engine::Margins QuizScreen::mapInsets() const {
    constexpr float kGap = 6.0f;
    const float layoutHeight = ctx_.menu.ui.layoutScale().layoutSize().y;
    const engine::Control* prompt = posFlag_ ? posFlag_ : countryNameLabel_;
    // Without a card at the top, the map reaches up between the back and style buttons.
    float top = mode_.prompt == Prompt::Flag        ? kMargin + kFlagCardHeight
                : mode_.prompt == Prompt::Highlight ? kMargin
                                                    : kMargin - 4.0f + CountryName::kHeight;
    float bottom = TimePanel::kSize.y + kMargin;
    if (prompt && prompt->size().y > 0.0f)
        top = prompt->globalRect().end().y;
    if (timePanel_->size().y > 0.0f)
        bottom = layoutHeight - timePanel_->globalRect().position.y;
    // The answer buttons stand above the time panel, across most of the window.
    if (guessTable_) {
        const engine::Control& panel = guessTable_->column();
        const float panelTop = panel.size().y > 0.0f
                                   ? panel.globalRect().position.y
                                   : layoutHeight - guessTable_->footRoom() -
                                         panel.combinedMinimumSize().y;
        bottom = std::max(bottom, layoutHeight - panelTop);
    }
    const float side = map::CamTilt::kColumnWidth;
    return {side, top + kGap, side, bottom + kGap};
}

// A turn of the window, or a card that moves, changes the free part of the map: once the cards
// are laid out, the map is framed again for it (or keeps its card's country in the middle).
void QuizScreen::reframeMap() {
    if (!tree() || !map_)
        return;
    tree()->callAfterNextDraw(this, [this] { map_->reframe(mapInsets()); });
}

void QuizScreen::resizeSafeAdControl() {
    resizeSafeAd_->setResizeCont(scene_);
    resizeSafeAd_->connectSignalAd();
    resizeSafeAd_->safeAreaDisplay();
}

void QuizScreen::checkAnswer(const std::string& key) {
    if (endGame_ || mode_.answer != Answer::MapTap)
        return;
    map::MapCountryInst* country = map_->country(key);
    if (!country)
        return;
    if (country->hasTag(map::tags::kCorrectCountry))
        showHintFlagAswered(key);
    if (!country->hasTag(map::tags::kFirstMap))
        return;
    if (key == countryMain_ || sharesCardCapital(key)) {
        if (key != countryMain_)
            takeCardOf(key);
        rightAnswer(*country);
    } else {
        wrongAnswer(*country);
    }
}

map::CrowdedTapHost::Offer QuizScreen::crowdOffer() const {
    if (endGame_ || mode_.answer != Answer::MapTap)
        return Offer::Nothing;
    return mode_.prompt == Prompt::Flag ? Offer::Names : Offer::Flags;
}

void QuizScreen::checkAnswerButtons(ButtonSmall& button, const std::string& key) {
    if (endGame_ || tree()->time() < buttonsOpenAt_)
        return;
    map::MapCountryInst* country = map_->country(key);
    if (!country)
        return;
    // Every press counts, a second press of a button found wrong as well, but none in the
    // pause after a right answer.
    button.pressButShader(key == countryMain_ ? 1 : 0, answersOnCards(), answerPoint());
    if (key == countryMain_) {
        buttonsOpenAt_ = tree()->time() + kButtonsPauseAfterRight;
        rightAnswer(*country);
    } else {
        wrongAnswer(*country);
    }
}

void QuizScreen::checkAnswerButton(const std::string& key, explore::FlagNode2d* flag) {
    if (endGame_ || currentAnswer_ == countryMain_)
        return;
    map::MapCountryInst* country = map_->country(key);
    if (!country)
        return;
    if (flag)
        AnswerMark::on(flag->picture(), kFlagMarkSize).show(key == countryMain_, answersOnCards());
    if (key != countryMain_) {
        wrongAnswer(*country);
        return;
    }
    removeTagged(map::tags::kCirclePointer);
    removeTagged(map::tags::kCirclePointerHint);
    dissolveFlags(flag);
    circlePointer(key, 1);
    greenFlash(*country);
    soundRight_->play();
    firstLine_->setVisible(false);
    wrongClickNum_ = 0;
    noteRound();
    setScore();
    countAnswerPerc(true);
    currentAnswer_ = countryMain_;
}

void QuizScreen::flagGesture(const engine::GestureEvent& gesture, float tapPixels) {
    if (!flagTap_)
        return;
    if (explore::FlagNode2d* flag = flagTap_->feed(gesture, tapPixels))
        checkAnswerButton(flag->country, flag);
}

void QuizScreen::rightAnswer(map::MapCountryInst& country) {
    removeTagged(map::tags::kCirclePointer);
    removeTagged(map::tags::kCirclePointerHint);
    circlePointer(country.name(), 1);
    colorClickedCountry(country, 1);
    country.addTag(map::tags::kCorrectCountry);
    soundRight_->play();
    // Once the player has found one, the first line has done its work.
    firstLine_->setVisible(false);
    wrongClickNum_ = 0;
    noteRound();
    setScore();
    countAnswerPerc(true);
}

// An answered country is counted wrong but neither flashes nor raises the round's misses; the
// four-flags quiz never marks one answered.
void QuizScreen::wrongAnswer(map::MapCountryInst& country) {
    soundWrong_->play();
    ++mistakes_;
    if (std::find(roundWrong_.begin(), roundWrong_.end(), country.name()) == roundWrong_.end())
        roundWrong_.push_back(country.name());
    circlePointer(country.name(), 0);
    if (!country.hasTag(map::tags::kCorrectCountry)) {
        colorClickedCountry(country, 2);
        ++wrongClickNum_;
        if (wrongClickNum_ == 3)
            showHintColor(countryMain_);
        wrongClickNum_ = std::clamp(wrongClickNum_, 0, 2);
    }
    countAnswerPerc(false);
}

bool QuizScreen::sharesCapital(const std::string& a, const std::string& b) const {
    const auto* ra = record(a);
    const auto* rb = record(b);
    if (!ra || !rb)
        return false;
    const std::string capA = text(*ra, "cap");
    const std::string capB = text(*rb, "cap");
    if (capA.empty() || capB.empty())
        return false;
    // The player reads the card in the present language: two names that read alike there are
    // one answer, whatever their keys.
    return capA == capB ||
           ctx_.menu.catalogue.translate(capA) == ctx_.menu.catalogue.translate(capB);
}

bool QuizScreen::sharesCardCapital(const std::string& key) const {
    if (mode_.prompt != Prompt::Capital)
        return false;
    // Only a country that the level will still ask: it has a card of its own to give.
    return std::find(cardQueue_.begin(), cardQueue_.end(), key) != cardQueue_.end() &&
           sharesCapital(key, countryMain_);
}

void QuizScreen::takeCardOf(const std::string& key) {
    // The tapped country is answered now; the asked one takes its place in the queue, so it is
    // asked later and the number of rounds stays as it was.
    *std::find(cardQueue_.begin(), cardQueue_.end(), key) = countryMain_;
    if (map::MapCountryInst* asked = map_->country(countryMain_))
        asked->mapColorMult(asked->modColor);  // stops a hint blink begun for this card
    countryMain_ = key;
}

void QuizScreen::colorClickedCountry(map::MapCountryInst& country, int answer) {
    if (answer == 1) {
        country.answerMisses = wrongClickNum_;
        const glm::vec4 colour = answerPaint(country);
        map::copyBeforeChange(country);
        country.colorMap(colour);
        country.modColorGreen = colour;
        country.removeTag(map::tags::kFirstMap);
        return;
    }
    const glm::vec4 own = country.modColor;
    map::copyBeforeChange(country);
    country.colorMapRed(own, answersOn(country));
    showHintFlag(country.name());
}

void QuizScreen::showHintColor(const std::string& key) {
    map::MapCountryInst* country = map_->country(key);
    if (!country)
        return;
    map::copyBeforeChange(*country);
    const int round = currentRound_;
    tree()->callLater(this, kHintWait, [this, key, round] {
        // A hint that comes due after its round was won would leave a found country blinking.
        map::MapCountryInst* c = map_->country(key);
        if (!c || endGame_ || round != currentRound_ || key != countryMain_ ||
            c->hasTag(map::tags::kCorrectCountry)) {
            return;
        }
        circlePointerHint(key);
        blink_ = Blink::Hint;
        playBlink();
    });
}

void QuizScreen::circlePointer(const std::string& key, int answer) {
    const auto* r = record(key);
    if (!r || number(*r, "per", 0.0f) > kAnswerPointerMaxPer)
        return;
    removeTagged(map::tags::kCirclePointer);
    auto* pointer = newPointer();
    if (answer == 0) {
        if (const map::MapCountryInst* c = map_->country(key))
            pointer->ring().setColor(answersOn(*c).wrongRing);
    }
    pointer->addTag(map::tags::kCirclePointer);
    pointer->pos3d = {number(*r, "ctrx", 0.0f), 0.0f, number(*r, "ctry", 0.0f)};
    pointer->timer().start(1.0);
}

map::CirclPointer* QuizScreen::newPointer() {
    // The pointer it replaces stays in the layer until the end of the frame, under its name.
    auto owned = std::make_unique<map::CirclPointer>(&map_->camBase());
    auto* pointer = owned.get();
    cap_->addChild(std::move(owned), true);
    return pointer;
}

void QuizScreen::circlePointerHint(const std::string& key) {
    const auto* r = record(key);
    if (!r || number(*r, "per", 0.0f) > kHintPointerMaxPer)
        return;
    removeTagged(map::tags::kCirclePointerHint);
    auto* pointer = newPointer();
    if (const map::MapCountryInst* c = map_->country(key))
        pointer->ring().setColor(answersOn(*c).wrongRing);
    pointer->addTag(map::tags::kCirclePointerHint);
    pointer->pos3d = {number(*r, "ctrx", 0.0f), 0.0f, number(*r, "ctry", 0.0f)};
    pointer->animations().play("blink");
}

void QuizScreen::showHintFlag(const std::string& key) {
    if (hintsOn())
        placeHintBanner(key);
}

void QuizScreen::showHintFlagAswered(const std::string& key) {
    placeHintBanner(key);
}

void QuizScreen::placeHintBanner(const std::string& key) {
    const auto* r = record(key);
    if (!r)
        return;
    const glm::vec2 corner = glm::floor(scene_->position());
    const glm::vec2 at = answerPoint();
    // Several banners may be up at once; each needs a name of its own.
    auto owned = std::make_unique<FlagDetailBanner2>(ctx_.menu.fonts);
    auto* banner = owned.get();
    flags_->addChild(std::move(owned), true);
    banner->addTag(kHintFlagTag);
    banner->setPosition(at - corner);
    banner->setScale(glm::vec2(kBannerScale));
    // The banner rises from the tap, but never over the card that asks, the time panel or a
    // flag the player chooses among, and never out of the window.
    const glm::vec2 origin = scene_->globalRect().position;
    banner->keepIn = {glm::vec2(0.0f), scene_->size()};
    auto keepOff = [&](const engine::Control* c) {
        if (c && c->isVisibleInTree())
            banner->keepOff.push_back({c->globalRect().position - origin, c->globalRect().size});
    };
    keepOff(countryNameLabel_);
    keepOff(posFlag_);
    keepOff(timePanel_);
    if (flags3d_) {
        for (const auto& child : flags3d_->children()) {
            if (auto* f = dynamic_cast<explore::FlagNode2d*>(child.get());
                f && !f->isQueuedForDeletion())
                keepOff(&f->picture());
        }
    }
    banner->countrL = key;
    banner->capL = text(*r, "cap");
    banner->flagTex = text(*r, "fName");
    banner->setFlag();
}

void QuizScreen::setScore() {
    ++currentRound_;
    timePanel_->animations().play("score");
    timePanel_->currRound().setText(std::to_string(currentRound_ - 1));
    if (currentRound_ > levCountryCount_) {
        endGame_ = true;
        tree()->callLater(this, kEndWait, [this] { saveScore(); });
        return;
    }
    if (mode_.answer == Answer::Flags) {
        // The answered flag fades first; the next four come once it has gone.
        tween_->interpolateCallback(this, kNextFlagsAt, [this] { nextCreateCard(); });
        tween_->start();
        return;
    }
    createCard();
}

void QuizScreen::noteRound() {
    ReviewBook(ctx_.map.global)
        .noteRound(continent_, std::string(mode_.stem), countryMain_, roundWrong_);
    if (!roundWrong_.empty()) {
        roundWrong_.insert(roundWrong_.begin(), countryMain_);
        for (const std::string& key : roundWrong_) {
            if (std::find(levelMissed_.begin(), levelMissed_.end(), key) == levelMissed_.end())
                levelMissed_.push_back(key);
        }
    }
    roundWrong_.clear();
}

void QuizScreen::countAnswerPerc(bool right) {
    ++countClickAll_;
    if (right)
        ++countClickYes_;
    scorePerc_ = rules::accuracy(countClickYes_, countClickAll_);
    timePanel_->scoreLabel().setText(std::to_string(static_cast<long long>(scorePerc_)));
}

void QuizScreen::culcTime() {
    elapsed_time_ = static_cast<std::int64_t>(ctx_.menu.platform.ticksMs() - startTime_);
}

void QuizScreen::saveScore() {
    Global& g = ctx_.map.global;
    const std::string levelKey = g.levelName;
    g.submitScore = false;
    g.newBestTime = false;
    g.levelPreviousBest = 0.0;
    g.levelMistakes = mistakes_;
    // A review keeps its effect on the review counts alone: a level of a few chosen countries
    // says nothing of the level's accuracy or time.
    if (!review_ && !continent_.empty() && !levelKey.empty()) {
        engine::Variant& dict = g.get_setting("player", "scoreDict");
        const double previous = rules::previousBest(dict, continent_, levelKey);
        g.levelPreviousBest = previous;
        if (scorePerc_ > previous) {
            engine::Variant patch = engine::Variant::object();
            patch[continent_][levelKey] = scorePerc_;
            engine::Variant merged = dict;
            rules::mergeDictionary(merged, patch);
            g.set_setting("player", "scoreDict", std::move(merged));
            g.submitScore = true;
        }
        g.newBestTime =
            BestTimes(g).record(continent_, levelKey, scorePerc_, g.submitScore, elapsed_time_);
    }
    // The review counts changed with every round, so the file is written after every level.
    g.save_settings();
    g.levelScore = scorePerc_;
    g.levelTime = elapsed_time_;
    // The offer holds the missed countries that still wait: one wrongly chosen and then asked
    // and answered at once in the same level is known again.
    const std::vector<std::string> waiting =
        ReviewBook(g).waiting(continent_, std::string(mode_.stem));
    g.levelMissed.clear();
    for (const std::string& key : levelMissed_) {
        if (std::find(waiting.begin(), waiting.end(), key) != waiting.end())
            g.levelMissed.push_back(key);
    }
    finishLevel();
}

void QuizScreen::endEmptyLevel() {
    engine::logWarn("quiz", "no country to ask in \"" + continent_ + "\" at level size " +
                                std::to_string(levelSize_) + "; the level ends at once");
    endGame_ = true;
    Global& g = ctx_.map.global;
    g.submitScore = false;
    g.newBestTime = false;
    g.levelScore = 0.0;
    g.levelTime = 0;
    g.levelMistakes = 0;
    g.levelPreviousBest = 0.0;
    g.levelMissed.clear();
    finishLevel();
}

void QuizScreen::finishLevel() {
    Global& g = ctx_.map.global;
    g.sceneAdLoad = name();
    if (tree()->hasScreen(kEndScreen)) {
        tree()->changeScreen(kEndScreen);
    } else {
        engine::logWarn("quiz", "no end screen in this build; the level stays on the map");
    }
}

void QuizScreen::removeTagged(std::string_view tag) {
    for (engine::Node* n : tree()->nodesWithTag(tag)) {
        // Gone from the tag at once, so that a newer object of that tag is the only one found.
        n->removeTag(tag);
        n->queueFree();
    }
}

const nlohmann::ordered_json* QuizScreen::record(const std::string& key) const {
    if (!data_)
        return nullptr;
    const auto it = data_->find(key);
    return it == data_->end() ? nullptr : &*it;
}

bool QuizScreen::hintsOn() const {
    const engine::Variant& v = ctx_.map.global.get_setting("settings", "showHint");
    return v.is_boolean() && v.get<bool>();
}

// ---- keyboard ----

bool QuizScreen::keyInput(const engine::KeyEvent& key) {
    // Behind the question of leaving no key answers or moves the map; Escape closes it.
    if (leaveDialog_)
        return key.key != engine::KeyEvent::Key::Escape;
    return keys_->keyInput(key);
}

bool QuizScreen::textInput(const engine::TextInputEvent& text) {
    if (leaveDialog_)
        return true;
    return keys_->textInput(text);
}

bool QuizScreen::askBeforeLeaving() {
    if (endGame_)
        return false;
    if (leaveDialog_)
        return true;
    auto owned = std::make_unique<menus::ConfirmDialog>(
        ctx_.menu, menus::ConfirmDialog::Texts{"leave the level?",
                                               "answers of this level are not kept", "leave",
                                               "keep playing"});
    leaveDialog_ = engine::NodeRef<menus::ConfirmDialog>(owned.get());
    owned->confirmed.connect(this, [this] { tree()->changeScreen("mainMenu"); });
    scene_->addChild(std::move(owned), true);
    return true;
}

void QuizScreen::checkTypedAnswer(const std::string& key) {
    // The hint banner a tap puts under the finger stands over the country instead.
    map::MapCountryInst* country = map_->country(key);
    const map::ScreenProjection& view = map_->viewProjection();
    if (!country || view.isBehind(country->cntr)) {
        checkAnswer(key);
        return;
    }
    pressFromKeys(ctx_.menu.ui.layoutScale().toLayout(view.project(country->cntr)),
                  [this, key] { checkAnswer(key); });
}

void QuizScreen::pressFromKeys(glm::vec2 at, const std::function<void()>& press) {
    keyAnswerAt_ = at;
    press();
    keyAnswerAt_.reset();
}

glm::vec2 QuizScreen::answerPoint() const {
    return keyAnswerAt_.value_or(ctx_.menu.ui.pointerPosition());
}

}  // namespace game::quiz
