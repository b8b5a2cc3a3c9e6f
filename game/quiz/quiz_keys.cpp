#include "game/quiz/quiz_keys.hpp"

#include <string>
#include <utility>
#include <vector>

#include "engine/io/translation_catalogue.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/focus_chain.hpp"
#include "engine/ui/ui_root.hpp"
#include "game/explore/flag_node_2d.hpp"
#include "game/map/continent_base.hpp"
#include "game/map/map_country_inst.hpp"
#include "game/map/tags.hpp"
#include "game/menus/menu_context.hpp"
#include "game/quiz/button_small.hpp"
#include "game/quiz/guess_table.hpp"
#include "game/quiz/key_cap.hpp"
#include "game/quiz/quiz_screen.hpp"
#include "game/quiz/type_ahead.hpp"

namespace game::quiz {
namespace {

std::string capitalOf(const map::ContinentBase& map, const std::string& key) {
    if (!map.json)
        return {};
    const auto it = map.json->find(key);
    if (it == map.json->end())
        return {};
    const auto cap = it->find("cap");
    return cap != it->end() && cap->is_string() ? cap->get<std::string>() : std::string{};
}

}  // namespace

QuizKeys::QuizKeys(QuizScreen& screen, const menus::MenuContext& menu)
    : screen_(screen), menu_(menu) {}

bool QuizKeys::keyInput(const engine::KeyEvent& key) {
    using K = engine::KeyEvent::Key;
    if (!key.pressed || screen_.endGame())
        return false;
    TypeAhead* typed = screen_.typeAhead();
    if (typed && typed->isOpen()) {
        switch (key.key) {
            case K::Up: typed->movePick(-1); return true;
            case K::Down: typed->movePick(1); return true;
            case K::Backspace: typed->backspace(); return true;
            case K::Enter:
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
    if (key.key == K::Digit && key.firstPress())
        return pressAnswer(key.digit());
    return false;
}

bool QuizKeys::textInput(const engine::TextInputEvent& text) {
    TypeAhead* typed = screen_.typeAhead();
    if (!typed || screen_.endGame())
        return false;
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

void QuizKeys::offerTypedChoices() {
    const map::ContinentBase& map = screen_.continentBase();
    const bool capitals = screen_.mode().prompt == Prompt::Capital;
    std::vector<TypeAhead::Choice> choices;
    for (const map::MapCountryInst* country : map.countries()) {
        if (!country->hasTag(screen_.continent()) || !country->hasTag(map::tags::kFirstMap))
            continue;
        const std::string shown = capitals ? capitalOf(map, country->name()) : country->name();
        if (!shown.empty())
            choices.push_back({country->name(), menu_.catalogue.translate(shown)});
    }
    screen_.typeAhead()->setChoices(std::move(choices));
}

void QuizKeys::answerTyped() {
    TypeAhead* typed = screen_.typeAhead();
    const std::string key = typed->pickedKey();
    if (key.empty())
        return;  // nothing matches: the letters stay for the player to mend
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
            if (flag && !flag->isQueuedForDeletion())
                answers.push_back(flag);
        }
    }
    for (engine::Control* a : answers) {
        if (a->getNode(KeyCap::kName))
            return;
    }
    std::vector<engine::Rect2> rects;
    for (engine::Control* a : answers) {
        const auto* flag = dynamic_cast<explore::FlagNode2d*>(a);
        const engine::Rect2 r = flag ? flag->windowRect() : a->globalRect();
        if (r.size.x <= 0.0f)
            return;  // not placed yet
        rects.push_back(r);
    }
    int number = 1;
    for (const std::size_t i : engine::readingOrder(rects)) {
        auto* cap = answers[i]->emplaceChild<KeyCap>(menu_.fonts);
        cap->setLayoutPreset(engine::LayoutPreset::TopLeft, false);
        cap->setOffsets(-KeyCap::kSize * 0.25f, -KeyCap::kSize * 0.25f, KeyCap::kSize * 0.75f,
                        KeyCap::kSize * 0.75f);
        cap->setNumber(number++);
    }
}

bool QuizKeys::pressAnswer(int number) {
    numberAnswers();
    if (GuessTable* table = screen_.guessTable()) {
        for (ButtonSmall* b : table->buttons()) {
            const auto* cap = b->getNodeAs<KeyCap>(KeyCap::kName);
            if (cap && cap->number() == number && b->isVisibleInTree()) {
                const engine::Rect2 r = b->globalRect();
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
        if (cap && cap->number() == number && !flag->isQueuedForDeletion()) {
            const engine::Rect2 r = flag->windowRect();
            screen_.pressFromKeys(
                menu_.ui.layoutScale().toLayout(r.position + r.size * 0.5f),
                [this, flag] { screen_.checkAnswerButton(flag->country, flag); });
            return true;
        }
    }
    return false;
}

}  // namespace game::quiz
