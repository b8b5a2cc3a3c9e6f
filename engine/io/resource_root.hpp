#pragma once

#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// The read-only folder of the game's resources. Resource paths are relative to it
// ("json/map3d.json") and may not leave it.
class ResourceRoot {
  public:
    explicit ResourceRoot(std::filesystem::path dir);

    // The first existing folder of candidates(): beside the executable when installed or
    // unpacked, else the source tree's assets/ of this build. Throws ResourceError when none
    // exists.
    static ResourceRoot find();
    // In the order find() tries them: <exe dir>/assets, <exe dir>/../share/atlastap/assets, and
    // the source tree's assets/ for a program inside the build tree `buildDir` (by default this
    // build's) or of unknown place.
    static std::vector<std::filesystem::path> candidates(const std::filesystem::path& exeDir);
    static std::vector<std::filesystem::path> candidates(const std::filesystem::path& exeDir,
                                                         const std::filesystem::path& buildDir);
    // The folder of the running executable, when the system tells it.
    static std::optional<std::filesystem::path> executableDir();

    const std::filesystem::path& dir() const { return dir_; }
    // The file of a resource path. Throws ResourceError for an empty or absolute path or one
    // that climbs out of the root with "..".
    std::filesystem::path resolve(std::string_view path) const;

  private:
    std::filesystem::path dir_;
};

}  // namespace engine
