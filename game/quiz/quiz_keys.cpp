/*
 * Turns key presses and typed text into answers and cursor moves for one quiz screen. When the
 * card names its country and is answered on the map, the keys drive a cursor on the map; otherwise
 * an open typed answer takes them first, and a digit goes to the answer whose key cap shows it.
 * Nothing is judged here: each answer goes back to the screen, which scores it as it does a tap.
 * The key caps are the only record of which digit belongs to which answer, so they must be in
 * place before a digit is looked up.
 */
#include "game/quiz/quiz_keys.hpp"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/io/translation_catalogue.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/focus_chain.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/explore/flag_node_2d.hpp"
#include "game/map/continent_base.hpp"
#include "game/map/crowd_fan.hpp"
#include "game/map/map_country_inst.hpp"
#include "game/map/map_keys.hpp"
#include "game/map/tags.hpp"
#include "game/menus/menu_context.hpp"
#include "game/quiz/button_small.hpp"
#include "game/quiz/guess_table.hpp"
#include "game/quiz/key_cap.hpp"
#include "game/quiz/quiz_screen.hpp"
#include "game/quiz/short_names.hpp"
#include "game/quiz/type_ahead.hpp"

namespace game::quiz {

QuizKeys::QuizKeys(QuizScreen& screen, const menus::MenuContext& menu)
    : screen_(screen), menu_(menu) {}

bool QuizKeys::keyInput(const engine::KeyEvent& key) {
    using K = engine::KeyEvent::Key;
    if (!key.pressed || screen_.endGame())
        return false;
    // This comes before typing and digits, so neither does anything while the cursor answers.
    if (nameMode())
        return cursorKey(key);
    TypeAhead* typed = screen_.typeAhead();
    if (typed && typed->isOpen()) {
        switch (key.key) {
            case K::Up: typed->movePick(-1); return true;
            case K::Down: typed->movePick(1); return true;
            case K::Backspace: typed->backspace(); return true;
            case K::Enter:
                // An Enter that is not a first press is used up without answering, so holding the
                // key cannot answer twice.
                if (key.firstPress())
                    answerTyped();
                return true;
            case K::Escape:
                if (key.firstPress())
                    typed->clear();
                return true;
            // The arrows move the pick, not the map, while the player types.
            case K::Left:
            case K::Right: return true;
            default: return false;
        }
    }
    // Wrong presses are scored each time, so only the first press of a digit counts.
    if (key.key == K::Digit && key.firstPress())
        return pressAnswer(key.digit());
    return false;
}

bool QuizKeys::textInput(const engine::TextInputEvent& text) {
    TypeAhead* typed = screen_.typeAhead();
    if (!typed || screen_.endGame())
        return false;
    // The card shows the name: typing it would answer without looking at the map.
    if (nameMode())
        return true;
    // The choices are rebuilt for every piece of text, because a right answer takes its country
    // out of them.
    offerTypedChoices();
    typed->type(text.text);
    // Typing is answering: Enter now answers instead of pressing a button Tab had reached. (The
    // blank that Space types after pressing a button is no answer.)
    if (typed->isOpen())
        menu_.ui.setFocus(nullptr);
    return true;
}

void QuizKeys::process() {
    if (menu_.ui.keyboardUsed())
        numberAnswers();
}

// Needs a typed answer on the screen, which textInput has checked. A country found in the level
// has lost its kFirstMap tag and so drops out of the choices.
void QuizKeys::offerTypedChoices() {
    const map::ContinentBase& map = screen_.continentBase();
    std::vector<TypeAhead::Choice> choices;
    for (const map::MapCountryInst* country : map.countries()) {
        if (!country->hasTag(screen_.continent()) || !country->hasTag(map::tags::kFirstMap))
            continue;
        choices.push_back({country->name(), menu_.catalogue.translate(country->name()),
                           shortNames(country->name())});
    }
    screen_.typeAhead()->setChoices(std::move(choices));
}

void QuizKeys::answerTyped() {
    TypeAhead* typed = screen_.typeAhead();
    const std::string key = typed->pickedKey();
    if (key.empty())
        return;  // nothing matches: the letters stay for the player to mend
    // Cleared before the check, since a right answer may bring up the next card within that call.
    typed->clear();
    screen_.checkTypedAnswer(key);
}

// The answers of a card are numbered once, all together and in reading order, so that a
// number never moves while the map (and the flags over it) does.
void QuizKeys::numberAnswers() {
    std::vector<engine::Control*> answers;
    if (GuessTable* table = screen_.guessTable()) {
        for (ButtonSmall* b : table->buttons()) {
            if (b->isVisibleInTree())
                answers.push_back(b);
        }
    } else if (engine::Control* layer = screen_.flagLayer()) {
        for (const auto& child : layer->children()) {
            auto* flag = dynamic_cast<explore::FlagNode2d*>(child.get());
            // A flag queued for deletion stays in the layer until the frame ends; it belongs to
            // the last card and must not take a number.
            if (flag && !flag->isQueuedForDeletion())
                answers.push_back(flag);
        }
    }
    for (engine::Control* a : answers) {
        // One cap means that this set is already numbered. The buttons keep their caps from card
        // to card, while new flags come without and are numbered afresh.
        if (a->getNode(KeyCap::kName))
            return;
    }
    std::vector<engine::Rect2> rects;
    for (engine::Control* a : answers) {
        const auto* flag = dynamic_cast<explore::FlagNode2d*>(a);
        // The two rectangles are in different units, but a set holds either buttons or flags, so
        // each is compared only with its own kind.
        const engine::Rect2 r = flag ? flag->windowRect() : a->globalRect();
        // All rectangles are gathered before the first cap is made. Stopping halfway through
        // adding caps would leave some answers without a number for good, because the check above
        // would then return early.
        if (r.size.x <= 0.0f)
            return;  // not placed yet
        rects.push_back(r);
    }
    int number = 1;
    for (const std::size_t i : engine::readingOrder(rects)) {
        auto* cap = answers[i]->emplaceChild<KeyCap>(menu_.fonts);
        cap->setLayoutPreset(engine::LayoutPreset::TopLeft, false);
        // With a size of 24 the offsets run from -6 to 18, so a quarter of the cap hangs over the
        // answer's top left corner.
        cap->setOffsets(-KeyCap::kSize * 0.25f, -KeyCap::kSize * 0.25f, KeyCap::kSize * 0.75f,
                        KeyCap::kSize * 0.75f);
        cap->setNumber(number++);
    }
}

// Both tests are needed: the four flags quiz also names the country, but it is answered by digits.
bool QuizKeys::nameMode() const {
    return screen_.mode().prompt == Prompt::CountryName && screen_.mode().answer == Answer::MapTap;
}

bool QuizKeys::cursorKey(const engine::KeyEvent& key) {
    if (key.key == engine::KeyEvent::Key::Enter) {
        // Without a cursor there is nothing to answer, so Enter is reported as unused.
        if (!key.firstPress() || !cursor_)
            return false;
        // The answer is the cursor's: a fan the pointer left open points at nothing now.
        screen_.continentBase().crowdFan().close();
        screen_.checkTypedAnswer(cursor_->country);
        return true;
    }
    const std::optional<glm::vec2> direction = map::arrowDirection(key.key);
    // Shift and an arrow move the map, as the arrows alone do on the other screens.
    if (!direction || key.shift)
        return false;
    moveCursor(*direction);
    return true;
}

// Found countries stay in the list, unlike in the typed choices, so the cursor's own country can
// still be looked up as the start of its next step. The map's z becomes the place's y.
std::vector<KeyCursor::Place> QuizKeys::cursorPlaces() const {
    std::vector<KeyCursor::Place> places;
    for (const map::MapCountryInst* country : screen_.continentBase().countries()) {
        if (country->hasTag(screen_.continent()))
            places.push_back({country->name(), {country->cntr.x, country->cntr.z}});
    }
    return places;
}

void QuizKeys::moveCursor(glm::vec2 direction) {
    const std::vector<KeyCursor::Place> places = cursorPlaces();
    if (places.empty())
        return;
    map::ContinentBase& map = screen_.continentBase();
    KeyCursor* cursor = cursor_.get();
    std::optional<std::size_t> to;
    if (cursor) {
        to = cursor->move(direction, places);
    } else {
        // The first press puts the cursor on the country nearest the middle of the free view.
        const engine::Margins in = screen_.mapInsets();
        const glm::vec2 size = menu_.ui.layoutSize();
        // The middle lies between the insets: with a width of 800, 50 covered at the left and 150
        // at the right, x is (50 + 800 - 150) / 2 = 350.
        const glm::vec2 middle{(in.left + size.x - in.right) * 0.5f,
                               (in.top + size.y - in.bottom) * 0.5f};
        const map::ScreenProjection& view = map.viewProjection();
        // These places are in layout units, to be compared with the middle. Countries behind the
        // camera are left out, as they have no true point on the screen.
        std::vector<KeyCursor::Place> seen;
        for (const KeyCursor::Place& p : places) {
            const glm::vec3 at{p.at.x, 0.0f, p.at.y};
            if (!view.isBehind(at))
                seen.push_back({p.key, menu_.ui.layoutScale().toLayout(view.project(at))});
        }
        if (const auto i = KeyCursor::nearest(middle, seen)) {
            // Skipped countries make the indices of the two lists differ, so the key leads back to
            // the entry in places.
            const auto found = std::find_if(places.begin(), places.end(),
                                            [&](const auto& p) { return p.key == seen[*i].key; });
            to = static_cast<std::size_t>(found - places.begin());
        }
        if (to) {
            auto owned = std::make_unique<KeyCursor>(&map.camBase());
            cursor = owned.get();
            // The pointer layer owns the cursor; cursor_ only refers to it.
            screen_.pointerLayer().addChild(std::move(owned));
            cursor_ = engine::NodeRef<KeyCursor>(cursor);
            cursor->placeOn(places[*to]);
        }
    }
    if (!to)
        return;  // nothing lies that way: the cursor stays
    keepInView(places[*to].at);
}

void QuizKeys::keepInView(glm::vec2 mapPoint) {
    // The cursor keeps this far from the edges of the free view.
    constexpr float kMargin = 40.0f;
    map::ContinentBase& map = screen_.continentBase();
    const map::ScreenProjection& view = map.viewProjection();
    const glm::vec3 at{mapPoint.x, 0.0f, mapPoint.y};
    const engine::Margins in = screen_.mapInsets();
    const glm::vec2 size = menu_.ui.layoutSize();
    bool inside = !view.isBehind(at);
    if (inside) {
        const glm::vec2 p = menu_.ui.layoutScale().toLayout(view.project(at));
        inside = p.x >= in.left + kMargin && p.x <= size.x - in.right - kMargin &&
                 p.y >= in.top + kMargin && p.y <= size.y - in.bottom - kMargin;
    }
    // The map moves only for a point outside the margin, so steps within the free view leave it
    // still.
    if (!inside)
        map.setCamPositionMove(mapPoint);
}

bool QuizKeys::pressAnswer(int number) {
    // The digit may be the first key used, before process() has added any caps.
    numberAnswers();
    if (GuessTable* table = screen_.guessTable()) {
        for (ButtonSmall* b : table->buttons()) {
            const auto* cap = b->getNodeAs<KeyCap>(KeyCap::kName);
            if (cap && cap->number() == number && b->isVisibleInTree()) {
                const engine::Rect2 r = b->globalRect();
                // The button's middle stands in for the pointer while the press runs, so the
                // answer's effects appear there.
                screen_.pressFromKeys(r.position + r.size * 0.5f, [b] { b->but().activate(); });
                return true;
            }
        }
        return false;
    }
    engine::Control* layer = screen_.flagLayer();
    if (!layer)
        return false;
    for (const auto& child : layer->children()) {
        auto* flag = dynamic_cast<explore::FlagNode2d*>(child.get());
        const auto* cap = flag ? flag->getNodeAs<KeyCap>(KeyCap::kName) : nullptr;
        // A right flag that is fading out still has its cap, but the screen ignores a second
        // answer to the same card.
        if (cap && cap->number() == number && !flag->isQueuedForDeletion()) {
            const engine::Rect2 r = flag->windowRect();
            // A flag's rectangle is in window pixels and has to be converted; a button's is
            // already in layout units.
            screen_.pressFromKeys(
                menu_.ui.layoutScale().toLayout(r.position + r.size * 0.5f),
                [this, flag] { screen_.checkAnswerButton(flag->country, flag); });
            return true;
        }
    }
    return false;
}

}  // namespace game::quiz
