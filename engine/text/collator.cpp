/*
 * Sorts positions instead of the strings themselves, with less() as the comparison, so the
 * caller's vector stays as it was.
 */
#include "engine/text/collator.hpp"

#include <algorithm>
#include <numeric>

namespace engine {

std::vector<std::size_t> Collator::order(const std::vector<std::string>& texts) const {
    std::vector<std::size_t> out(texts.size());
    std::iota(out.begin(), out.end(), std::size_t{0});
    std::stable_sort(out.begin(), out.end(),
                     [&](std::size_t a, std::size_t b) { return less(texts[a], texts[b]); });
    return out;
}

}  // namespace engine
