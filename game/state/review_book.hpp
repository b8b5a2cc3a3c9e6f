#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

class Global;

// The countries a player missed, per continent and mode (the mode's level-key stem), each with
// a count: a round with a wrong answer counts its asked country and every country wrongly
// chosen in it once more; a round answered right at the first try counts its asked country once
// less, and a country at 0 waits no longer. Kept in the working settings; stored by the next
// save.
class ReviewBook {
public:
    static constexpr std::string_view kSection = "review";
    static constexpr std::string_view kKey = "missed";

    explicit ReviewBook(Global& global) : global_(global) {}

    // One finished round: `wrong` are the countries chosen wrongly before the right answer,
    // empty when it came at once.
    void noteRound(const std::string& continent, const std::string& mode, const std::string& asked,
                   const std::vector<std::string>& wrong);
    // The waiting countries of a continent and mode, the most missed first, then by key.
    std::vector<std::string> waiting(const std::string& continent, const std::string& mode) const;
    // How many countries of a continent wait, over every mode.
    int waitingCount(const std::string& continent) const;

private:
    Global& global_;
};

}  // namespace game
