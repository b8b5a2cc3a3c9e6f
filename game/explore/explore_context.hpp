#pragma once

#include <string>

#include "game/map/continent_base.hpp"
#include "game/menus/menu_context.hpp"

namespace engine {
class HttpClient;
}

namespace game::explore {

// What the explore screen takes from the run: the map's and the menus' services, the HTTP
// client of the encyclopedia lookup and the lookup's API origin. Every reference outlives the
// screen.
struct ExploreContext {
    map::MapContext map;
    menus::MenuContext menu;
    engine::HttpClient& http;
    std::string wikidataBase;
};

}  // namespace game::explore
