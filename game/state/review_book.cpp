/*
 * Counts missed countries by continent and mode in the settings tree, and lists those waiting for
 * review. A round with wrong answers raises the counts, and a round without any lowers that of the
 * asked country until it drops out. Changes are made in place in the working settings, and saving
 * them is left to other code. The reading methods treat a missing or malformed layer as empty.
 */
#include "game/state/review_book.hpp"

#include <algorithm>
#include <utility>

#include "game/state/global.hpp"

namespace game {
namespace {

const Variant* dictAt(const Variant& dict, const std::string& key) {
    if (!dict.is_object())
        return nullptr;
    const auto it = dict.find(key);
    return it != dict.end() && it->is_object() ? &*it : nullptr;
}

// The dictionary under `key`, made one when it is missing or holds something else.
Variant& objectAt(Variant& dict, const std::string& key) {
    // For a missing key, operator[] adds a null entry, which then fails the object test like any
    // other wrong type.
    Variant& v = dict[key];
    if (!v.is_object())
        v = Variant::object();
    return v;
}

}  // namespace

void ReviewBook::noteRound(const std::string& continent, const std::string& mode,
                           const std::string& asked, const std::vector<std::string>& wrong) {
    if (continent.empty() || mode.empty() || asked.empty())
        return;
    Variant& all = global_.get_setting(kSection, kKey);
    if (!all.is_object())
        all = Variant::object();
    Variant& modes = objectAt(all, continent);
    Variant& countries = objectAt(modes, mode);
    if (wrong.empty()) {
        const auto it = countries.find(asked);
        if (it == countries.end())
            return;
        // A count that cannot be read is taken as 1, so a single clean round removes it. A count
        // of 3 becomes 2, and a count of 1 is erased.
        const std::int64_t left = engine::variantToInt(*it).value_or(1) - 1;
        if (left > 0) {
            *it = left;
        } else {
            countries.erase(it);
        }
    } else {
        // Each country gains at most one per round: asked A with wrong answers B, B and A raises A
        // by one and B by one.
        std::vector<std::string> missed{asked};
        for (const std::string& w : wrong) {
            if (std::find(missed.begin(), missed.end(), w) == missed.end())
                missed.push_back(w);
        }
        for (const std::string& key : missed) {
            Variant& count = countries[key];
            count = engine::variantToInt(count).value_or(0) + 1;
        }
    }
    // Nothing left to review leaves no empty dictionaries behind in the file.
    if (countries.empty()) {
        // `countries` refers into the entry erased here, and `modes` into the one erased next, so
        // neither may be used after its erase.
        modes.erase(mode);
        if (modes.empty())
            all.erase(continent);
    }
}

std::vector<std::string> ReviewBook::waiting(const std::string& continent,
                                             const std::string& mode) const {
    const Variant& all = std::as_const(global_).get_setting(kSection, kKey);
    const Variant* modes = dictAt(all, continent);
    const Variant* countries = modes ? dictAt(*modes, mode) : nullptr;
    if (!countries)
        return {};
    std::vector<std::pair<std::int64_t, std::string>> found;
    for (const auto& [key, count] : countries->items()) {
        const std::int64_t n = engine::variantToInt(count).value_or(0);
        // The negated count lets the plain ascending sort put the most missed first and order
        // equal counts by key: C 1, B 3, A 1 comes out as B, A, C.
        if (n > 0)
            found.emplace_back(-n, key);
    }
    std::sort(found.begin(), found.end());
    std::vector<std::string> out;
    out.reserve(found.size());
    for (auto& f : found)
        out.push_back(std::move(f.second));
    return out;
}

int ReviewBook::waitingCount(const std::string& continent) const {
    const Variant& all = std::as_const(global_).get_setting(kSection, kKey);
    const Variant* modes = dictAt(all, continent);
    if (!modes)
        return 0;
    int n = 0;
    // A country waiting in two modes counts twice, since the lists of the modes are simply added
    // up.
    for (const auto& [mode, countries] : modes->items())
        n += static_cast<int>(waiting(continent, mode).size());
    return n;
}

}  // namespace game
