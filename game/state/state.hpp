#pragma once

// Game state and data: settings and progress, session fields, country data and the flag atlas.
#include "game/state/country_data.hpp"
#include "game/state/first_lines.hpp"
#include "game/state/game_catalogue.hpp"
#include "game/state/global.hpp"
#include "game/state/settings_passphrase.hpp"
#include "game/state/sheet_class.hpp"
