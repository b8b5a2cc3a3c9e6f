/*
 * Runs the screen on which the player picks a mode and difficulty for one continent, explores its
 * map or repeats its mistakes. The constructor builds the fixed nodes; onReady then settles the
 * continent, adds a card for each mode, fills in the stored results and connects the presses.
 * Later steps find the mode cards by tag, so the cards must exist first. A press on a difficulty
 * or on the review button writes the chosen level into the shared Global, from which the next
 * screen can read it, and then changes the screen.
 */
#include "game/menus/menu_type.hpp"

#include <cmath>

#include "engine/core/animation_player.hpp"
#include "engine/core/log.hpp"
#include "engine/core/scene_tree.hpp"
#include "engine/ui/box_container.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/grid_container.hpp"
#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "engine/ui/scroll_container.hpp"
#include "engine/ui/texture_rect.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/menus/ads_global.hpp"
#include "game/menus/button_back.hpp"
#include "game/menus/button_type_flat.hpp"
#include "game/menus/button_type_flat_expl.hpp"
#include "game/menus/continents.hpp"
#include "game/menus/font_shelf.hpp"
#include "game/menus/menu_style.hpp"
#include "game/menus/menu_text.hpp"
#include "game/menus/resize_safe_ad.hpp"
#include "game/menus/text_fit.hpp"
#include "game/state/best_times.hpp"
#include "game/state/country_data.hpp"
#include "game/state/global.hpp"
#include "game/state/review_book.hpp"

