/*
 * Holds the behaviour that does not depend on the backend: which orientation requests turn the
 * window, which web addresses go on to the browser, and when the user-data folder is created. The
 * backend's virtual functions do the system's part after the checks here have passed.
 */
#include "engine/platform/platform.hpp"

#include <cstdlib>

#include "engine/core/log.hpp"
#include "engine/platform/user_data_dir.hpp"

namespace engine {

Platform::Platform()
    : userDataDir_(defaultUserDataDir(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"))) {}

void Platform::setOrientation(int code) {
    if (code != 0 && code != 1) {
        logWarn("platform", "unknown orientation " + std::to_string(code) + ", kept as it is");
        return;
    }
    if (code == requestedOrientation_)
        return;
    // Stored before the shape is compared, so a request that the window already meets also counts
    // as the last one.
    requestedOrientation_ = code;
    if (orientation() != code)
        swapWindowSides();
}

bool Platform::openUrl(std::string_view url) {
    const auto address = parseHttpsAddress(url);
    if (!address) {
        logWarn("platform", "refused to open a web address that is not a plain https one");
        onUrlRefused(url);
        return false;
    }
    return openCheckedUrl(*address);
}

const std::filesystem::path& Platform::userDataDir() const {
    if (!userDataDirChecked_) {
        // Set before the attempt, so a folder that could not be created is not tried again on each
        // call.
        userDataDirChecked_ = true;
        ensureDirectory(userDataDir_);
    }
    return userDataDir_;
}

void Platform::setDefaultUserDataDir(std::filesystem::path dir) {
    userDataDir_ = std::move(dir);
    userDataDirChecked_ = false;
}

bool Platform::setUserDataDir(std::filesystem::path dir) {
    userDataDir_ = std::move(dir);
    userDataDirChecked_ = true;
    return ensureDirectory(userDataDir_);
}

}  // namespace engine
