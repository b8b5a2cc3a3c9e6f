#pragma once

#include <string_view>

namespace game {

class Global;

// Which modes have shown their first line, the one sentence under the card that tells a
// newcomer what to do. Kept in a section of its own ("guide", key "firstLinesShown": a list of
// mode stems), which a progress reset keeps, as it keeps the settings: the player is no
// newcomer again.
class FirstLines {
public:
    static constexpr std::string_view kSection = "guide";
    static constexpr std::string_view kKey = "firstLinesShown";

    explicit FirstLines(Global& global) : global_(global) {}

    bool shown(std::string_view stem) const;
    // Notes the mode and saves the settings file at once, as every setting change does.
    void markShown(std::string_view stem);

private:
    Global& global_;
};

}  // namespace game