namespace game::menus {

// A continent without an entry serves as its own key. In that case the result views the caller's
// characters, so it must not outlive the string passed in.
std::string_view MenuType::titleKey(std::string_view continent) {
    if (const auto c = continentByKey(continent))
        return c->titleKey;
    return continent;
}

// Only the parts that need neither the tree nor the chosen continent are built here; the rest
// waits for onReady.
MenuType::MenuType(MenuContext context) : Control(kName), ctx_(context) {
    buildLayout();
}
MenuType::~MenuType() = default;

// background, resizeCont/layout: topBar (buttonBack, titleCont over textSlesh), then
// mainButtons/centrContainer: reviewCard (reviewText: reviewCount over reviewMode; reviewButton),
// then grid whose first child is exploreBut (the mode cards follow); resizeSafeAd.
void MenuType::buildLayout() {
    auto* layout = &style::screenFrame(*this, resizeCont_, 16.0f, 12.0f);

    auto* bar = layout->emplaceChild<engine::HBoxContainer>("topBar");
    bar->setSeparation(12.0f);
    bar->setMouseFilter(engine::MouseFilter::Ignore);
    auto* back = bar->emplaceChild<ButtonBack>();
    back->setVerticalSizeFlags(engine::SizeShrinkCenter);
    auto* heading = bar->emplaceChild<engine::VBoxContainer>("heading");
    heading->setHorizontalSizeFlags(engine::SizeFill | engine::SizeExpand);
    heading->setSeparation(0.0f);
    heading->setMouseFilter(engine::MouseFilter::Ignore);
    titleCont_ = heading->emplaceChild<engine::Label>("titleCont");
    // The heading is set to text that has already been translated, so the label must not treat it
    // as a key.
    titleCont_->setTranslate(false);
    style::textStyle(*titleCont_, engine::colorFromHex("#ffffff"));
    // Has to follow textStyle, which centres the text.
    titleCont_->setHorizontalAlignment(engine::HorizontalAlignment::Left);
    titleCont_->setFont(ctx_.fonts.copy("resize1", 30.0f));
    titleCont_->setAutowrap(true);
    titleCont_->setShadow({0.0f, 0.0f, 0.0f, 0.18f}, {0.0f, 2.0f});
    textSlesh_ = heading->emplaceChild<engine::Label>("textSlesh");
    textSlesh_->setTranslate(false);
    style::textStyle(*textSlesh_, engine::colorFromHex("#ffffff"));
    textSlesh_->setHorizontalAlignment(engine::HorizontalAlignment::Left);
    textSlesh_->setFont(ctx_.fonts.copy("resize1", 22.0f));

    auto* scroll = layout->emplaceChild<engine::ScrollContainer>("mainButtons");
    scroll->setScrollEnabled(false, true);
    scroll->setVerticalSizeFlags(engine::SizeFill | engine::SizeExpand);
    auto* centre = scroll->emplaceChild<engine::VBoxContainer>("centrContainer");
    centre->setSeparation(12.0f);
    centrContainer_ = centre;
    centrContainer_->setMouseFilter(engine::MouseFilter::Pass);
    // Added before the grid, so the card stands above the modes in the column.
    buildReviewCard(*centrContainer_);
    grid_ = centrContainer_->emplaceChild<engine::GridContainer>("grid", 1);
    grid_->setSeparation(12.0f, 12.0f);
    grid_->setMouseFilter(engine::MouseFilter::Pass);
    // Takes the first place in the grid; createBut counts on this when it places the mode cards
    // from index 1.
    exploreBut_ = grid_->emplaceChild<ButtonTypeFlatExpl>(ctx_.materials, ctx_.ui, ctx_.fonts);

    resizeSafeAd_ = emplaceChild<ResizeSafeAd>(ctx_.platform, ctx_.ads.provider(), ctx_.ui);
}

void MenuType::buildReviewCard(engine::Control& parent) {
    auto* card = parent.emplaceChild<engine::Panel>("reviewCard");
    card->setStyle(style::cardBox());
    card->setMouseFilter(engine::MouseFilter::Pass);
    card->setCustomMinimumSize({0.0f, 84.0f});
    reviewCard_ = card;
    auto* row = card->emplaceChild<engine::HBoxContainer>("row");
    row->setLayoutPreset(engine::LayoutPreset::FullRect);
    row->setOffsets(18.0f, 12.0f, -12.0f, -12.0f);
    row->setSeparation(12.0f);
    row->setMouseFilter(engine::MouseFilter::Pass);
    auto* column = row->emplaceChild<engine::VBoxContainer>("reviewText");
    column->setHorizontalSizeFlags(engine::SizeFill | engine::SizeExpand);
    column->setVerticalSizeFlags(engine::SizeShrinkCenter);
    column->setSeparation(0.0f);
    column->setMouseFilter(engine::MouseFilter::Ignore);
    reviewCount_ = column->emplaceChild<engine::Label>("reviewCount");
    reviewCount_->setTranslate(false);
    style::textStyle(*reviewCount_);
    reviewCount_->setHorizontalAlignment(engine::HorizontalAlignment::Left);
    reviewCount_->setFont(ctx_.fonts.copy("resize1", 22.0f));
    reviewMode_ = column->emplaceChild<engine::Label>("reviewMode");
    reviewMode_->setTranslate(false);
    style::textStyle(*reviewMode_, style::muted());
    reviewMode_->setHorizontalAlignment(engine::HorizontalAlignment::Left);
    reviewMode_->setFont(ctx_.fonts.copy("resize1", 18.0f));

    reviewButton_ = row->emplaceChild<engine::Button>("reviewButton");
    reviewButton_->setCustomMinimumSize({0.0f, 56.0f});
    reviewButton_->setHorizontalSizeFlags(engine::SizeFill | engine::SizeExpand);
    reviewButton_->setVerticalSizeFlags(engine::SizeShrinkCenter);
    style::flatButton(*reviewButton_);
    auto* picture = reviewButton_->emplaceChild<engine::Panel>("picture");
    picture->setLayoutPreset(engine::LayoutPreset::FullRect);
    picture->setStyle(style::cardBox(style::accent()));
    // The picture covers the whole button, so it has to let the pointer through for the press to
    // arrive.
    picture->setMouseFilter(engine::MouseFilter::Ignore);
    // Unlike the two labels beside it, this one is given a key and keeps its own translation
    // switched on.
    auto* label = reviewButton_->emplaceChild<engine::Label>("text", "review mistakes");
    style::textStyle(*label, engine::colorFromHex("#ffffff"));
    label->setFont(ctx_.fonts.copy("resize1", 20.0f));
    label->setAutowrap(true);
    label->setMaxLinesVisible(2);
    label->setLayoutPreset(engine::LayoutPreset::FullRect);
    label->setOffsets(8.0f, 0.0f, -8.0f, 0.0f);
    reviewButton_->pressed.connect(this, [this] { _on_ButtonReview_pressed(); });
}

void MenuType::onReady() {
    // With no continent chosen the screen stands for the whole world. This comes first because
    // titles, results, flags and reviews below all depend on continent_.
    continent_ =
        ctx_.global.ContinentSelect.empty() ? std::string("WORLD") : ctx_.global.ContinentSelect;
    data_ = std::make_unique<CountryData>(ctx_.resources);
    setContPicImage();
    // Must run before setInitParam and connectButt, which look the new cards up by tag. Likewise
    // data_ has to be loaded before countCountry reads its records.
    createBut();
    setCirclColor();
    countCountry();
    setInitParam();
    connectButt();
    setExploreBut();
    setReviewCard();
    resizeSafeAd_->setResizeCont(resizeCont_);
    resizeSafeAd_->connectSignalAd();
    resizeSafeAd_->safeAreaDisplay();
    // The column count follows the container's width at each change of size. A width of exactly
    // the limit still gives one column.
    centrContainer_->resized.connect(
        this, [this] { grid_->setColumns(centrContainer_->size().x > kTwoColumnsAbove ? 2 : 1); });
}

std::string MenuType::continentTitle() const {
    return ctx_.ui.translate(std::string(titleKey(continent_)));
}

void MenuType::setContPicImage() {
    titleCont_->setText(text::upperCase(continentTitle()));
}

void MenuType::createBut() {
    // The heading names the continent: the cards name their mode alone.
    for (std::size_t n = 0; n < kModes.size(); ++n) {
        // The grid takes ownership in addChild, so the plain pointer is fetched beforehand for the
        // calls after the move.
        auto owned = std::make_unique<ButtonTypeFlat>(ctx_.materials, ctx_.ui, ctx_.fonts);
        ButtonTypeFlat* b = owned.get();
        grid_->addChild(std::move(owned));
        // The first mode goes to index 1, the second to 2, and so on, which leaves index 0 to the
        // explore card. The order has to stay that of kModes, because setInitParam pairs cards and
        // modes by position.
        grid_->moveChild(b, n + 1);
        b->addTag(kButtonType);
        b->setName(std::string(kModes[n].stem));
        b->title().setText(text::firstLetterCase(ctx_.ui.translate(std::string(kModes[n].nameKey))));
    }
}

void MenuType::setCirclColor() {
    // The index moves on only when a control is tinted, so other nodes with the tag use up no
    // colour. Once the tints run out, further controls keep the colour they have.
    std::size_t i = 0;
    for (engine::Node* n : tree()->nodesWithTag("circl")) {
        auto* c = dynamic_cast<engine::Control*>(n);
        if (!c || i >= kTints.size())
            continue;
        c->setSelfModulate(engine::colorFromHex(kTints[i++]));
    }
}

void MenuType::countCountry() {
    // Starting from nothing lets the count be repeated without doubling. A continent's entry
    // begins at 0 when its first record is met.
    counts_.clear();
    total_ = 0;
    for (const CountryRecord& r : data_->records()) {
        ++total_;
        ++counts_[r.cont];
    }
}

// "WORLD" is answered from the running total and not from the map. A continent without records
// gives 0.
int MenuType::countryCount(std::string_view continent) const {
    if (continent == "WORLD")
        return total_;
    const auto it = counts_.find(continent);
    return it == counts_.end() ? 0 : it->second;
}

// Looks up scoreDict by continent and then by level key, which is a mode's stem followed by "easy"
// or "hard". A missing level, a part that is not an object or a value that does not convert to a
// number counts as 0, so a new player needs no special case.
double MenuType::storedBest(const std::string& levelKey) const {
    const auto& dict = ctx_.global.get_setting("player", "scoreDict");
    if (!dict.is_object())
        return 0.0;
    const auto c = dict.find(continent_);
    if (c == dict.end() || !c->is_object())
        return 0.0;
    const auto l = c->find(levelKey);
    if (l == c->end())
        return 0.0;
    return engine::variantToReal(*l).value_or(0.0);
}

void MenuType::setInitParam() {
    textSlesh_->setText(ctx_.global.txtSlesh);
    // Counts matched cards only, so a tagged node of another type does not shift the pairing with
    // kModes.
    std::size_t d = 0;
    for (engine::Node* n : tree()->nodesWithTag(kButtonType)) {
        auto* b = dynamic_cast<ButtonTypeFlat*>(n);
        if (!b || d >= kModes.size())
            continue;
        const Mode& mode = kModes[d++];
        // The stem is kept on the card because _on_ButtonDiff_pressed later builds the level key
        // from it and finds the screen by it.
        b->levelName = std::string(mode.stem);
        b->levelNameStr = std::string(mode.nameKey);
        const double e = storedBest(b->levelName + "easy");
        const double h = storedBest(b->levelName + "hard");
        // Cuts instead of rounding, so 99.9 shows as 99 and a full 100 appears only when it was
        // reached.
        const auto whole = [](double v) {
            return std::to_string(static_cast<long long>(std::trunc(v)));
        };
        // The best time stands under the accuracy, once the level has one.
        const BestTimes times(ctx_.global);
        const auto result = [&](const char* difficulty, double best) {
            std::string shown = ctx_.ui.translate(difficulty) + " " + whole(best) + "%";
            // Uses the same continent and level key as storedBest, so time and accuracy belong to
            // the same level. Zero or less means there is no time to show, and the text stays on
            // one line.
            const std::int64_t ms = times.shown(continent_, b->levelName + difficulty);
            if (ms > 0)
                shown += "\n" + text::clockTime(ms);
            return shown;
        };
        b->easyLabel().setText(result("easy", e));
        b->hardLabel().setText(result("hard", h));
        // Two lines of result and time fill the button; a word that wraps needs a smaller font.
        for (engine::Label* l : {&b->easyLabel(), &b->hardLabel()}) {
            // The line break is present only when a time was added, so results without a time keep
            // their font size.
            if (l->text().find('\n') != std::string::npos) {
                // The fitting waits for a draw, by when the label has been laid out. The pointer
                // is captured by value because the loop variable is gone when the call runs.
                tree()->callAfterNextDraw(l, [this, l] { textfit::shrinkToFit(*l, ctx_.fonts); });
            }
        }
        // The mean is taken from the exact bests and cut afterwards: 85.6 and 50.6 show as 85% and
        // 50%, but their mean of 68.1 shows as 68%.
        b->percentLabel().setText(whole((e + h) / 2.0) + "%");
        // One best above zero is enough for the highlight; an unplayed mode keeps the box's own
        // colour.
        if (e + h > 0.0)
            b->textureBox().setSelfModulate(engine::colorFromHex(kHighlight));
        style::showAtlasFrame(b->flag(), continent_);
        // A mode whose screen this build lacks is shown but cannot be opened.
        b->setComingSoon(!tree()->hasScreen(mode.screen));
        textfit::fitLater(b->title(), textfit::kModeTitle, ctx_.fonts);
    }
}

// Each handler captures its card by value, since b changes with every pass. The difficulty
// handlers also pass on the button itself, whose name decides the level size.
void MenuType::connectButt() {
    for (engine::Node* n : tree()->nodesWithTag(kButtonType)) {
        auto* b = dynamic_cast<ButtonTypeFlat*>(n);
        if (!b)
            continue;
        b->butMain().pressed.connect(this, [this, b] { _on_ButtonType_pressed(b); });
        b->butEasy().pressed.connect(
            this, [this, b] { _on_ButtonDiff_pressed(b, "easy", &b->butEasy()); });
        b->butHard().pressed.connect(
            this, [this, b] { _on_ButtonDiff_pressed(b, "hard", &b->butHard()); });
    }
}

void MenuType::setExploreBut() {
    const std::string title = continentTitle();
    exploreBut_->contLabel().setText(text::upperCase(title));
    // The label's own text serves as the key and is replaced by its translation. A second run
    // would therefore look up text that is already translated.
    exploreBut_->title().setText(
        text::firstLetterCase(ctx_.ui.translate(exploreBut_->title().text())));
    exploreBut_->button().pressed.connect(this, [this] { _on_ButtonExplore_pressed(exploreBut_); });
    style::showAtlasFrame(exploreBut_->flag(), continent_);
    exploreBut_->setComingSoon(!tree()->hasScreen("exploreMap3D"));
    textfit::fitLater(exploreBut_->title(), textfit::kModeTitle, ctx_.fonts);
}

// The pressed tag is the record of which cards are open. It is removed along with closing, so the
// next call does not play the closing animation again.
void MenuType::closeOpenModes() {
    for (engine::Node* n : tree()->nodesWithTag(kButtonTypePressed)) {
        auto* b = dynamic_cast<ButtonTypeFlat*>(n);
        if (!b)
            continue;
        b->animation().play("unpress");
        b->removeTag(kButtonTypePressed);
        b->setOpen(false);
    }
}

// Closing the others first keeps one mode open at a time. A press on the card that is already open
// closes and reopens it, so it ends up open.
void MenuType::_on_ButtonType_pressed(ButtonTypeFlat* b) {
    closeOpenModes();
    b->setOpen(true);
    b->animation().play("press");
    b->addTag(kButtonTypePressed);
}

void MenuType::_on_ButtonDiff_pressed(ButtonTypeFlat* b, const std::string& t,
                                      engine::Button* bType) {
    b->pickButton(t == "easy" ? "easy" : "hard");
    b->dicableBut();
    const int count = countryCount(continent_);
    // The size depends on the button's node name and not on t, so renaming "ButtonEasy" would give
    // the easy level the size of the hard one.
    ctx_.global.levelDiff = levelSize(count, bType->name() == "ButtonEasy");
    // A list left by an earlier review must not carry over into an ordinary level.
    ctx_.global.reviewCountries.clear();
    b->loading(*bType);
    // The screen changes only after the delay, which leaves the loading effect time to run. The
    // lambda copies t, because the string made from "easy" or "hard" ends with the press handler.
    tree()->callLater(b, kRippleRunTime, [this, b, t] {
        // Stem and difficulty form the same key that storedBest reads when this screen fills its
        // cards.
        ctx_.global.levelName = b->levelName + t;
        ctx_.global.levelNameStr = b->levelNameStr;
        for (const Mode& m : kModes) {
            // The stem stored by setInitParam leads back to the mode's screen. If no mode matches,
            // the player stays here.
            if (m.stem == b->levelName) {
                tree()->changeScreen(m.screen);
                return;
            }
        }
    });
}

void MenuType::_on_ButtonExplore_pressed(ButtonTypeFlatExpl* b) {
    closeOpenModes();
    b->pickButton();
    b->contLabel().setVisible(true);
    b->contLabel().setText(ctx_.ui.translate("loading") + "...");
    // Disabled for the length of the delay, so a second press cannot schedule another change of
    // screen.
    b->button().setDisabled(true);
    tree()->callLater(b, kRippleRunTime, [this] { tree()->changeScreen("exploreMap3D"); });
}

// Picks the mode with the most mistakes waiting on this continent, or null when no mode qualifies.
// The card and its button both ask here, so they name the same mode as long as the book is
// unchanged.
const MenuType::Mode* MenuType::reviewModeToPlay() const {
    const ReviewBook book(ctx_.global);
    const Mode* found = nullptr;
    std::size_t most = 0;
    for (const Mode& m : kModes) {
        const std::size_t n = book.waiting(continent_, std::string(m.stem)).size();
        // Strictly more is required, so a mode with nothing waiting is never picked and a tie goes
        // to the earlier one: with 3, 5 and 5 waiting the second wins. A mode without a screen
        // does not raise the mark either.
        if (n > most && tree()->hasScreen(m.screen)) {
            most = n;
            found = &m;
        }
    }
    return found;
}

void MenuType::setReviewCard() {
    const int waiting = ReviewBook(ctx_.global).waitingCount(continent_);
    const Mode* mode = reviewModeToPlay();
    // Mistakes may be waiting only in modes whose screen is absent; the count is then above 0 but
    // mode is null, and the card stays hidden.
    reviewCard_->setVisible(waiting > 0 && mode);
    if (!mode)
        return;
    reviewCount_->setText(ctx_.ui.translate("to review") + ": " + std::to_string(waiting));
    // The card shows two numbers: the total for the continent above, and here the share of the one
    // mode that the button will start.
    const std::size_t inMode =
        ReviewBook(ctx_.global).waiting(continent_, std::string(mode->stem)).size();
    reviewMode_->setText(text::firstLetterCase(ctx_.ui.translate(std::string(mode->nameKey))) +
                         ": " + std::to_string(inMode));
}

void MenuType::_on_ButtonReview_pressed() {
    // Worked out again at the press instead of being kept from setReviewCard, so the choice
    // matches the book as it is now.
    const Mode* mode = reviewModeToPlay();
    if (!mode)
        return;
    closeOpenModes();
    reviewButton_->setDisabled(true);
    Global& g = ctx_.global;
    g.reviewCountries = ReviewBook(g).waiting(continent_, std::string(mode->stem));
    // The length of a review is the number of waiting countries, so the list has to be stored
    // first. It is at least 1, because reviewModeToPlay passes over modes with nothing waiting.
    g.levelDiff = static_cast<int>(g.reviewCountries.size());
    // A review stores no result under a level key; the name keeps it apart from both levels.
    g.levelName = std::string(mode->stem) + "review";
    g.levelNameStr = std::string(mode->nameKey);
    tree()->changeScreen(mode->screen);
}

void MenuType::_on_ButtonBack_pressed() {
    tree()->changeScreen("mainMenu");
}

}  // namespace game::menus
