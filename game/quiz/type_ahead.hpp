#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/control.hpp"

namespace engine {
class Label;
class Panel;
}  // namespace engine

namespace game::menus {
class FontShelf;
}

namespace game::quiz {

// The typed answer of the map-tap quizzes: a card under the prompt with the letters typed so
// far and the choices they match (case and accents aside, so "cote" finds "Côte d'Ivoire"): a
// name or a short name typed whole first, then the names that start with the letters, then
// those with a later word that does ("macedonia" finds "North Macedonia"), then the short names
// that start with them, alphabetically within each; the best one is picked. Up and Down move the pick; the screen answers the
// picked one on Enter; "+2" at the right of the letters tells of matches beyond the rows shown.
// Hidden while nothing is typed.
class TypeAhead : public engine::Control {
public:
    static constexpr const char* kName = "typeAhead";
    static constexpr std::size_t kRows = 5;
    static constexpr float kWidth = 320.0f;
    static constexpr float kTypedHeight = 40.0f;
    static constexpr float kRowHeight = 34.0f;
    static constexpr float kPadding = 6.0f;

    // One answer the player may type: the country it stands for and the name they read.
    struct Choice {
        std::string key;
        std::string shown;
        // Other names that find it ("UK" for the United Kingdom), not shown.
        std::vector<std::string> shortNames = {};
    };

    explicit TypeAhead(menus::FontShelf& fonts);

    // A name as typing compares it: decomposed, case-folded, accents dropped.
    static std::vector<std::int32_t> fold(std::string_view text);

    // The answers on offer; the typed letters are matched again.
    void setChoices(std::vector<Choice> choices);
    // Appends typed text (control characters and digits dropped; no leading blanks).
    void type(std::string_view text);
    // Removes the last typed character.
    void backspace();
    void clear();
    // Moves the pick among the matches, stopping at either end.
    void movePick(int step);

    bool isOpen() const { return !typed_.empty(); }
    const std::string& typed() const { return typed_; }
    // Keys of the matching choices, in alphabetical order of their names.
    std::vector<std::string> matchKeys() const;
    // The picked choice's key; empty when nothing matches.
    std::string pickedKey() const;
    std::size_t pick() const { return pick_; }

    // Where the card's top edge goes, in its parent's units below the parent's top.
    void placeAt(float top);

    const char* typeName() const override { return "TypeAhead"; }

private:
    struct Entry {
        Choice choice;
        std::vector<std::int32_t> folded;
        std::vector<std::vector<std::int32_t>> shortNames;
    };
    // How well the letters match an entry: 0 best, -1 not at all.
    static int rank(const Entry& e, const std::vector<std::int32_t>& typed);
    void match();
    void show();

    menus::FontShelf& fonts_;
    engine::Panel* card_ = nullptr;
    engine::Label* typedLabel_ = nullptr;
    engine::Label* moreLabel_ = nullptr;
    std::vector<engine::Panel*> rows_;
    std::vector<engine::Label*> rowLabels_;
    std::vector<Entry> entries_;
    std::vector<const Entry*> matches_;
    std::string typed_;
    std::size_t pick_ = 0;
    float top_ = 0.0f;
};

}  // namespace game::quiz
