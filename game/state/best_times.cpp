/*
 * Reads and updates the level times kept in the settings tree, nested by continent and then by
 * level key. Reading treats a missing or malformed layer as no times at all, while recording
 * builds the layers it needs. A new time is written in place into the working settings and reaches
 * the disk only when they are saved elsewhere.
 */
#include "game/state/best_times.hpp"

#include <algorithm>
#include <utility>

#include "game/state/global.hpp"

namespace game {

BestTimes::Times BestTimes::of(const std::string& continent, const std::string& levelKey) const {
    const Variant& all = std::as_const(global_).get_setting(kSection, kKey);
    Times t;
    if (!all.is_object())
        return t;
    const auto c = all.find(continent);
    if (c == all.end() || !c->is_object())
        return t;
    const auto l = c->find(levelKey);
    if (l == c->end() || !l->is_object())
        return t;
    auto read = [&](const char* field) -> std::int64_t {
        const auto f = l->find(field);
        // A missing field, a value that gives no integer and a negative one all read as 0, which
        // stands for no time yet.
        return f == l->end() ? 0 : std::max<std::int64_t>(0, engine::variantToInt(*f).value_or(0));
    };
    t.best = read(kBest);
    t.perfect = read(kPerfect);
    return t;
}

std::int64_t BestTimes::shown(const std::string& continent, const std::string& levelKey) const {
    const Times t = of(continent, levelKey);
    return t.perfect > 0 ? t.perfect : t.best;
}

bool BestTimes::record(const std::string& continent, const std::string& levelKey, double accuracy,
                       bool newBestAccuracy, std::int64_t ms) {
    if (continent.empty() || levelKey.empty() || ms <= 0)
        return false;
    // Taken as a copy before the writes below, because the return value depends on the old perfect
    // time.
    const Times before = of(continent, levelKey);
    const bool perfect = accuracy >= 100.0;
    // With 0 stored, a perfect run of 61000 ms qualifies; with 61000 stored, another 61000 does
    // not, but 60500 does.
    const bool fasterPerfect = perfect && (before.perfect == 0 || ms < before.perfect);
    if (!newBestAccuracy && !fasterPerfect)
        return false;
    Variant& all = global_.get_setting(kSection, kKey);
    if (!all.is_object())
        all = Variant::object();
    Variant& levels = all[continent];
    if (!levels.is_object())
        levels = Variant::object();
    Variant& entry = levels[levelKey];
    if (!entry.is_object())
        entry = Variant::object();
    if (newBestAccuracy)
        entry[kBest] = ms;
    if (fasterPerfect)
        entry[kPerfect] = ms;
    // The first time at 100 % sets the time; only a later, faster one beats it.
    return fasterPerfect && before.perfect > 0;
}

}  // namespace game
