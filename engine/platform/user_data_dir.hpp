#pragma once

#include <filesystem>

namespace engine {

// Where the game keeps its settings file: $XDG_DATA_HOME/atlastap, or ~/.local/share/atlastap
// when XDG_DATA_HOME is unset or not absolute (as the XDG rules say). Empty when neither
// variable gives a usable folder.
std::filesystem::path defaultUserDataDir(const char* xdgDataHome, const char* home);

// Creates the folder and its parents; false (and a logged message) when that fails.
bool ensureDirectory(const std::filesystem::path& dir);

}  // namespace engine
