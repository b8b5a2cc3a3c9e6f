/*
 * Stands in for a real platform with state the caller controls. Resizes and injected events
 * collect in one queue that pollEvents hands over in order, and opened addresses are logged and
 * recorded. Default user data goes to a scratch folder that the destructor deletes.
 */
#include "engine/platform/headless/headless_platform.hpp"

#include <unistd.h>
#include <algorithm>
#include <atomic>
#include <filesystem>
#include <system_error>

#include <glm/common.hpp>
#include <utility>

#include "engine/core/log.hpp"
#include "engine/platform/locale_name.hpp"

namespace engine {

namespace {

// The process id separates concurrent runs, and the counter separates instances within one
// process.
std::filesystem::path scratchFolderName() {
    static std::atomic<unsigned> counter{0};
    std::error_code ec;
    std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    if (ec)
        base = "/tmp";
    return base /
           ("atlastap-headless-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
}

}  // namespace

HeadlessPlatform::HeadlessPlatform(glm::ivec2 windowSize)
    : scratchDataDir_(scratchFolderName()), size_(windowSize) {
    setDefaultUserDataDir(scratchDataDir_);
}

HeadlessPlatform::~HeadlessPlatform() {
    std::error_code ec;
    // The error_code overload reports failure through ec, which is ignored, so a folder that
    // cannot be removed does not throw from the destructor.
    std::filesystem::remove_all(scratchDataDir_, ec);
}

void HeadlessPlatform::setSystemLocale(std::string_view name) {
    locale_ = normalizeLocale(name);
}

int HeadlessPlatform::orientation() const {
    return size_.y > size_.x ? 1 : 0;
}


void HeadlessPlatform::setWindowSize(glm::ivec2 size) {
    // Clamped before comparing, so 0 by 600 becomes 1 by 600, and asking for it again queues no
    // second event.
    size = glm::max(size, glm::ivec2(1));
    if (size == size_)
        return;
    size_ = size;
    pending_.emplace_back(WindowResizedEvent{size_});
}

PixelRect HeadlessPlatform::safeArea() const {
    return safeAreaSet_ ? safeArea_ : PixelRect{{0, 0}, size_};
}

void HeadlessPlatform::setSafeArea(PixelRect area) {
    safeArea_ = area;
    safeAreaSet_ = true;
}

void HeadlessPlatform::clearSafeArea() {
    safeAreaSet_ = false;
}

bool HeadlessPlatform::openCheckedUrl(const WebAddress& address) {
    logInfo("platform", "open-url " + address.text);
    opened_.push_back(address.text);
    return true;
}

std::vector<PlatformEvent> HeadlessPlatform::pollEvents() {
    // Leaves pending_ empty, so each event is delivered once.
    return std::exchange(pending_, {});
}

void HeadlessPlatform::injectEvent(PlatformEvent event) {
    pending_.push_back(std::move(event));
}

}  // namespace engine
