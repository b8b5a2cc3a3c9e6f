#pragma once

#include "game/map/continent_base.hpp"
#include "game/menus/menu_context.hpp"

namespace engine {
class Audio;
}

namespace game::quiz {

// What a quiz screen takes from the run: the map's services, the menus' (state, ads, platform,
// UI, fonts) and the sound service. Every reference outlives the screen.
struct QuizContext {
    map::MapContext map;
    menus::MenuContext menu;
    engine::Audio& audio;
};

}  // namespace game::quiz
