#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/variant.hpp"

// The arithmetic of a quiz level, kept apart from the screens so that each rule reads in one
// place.
namespace game::quiz::rules {

// Accuracy in percent after `right` right answers of `all` counted taps: (100 / all) * right in
// double precision, in that order, rounded to the nearest whole number with halves away from
// zero. The order matters: 145 of 232 falls just below 62.5 and gives 62. No tap gives 0.
double accuracy(int right, int all);

// The grey that the exclusion mode paints an answer colour: every channel the mean of the three.
glm::vec4 greyOf(glm::vec4 colour);

// The choices of a card: `asked` first, then the entries of `shuffled` other than it, in their
// order, until there are `count` (fewer when the list runs out). The caller shuffles them.
std::vector<std::string> choiceWalk(const std::string& asked,
                                    const std::vector<std::string>& shuffled, std::size_t count);

// The colour of a hue, saturation and value, each from 0 to 1, fully opaque.
glm::vec4 fromHsv(float hue, float saturation, float value);

// Merges `patch` into `target` in place and returns it: where the target's value for a key of
// `patch` is a dictionary, the patch's value is merged into it by the same rule; otherwise the
// patch's value replaces it. Storing one level's best so keeps every other entry.
engine::Variant& mergeDictionary(engine::Variant& target, const engine::Variant& patch);

// The stored best under continent and level key of a "scoreDict", 0 when either is missing or
// the entry is not a number.
double previousBest(const engine::Variant& scoreDict, std::string_view continent,
                    std::string_view levelKey);

}  // namespace game::quiz::rules
