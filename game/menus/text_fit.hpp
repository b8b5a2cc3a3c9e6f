#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace engine {
class Label;
}

namespace game::menus {

class FontShelf;

// Text fitting: after a label got a text of varying length, its wrapped lines are counted and a
// label that needs two or more lines gets a smaller font and tighter lines.
namespace textfit {

// One font for a label: a private copy of `font` at `size` with the extra bottom spacing and
// the label's line spacing where given, or, with `asStored`, the shared font unchanged.
struct FontSetting {
    std::string_view font;
    float size;
    std::optional<float> bottom;
    std::optional<float> spacing;
    bool asStored;
};
inline constexpr std::optional<float> kUnset = std::nullopt;
// A copy of `font` at `size` with the bottom and line spacings where given.
constexpr FontSetting copyOf(std::string_view font, float size,
                             std::optional<float> bottom = kUnset,
                             std::optional<float> spacing = kUnset) {
    return {font, size, bottom, spacing, false};
}
constexpr FontSetting storedFont(std::string_view font) {
    return {font, 0.0f, kUnset, kUnset, true};
}

struct Rule {
    // Put on first (a copy of resize1) and kept for a text of one line; this undoes an earlier
    // shrink. Without it a shrunk label keeps its smaller font for a later short text.
    std::optional<float> baseSize;
    FontSetting twoLines;
    FontSetting threeLines;
};

// The fittings of the game's labels.
inline constexpr Rule kCountryName{40.0f, copyOf("resize1", 24.0f, kUnset, -12.0f),
                                   copyOf("resize1", 20.0f, kUnset, -6.0f)};
inline constexpr Rule kButtonSmall{30.0f, copyOf("resize1", 22.0f, kUnset, -6.0f),
                                   copyOf("resize1", 16.0f, kUnset, -2.0f)};
inline constexpr Rule kFlagLabel{kUnset, copyOf("resize1", 28.0f), copyOf("resize2", 26.0f)};
inline constexpr Rule kGuessCountry{kUnset, copyOf("resize1", 38.0f, -22.0f),
                                    copyOf("resize1", 30.0f, -10.0f)};
inline constexpr Rule kGuessCapital{kUnset, copyOf("resize1", 22.0f, -14.0f),
                                    copyOf("resize1", 22.0f, -14.0f)};
inline constexpr Rule kBannerCountry = kGuessCountry;
inline constexpr Rule kBannerCapital = kGuessCapital;
inline constexpr Rule kNameExploreCountry{kUnset, copyOf("resize1", 24.0f, -12.0f),
                                          copyOf("resize1", 16.0f, -10.0f)};
inline constexpr Rule kNameExploreCapital{kUnset, copyOf("resize1", 20.0f, -14.0f),
                                          copyOf("resize1", 18.0f, -14.0f)};
inline constexpr Rule kBigFlagState{25.0f, copyOf("resize1", 14.0f, -2.0f, -2.0f),
                                    copyOf("resize1", 14.0f, -2.0f, -6.0f)};
inline constexpr Rule kModeTitle{kUnset, copyOf("resize1", 20.0f, kUnset, -6.0f),
                                 copyOf("resize2", 16.0f, kUnset, -6.0f)};
inline constexpr Rule kLanguageButton{kUnset, storedFont("resize1"), storedFont("resize2")};

// Fits `label` now, with the width it was last laid out at: two lines take the two-line
// setting, three or more (or two with a word wider than the line at that setting) the
// three-line one; a word still too wide then breaks at a hyphenation point. A label that clips
// its text and still has lines it cannot show is shrunk further, 2 units a step, down to 10;
// `room`, where given, is the height it may take instead of its own (a plate that grows).
// Returns its line count as measured for the choice.
std::size_t fit(engine::Label& label, const Rule& rule, FontShelf& fonts, float room = 0.0f);
// Fits at the end of the frame, once the label has been laid out with its new text; dropped if
// the label goes first.
void fitLater(engine::Label& label, const Rule& rule, FontShelf& fonts);

// Fits labels that stand side by side to one size: each is fitted as fit() would, and all take
// the setting of the one that came out smallest, so that one screen's titles or answers do not
// mix sizes. Returns the most lines any of them had.
std::size_t fitAll(std::span<engine::Label* const> labels, const Rule& rule, FontShelf& fonts);

// The shrinking loop for a label that must fit its own height: a fresh copy of resizeFit at 20,
// then 18, 16 and 14 while the lines overflow; 12 is never applied. Returns the size applied.
float shrinkToFit(engine::Label& label, FontShelf& fonts);

}  // namespace textfit
}  // namespace game::menus
