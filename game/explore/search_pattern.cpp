#include "game/explore/search_pattern.hpp"

#include <cstdlib>

#include <utf8proc.h>

#include "engine/core/log.hpp"

namespace game::explore {
namespace {

constexpr std::int32_t kAnyRun = '*';
constexpr std::int32_t kAnyOne = '?';
constexpr std::int32_t kFullStop = '.';

}  // namespace

std::vector<std::int32_t> SearchPattern::fold(std::string_view text, bool dropMarks) {
    std::vector<std::int32_t> out;
    utf8proc_uint8_t* mapped = nullptr;
    // Decomposed, an accent is a mark of its own after its letter, which can then be dropped.
    const auto options = static_cast<utf8proc_option_t>(
        UTF8PROC_STABLE | UTF8PROC_CASEFOLD |
        (dropMarks ? UTF8PROC_DECOMPOSE | UTF8PROC_STRIPMARK : UTF8PROC_COMPOSE));
    const utf8proc_ssize_t n =
        utf8proc_map(reinterpret_cast<const utf8proc_uint8_t*>(text.data()),
                     static_cast<utf8proc_ssize_t>(text.size()), &mapped, options);
    if (n < 0) {
        // Not UTF-8: the bytes stand for themselves, so a search never fails outright.
        engine::logWarn("explore", "search text is not UTF-8; comparing it byte by byte");
        for (unsigned char c : text)
            out.push_back(c);
        return out;
    }
    out.reserve(static_cast<std::size_t>(n));
    for (utf8proc_ssize_t i = 0; i < n;) {
        utf8proc_int32_t cp = 0;
        const utf8proc_ssize_t step = utf8proc_iterate(mapped + i, n - i, &cp);
        if (step <= 0)
            break;
        out.push_back(cp);
        i += step;
    }
    std::free(mapped);
    return out;
}

SearchPattern::SearchPattern(std::string_view typed) : pattern_(fold(typed)) {
    pattern_.push_back(kAnyRun);
}

// The usual greedy match with one point to return to: the last "*" and where it started
// swallowing. Linear in practice, and at most name x pattern steps.
bool SearchPattern::matches(const std::vector<std::int32_t>& name) const {
    std::size_t n = 0, p = 0;
    std::size_t starP = std::string::npos, starN = 0;
    while (n < name.size()) {
        if (p < pattern_.size() && pattern_[p] == kAnyRun) {
            starP = p++;
            starN = n;
        } else if (p < pattern_.size() &&
                   (pattern_[p] == name[n] || (pattern_[p] == kAnyOne && name[n] != kFullStop))) {
            ++p;
            ++n;
        } else if (starP != std::string::npos) {
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern_.size() && pattern_[p] == kAnyRun)
        ++p;
    return p == pattern_.size();
}

}  // namespace game::explore
