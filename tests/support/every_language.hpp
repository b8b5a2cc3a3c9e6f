#pragma once

#include <string>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>

#include "game/menus/languages.hpp"

namespace tests_support {

// Every language of the game in a standing and a lying window, as test parameters.
using LanguageWindow = std::pair<std::string, glm::ivec2>;

inline std::vector<LanguageWindow> everyLanguageStandingAndLying() {
    std::vector<LanguageWindow> all;
    for (const game::menus::Language& l : game::menus::kLanguages) {
        all.emplace_back(std::string(l.code), glm::ivec2(540, 960));
        all.emplace_back(std::string(l.code), glm::ivec2(960, 540));
    }
    return all;
}

// "ru_540": the parameter's name in the test's.
struct LanguageWindowName {
    template <class Info>
    std::string operator()(const Info& info) const {
        return info.param.first + "_" + std::to_string(info.param.second.x);
    }
};

}  // namespace tests_support
