#pragma once

#include <string_view>

namespace game {

// The pass phrase of the settings file, fixed at build time. Every build must use the same one,
// or players lose their progress. Never print or log it.
std::string_view settingsPassphrase();

}  // namespace game
