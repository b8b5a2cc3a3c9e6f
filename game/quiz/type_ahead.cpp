/*
 * Keeps the typed letters, the choices on offer and the ranked matches between them, and draws
 * them as a card with a few rows. Each change runs the same path: the letters or choices are
 * altered, match() rebuilds the matches and bounds the pick, and show() redraws from that state.
 * Moving the pick or the card only needs show(). The matches point into the entries, so the two
 * must be rebuilt together.
 */
#include "game/quiz/type_ahead.hpp"

#include <algorithm>
#include <string>

#include "engine/ui/label.hpp"
#include "engine/ui/panel.hpp"
#include "game/explore/search_pattern.hpp"
#include "game/menus/font_shelf.hpp"
#include "game/menus/menu_style.hpp"

namespace game::quiz {
namespace {

constexpr float kTypedFontSize = 24.0f;
constexpr float kRowFontSize = 20.0f;
// Measured from the card's edge, for the typed letters and the rows' names alike.
constexpr float kTextInset = 14.0f;

// Bytes of the last UTF-8 character of a non-empty text.
std::size_t lastCharacterStart(const std::string& text) {
    // The text must not be empty, or the subtraction would wrap around. Bytes of the form 10xxxxxx
    // continue a character, so for "é" (C3 A9) the loop steps back from A9 to C3.
    std::size_t i = text.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80)
        --i;
    return i;
}

}  // namespace

// card (a white card) holding typed, the letters so far, more, the count of matches past the
// rows, and row0..row4, each a panel (the pick's is green) holding name.
TypeAhead::TypeAhead(menus::FontShelf& fonts) : Control(kName), fonts_(fonts) {
    setMouseFilter(engine::MouseFilter::Ignore);
    // Anchored to the middle of the parent's top edge, which is why show() gives offsets of half
    // the width to either side.
    setLayoutPreset(engine::LayoutPreset::CenterTop, false);
    card_ = emplaceChild<engine::Panel>("card");
    card_->setLayoutPreset(engine::LayoutPreset::FullRect);
    card_->setStyle(menus::style::cardBox());
    // The map under the card is not tapped through it.
    card_->setMouseFilter(engine::MouseFilter::Stop);
    typedLabel_ = card_->emplaceChild<engine::Label>("typed");
    typedLabel_->setTranslate(false);
    typedLabel_->setFont(fonts_.copy("resize1", kTypedFontSize));
    typedLabel_->setHorizontalAlignment(engine::HorizontalAlignment::Left);
    typedLabel_->setVerticalAlignment(engine::VerticalAlignment::Center);
    typedLabel_->setClipText(true);
    typedLabel_->setMouseFilter(engine::MouseFilter::Ignore);
    typedLabel_->setLayoutPreset(engine::LayoutPreset::TopWide);
    typedLabel_->setOffsets(kTextInset, kPadding, -kTextInset, kPadding + kTypedHeight);
    moreLabel_ = card_->emplaceChild<engine::Label>("more");
    moreLabel_->setTranslate(false);
    moreLabel_->setFont(fonts_.copy("resize1", kRowFontSize));
    moreLabel_->setFontColor(menus::style::muted());
    moreLabel_->setHorizontalAlignment(engine::HorizontalAlignment::Right);
    moreLabel_->setVerticalAlignment(engine::VerticalAlignment::Center);
    moreLabel_->setMouseFilter(engine::MouseFilter::Ignore);
    moreLabel_->setLayoutPreset(engine::LayoutPreset::TopWide);
    // The same strip as the typed letters: they are aligned left, the count right.
    moreLabel_->setOffsets(kTextInset, kPadding, -kTextInset, kPadding + kTypedHeight);
    for (std::size_t i = 0; i < kRows; ++i) {
        auto* row = card_->emplaceChild<engine::Panel>("row" + std::to_string(i));
        row->setMouseFilter(engine::MouseFilter::Ignore);
        row->setLayoutPreset(engine::LayoutPreset::TopWide);
        // Rows follow the typed strip without gaps: row 2 starts at 6 + 40 + 2 * 34 = 114.
        const float top = kPadding + kTypedHeight + kRowHeight * static_cast<float>(i);
        row->setOffsets(kPadding, top, -kPadding, top + kRowHeight);
        auto* name = row->emplaceChild<engine::Label>("name");
        name->setTranslate(false);
        name->setFont(fonts_.copy("resize1", kRowFontSize));
        name->setHorizontalAlignment(engine::HorizontalAlignment::Left);
        name->setVerticalAlignment(engine::VerticalAlignment::Center);
        name->setClipText(true);
        name->setMouseFilter(engine::MouseFilter::Ignore);
        name->setLayoutPreset(engine::LayoutPreset::FullRect);
        // The row already lies kPadding inside the card, so only the other 8 units are added to
        // line its name up with the typed letters.
        name->setOffsets(kTextInset - kPadding, 0.0f, -(kTextInset - kPadding), 0.0f);
        rows_.push_back(row);
        rowLabels_.push_back(name);
    }
    // Nothing is typed yet, so this hides the card and gives it its first size.
    show();
}

