#pragma once

// The quiz screens and the widgets they put over the map.
#include "game/quiz/banner_guess.hpp"
#include "game/quiz/capital_icon.hpp"
#include "game/quiz/country_name.hpp"
#include "game/quiz/flag_card.hpp"
#include "game/quiz/flag_detail_banner2.hpp"
#include "game/quiz/quiz_context.hpp"
#include "game/quiz/quiz_mode.hpp"
#include "game/quiz/quiz_rules.hpp"
#include "game/quiz/quiz_screen.hpp"
#include "game/quiz/time_panel.hpp"
