/*
 * Works out scores, colours, choices and stored bests from its arguments alone, with no state kept
 * between calls. Only mergeDictionary changes what it is given; saving a best reads the old one
 * with previousBest, then merges in a patch holding the new one.
 */
#include "game/quiz/quiz_rules.hpp"

#include <cmath>
#include <string>

#include <glm/gtx/color_space.hpp>

namespace game::quiz::rules {

double accuracy(int right, int all) {
    if (all <= 0)
        return 0.0;
    const double value = (100.0 / static_cast<double>(all)) * static_cast<double>(right);
    // std::round rounds halves away from zero.
    return std::round(value);
}

glm::vec4 greyOf(glm::vec4 colour) {
    const float mean = (colour.r + colour.g + colour.b) / 3.0f;
    return {mean, mean, mean, colour.a};
}

std::vector<std::string> choiceWalk(const std::string& asked,
                                    const std::vector<std::string>& shuffled, std::size_t count) {
    // With "b" asked, "a", "b", "c", "d" shuffled and a count of 3, the result is "b", "a", "c".
    // The asked key is there even for a count of 0.
    std::vector<std::string> out{asked};
    for (const std::string& key : shuffled) {
        if (out.size() >= count)
            break;
        if (key != asked)
            out.push_back(key);
    }
    return out;
}

glm::vec4 fromHsv(float hue, float saturation, float value) {
    // The library takes the hue in degrees, so 0.5 becomes 180.
    return {glm::rgbColor(glm::vec3(hue * 360.0f, saturation, value)), 1.0f};
}

engine::Variant& mergeDictionary(engine::Variant& target, const engine::Variant& patch) {
    if (!target.is_object())
        target = engine::Variant::object();
    if (!patch.is_object())
        return target;
    for (const auto& [key, value] : patch.items()) {
        auto it = target.find(key);
        if (it != target.end() && it->is_object()) {
            // A patch value that is not a dictionary returns early there and leaves the target's
            // dictionary as it was.
            mergeDictionary(*it, value);
        } else {
            target[key] = value;
        }
    }
    return target;
}

double previousBest(const engine::Variant& scoreDict, std::string_view continent,
                    std::string_view levelKey) {
    if (!scoreDict.is_object())
        return 0.0;
    const auto levels = scoreDict.find(std::string(continent));
    if (levels == scoreDict.end() || !levels->is_object())
        return 0.0;
    const auto best = levels->find(std::string(levelKey));
    if (best == levels->end())
        return 0.0;
    return engine::variantToReal(*best).value_or(0.0);
}

}  // namespace game::quiz::rules