std::vector<std::int32_t> TypeAhead::fold(std::string_view text) {
    return explore::SearchPattern::fold(text, true);
}

void TypeAhead::setChoices(std::vector<Choice> choices) {
    // Read before the entries are cleared, since the matches point into them.
    const std::string picked = pickedKey();
    entries_.clear();
    entries_.reserve(choices.size());
    for (Choice& c : choices) {
        // The names are folded before the choice is moved into its entry, which would leave them
        // unspecified.
        std::vector<std::int32_t> folded = fold(c.shown);
        std::vector<std::vector<std::int32_t>> shortNames;
        for (const std::string& s : c.shortNames)
            shortNames.push_back(fold(s));
        entries_.push_back({std::move(c), std::move(folded), std::move(shortNames)});
    }
    // Sorts by folded code points, so accents and capitals do not affect the order. It must come
    // before match(), which takes the addresses of the entries.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.folded < b.folded; });
    match();
    // The pick stays on its country while it still matches.
    for (std::size_t i = 0; i < matches_.size(); ++i) {
        // If the country no longer matches, the pick keeps its old index, as bounded by match().
        if (matches_[i]->choice.key == picked)
            pick_ = i;
    }
    show();
}

void TypeAhead::type(std::string_view text) {
    // Works byte by byte: the bytes of a multi-byte UTF-8 character are all 0x80 or above, so they
    // pass the filter whole.
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || u == 0x7f || (c >= '0' && c <= '9'))
            continue;
        // Drops leading and doubled blanks, also across calls: "  New  York1" becomes "New York".
        if (c == ' ' && (typed_.empty() || typed_.back() == ' '))
            continue;
        typed_ += c;
    }
    // New letters give a new ranking, so the pick returns to the best match.
    pick_ = 0;
    match();
    show();
}

void TypeAhead::backspace() {
    if (typed_.empty())
        return;
    // Cuts from the first byte of the last character, so no half of a UTF-8 sequence stays behind.
    typed_.erase(lastCharacterStart(typed_));
    pick_ = 0;
    match();
    show();
}

void TypeAhead::clear() {
    typed_.clear();
    pick_ = 0;
    match();
    show();
}

void TypeAhead::movePick(int step) {
    if (matches_.empty())
        return;
    const auto last = static_cast<long>(matches_.size()) - 1;
    // Signed arithmetic lets a step of -1 from 0 clamp to 0 instead of wrapping around.
    pick_ = static_cast<std::size_t>(std::clamp(static_cast<long>(pick_) + step, 0L, last));
    show();
}

// The keys follow the order of the matches: by rank first, alphabetical within a rank.
std::vector<std::string> TypeAhead::matchKeys() const {
    std::vector<std::string> keys;
    for (const Entry* e : matches_)
        keys.push_back(e->choice.key);
    return keys;
}

std::string TypeAhead::pickedKey() const {
    return pick_ < matches_.size() ? matches_[pick_]->choice.key : std::string{};
}

void TypeAhead::placeAt(float top) {
    top_ = top;
    show();
}

