#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace game::explore {

// The flag list's search: the typed text followed by "*", compared with a country's name
// without regard to letter case. In the pattern "*" stands for any run of characters (also
// none), "?" for any one character but ".", and every other character for itself; so ordinary
// text keeps the names that begin with it. Case is folded the Unicode way (utf8proc), after
// composing, so that "É" typed finds "élan" and "ДА" finds "Дания".
class SearchPattern {
public:
    explicit SearchPattern(std::string_view typed);

    // A name as the pattern compares it: case-folded code points. Rows keep theirs, so that a
    // keystroke folds the typed text only. With `dropMarks` the accents go too ("é" is "e").
    static std::vector<std::int32_t> fold(std::string_view text, bool dropMarks = false);

    bool matches(const std::vector<std::int32_t>& foldedName) const;
    bool matches(std::string_view name) const { return matches(fold(name)); }
    // The empty text keeps every name.
    bool matchesAll() const { return pattern_.size() == 1; }

private:
    std::vector<std::int32_t> pattern_;
};

}  // namespace game::explore
