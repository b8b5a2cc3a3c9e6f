/*
 * Chooses the settings folder from two environment values without touching the disk, and
 * separately creates a folder, reporting failure through the log and a false result.
 */
#include "engine/platform/user_data_dir.hpp"

#include <system_error>

#include "engine/core/log.hpp"

namespace engine {

namespace fs = std::filesystem;

fs::path defaultUserDataDir(const char* xdgDataHome, const char* home) {
    // A null, empty or relative value is passed over, so "data" here falls through to HOME.
    if (xdgDataHome && *xdgDataHome && fs::path(xdgDataHome).is_absolute())
        return fs::path(xdgDataHome) / "atlastap";
    if (home && *home && fs::path(home).is_absolute())
        return fs::path(home) / ".local" / "share" / "atlastap";
    return {};
}

bool ensureDirectory(const fs::path& dir) {
    if (dir.empty()) {
        logError("platform", "no user-data folder: neither XDG_DATA_HOME nor HOME is set");
        return false;
    }
    std::error_code ec;
    fs::create_directories(dir, ec);
    // A folder that already exists leaves ec clear, so repeated calls succeed.
    if (ec || !fs::is_directory(dir)) {
        logError("platform", "cannot create the user-data folder " + dir.string() + ": " +
                                 (ec ? ec.message() : "not a folder"));
        return false;
    }
    return true;
}

}  // namespace engine