void TypeAhead::match() {
    matches_.clear();
    // A blank typed at the end is still a blank of the name ("South " keeps only two-word names).
    const std::vector<std::int32_t> prefix = fold(typed_);
    // An empty prefix starts every name, so without this return all entries would match.
    if (prefix.empty())
        return;
    std::vector<std::pair<int, const Entry*>> ranked;
    for (const Entry& e : entries_) {
        if (const int r = rank(e, prefix); r >= 0)
            ranked.emplace_back(r, &e);
    }
    // Entries are in alphabetical order already; the sort keeps it within a rank.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [r, e] : ranked)
        matches_.push_back(e);
    // The pick stays a valid index, or 0 when nothing matches, which pickedKey() checks for.
    pick_ = std::min(pick_, matches_.empty() ? 0 : matches_.size() - 1);
}

// The tests run from best to worst and the first that holds decides. For "guinea", "Guinea" gets
// 0, "Guinea-Bissau" 1 and "Papua New Guinea" 2.
int TypeAhead::rank(const Entry& e, const std::vector<std::int32_t>& typed) {
    auto startsAt = [&typed](const std::vector<std::int32_t>& name, std::size_t at) {
        // The length is checked first, so the comparison never reads past the end of a shorter
        // name.
        return name.size() >= at + typed.size() &&
               std::equal(typed.begin(), typed.end(), name.begin() + static_cast<long>(at));
    };
    if (e.folded == typed)
        return 0;
    // Ahead of the prefix test, so that "uk" puts a United Kingdom with the short name "UK" before
    // Ukraine.
    for (const auto& s : e.shortNames) {
        if (s == typed)
            return 0;
    }
    if (startsAt(e.folded, 0))
        return 1;
    // A word starts after a blank, a hyphen, an apostrophe or a bracket.
    for (std::size_t i = 1; i < e.folded.size(); ++i) {
        const std::int32_t before = e.folded[i - 1];
        const bool wordStart = before == ' ' || before == '-' || before == '\'' ||
                               before == 0x2019 || before == '(';
        if (wordStart && startsAt(e.folded, i))
            return 2;
    }
    for (const auto& s : e.shortNames) {
        if (startsAt(s, 0))
            return 3;
    }
    return -1;
}

void TypeAhead::show() {
    setVisible(isOpen());
    // A window of the rows around the pick when there are more matches than rows.
    const std::size_t first =
        pick_ >= kRows ? pick_ + 1 - kRows : 0;
    // With 8 matches and the pick at 6, the window starts at 2 and shows matches 2 to 6, the pick
    // in the last row.
    const std::size_t shown = std::min(kRows, matches_.size() - std::min(matches_.size(), first));
    typedLabel_->setText(typed_);
    typedLabel_->setFontColor(matches_.empty() ? menus::style::muted() : menus::style::text());
    // Counts the matches above the window as well as those below it: 3 in that case.
    const std::size_t beyond = matches_.size() - shown;
    moreLabel_->setText(beyond > 0 ? "+" + std::to_string(beyond) : std::string{});
    for (std::size_t i = 0; i < kRows; ++i) {
        const bool used = i < shown;
        rows_[i]->setVisible(used);
        if (!used)
            continue;
        const std::size_t index = first + i;
        const bool picked = index == pick_;
        engine::StyleBox box;
        box.color = picked ? menus::style::accent() : glm::vec4{0.0f};
        box.cornerRadius = menus::style::kCornerRadius - kPadding * 0.5f;
        rows_[i]->setStyle(box);
        rowLabels_[i]->setText(matches_[index]->choice.shown);
        rowLabels_[i]->setFontColor(picked ? glm::vec4{1.0f} : menus::style::text());
    }
    // The card shrinks to the rows in use: three make 6 + 40 + 102 + 6 = 154, none makes 46,
    // without the lower padding.
    const float height = kPadding + kTypedHeight + kRowHeight * static_cast<float>(shown) +
                         (shown > 0 ? kPadding : 0.0f);
    setOffsets(-kWidth * 0.5f, top_, kWidth * 0.5f, top_ + height);
}

}  // namespace game::quiz
