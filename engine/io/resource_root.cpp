/*
 * Finds the resource folder and turns resource paths into file paths below it. find() starts from
 * the folder of the executable, builds the list of candidates and takes the first that is a
 * directory. resolve() judges a path by its text alone and never touches the disk, so a path it
 * returns may still name nothing.
 */
#include "engine/io/resource_root.hpp"

#include <string>
#include <system_error>

#include "engine/core/log.hpp"
#include "engine/io/resource_error.hpp"

#ifndef ATLASTAP_SOURCE_ASSETS
#define ATLASTAP_SOURCE_ASSETS ""
#endif
#ifndef ATLASTAP_BUILD_DIR
#define ATLASTAP_BUILD_DIR ""
#endif

namespace engine {

namespace fs = std::filesystem;

ResourceRoot::ResourceRoot(fs::path dir) : dir_(std::move(dir)) {}

// Linux keeps a link to the running program at this path. When it can't be read, find() goes on
// with an empty folder, which drops the candidates beside the executable.
std::optional<fs::path> ResourceRoot::executableDir() {
    std::error_code ec;
    fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty())
        return std::nullopt;
    return exe.parent_path();
}

namespace {

// Compares the paths as text, without following links. With root /b/out, /b/out/bin gives "bin"
// and is inside, while /b/other gives "../other" and is not; the root itself gives "." and counts
// as inside.
bool inside(const fs::path& dir, const fs::path& root) {
    if (root.empty())
        return false;
    const fs::path rel = dir.lexically_normal().lexically_relative(root.lexically_normal());
    return !rel.empty() && *rel.begin() != "..";
}

}  // namespace

std::vector<fs::path> ResourceRoot::candidates(const fs::path& exeDir, const fs::path& buildDir) {
    std::vector<fs::path> out;
    if (!exeDir.empty()) {
        out.push_back(exeDir / "assets");
        // For an executable in /usr/bin this is /usr/share/atlastap/assets.
        out.push_back((exeDir / ".." / "share" / "atlastap" / "assets").lexically_normal());
    }
    // Only a program that still lies in the build tree may fall back to the source tree: an
    // installed or unpacked game must carry its own resources, never read a checkout's.
    const std::string source = ATLASTAP_SOURCE_ASSETS;
    if (!source.empty() && (exeDir.empty() || inside(exeDir, buildDir)))
        out.emplace_back(source);
    return out;
}

std::vector<fs::path> ResourceRoot::candidates(const fs::path& exeDir) {
    return candidates(exeDir, ATLASTAP_BUILD_DIR);
}

ResourceRoot ResourceRoot::find() {
    const auto exeDir = executableDir();
    std::string tried;
    for (const fs::path& dir : candidates(exeDir.value_or(fs::path()))) {
        std::error_code ec;
        // With `ec`, a candidate that can't be examined is passed over like a missing one instead
        // of ending the search with an exception.
        if (fs::is_directory(dir, ec)) {
            logInfo("resources", "reading resources from " + dir.string());
            return ResourceRoot(dir);
        }
        tried += (tried.empty() ? "" : ", ") + dir.string();
    }
    throw ResourceError("assets", "resource folder not found (looked in " + tried + ")");
}

fs::path ResourceRoot::resolve(std::string_view path) const {
    const std::string text(path);
    if (text.empty())
        throw ResourceError("(empty path)", "not a resource path");
    const fs::path relative(text);
    // Must come before the join below: appending an absolute path with / would discard dir_
    // altogether.
    if (relative.is_absolute() || relative.has_root_name())
        throw ResourceError(text, "resource paths are relative to the resource folder");
    // Compares whole components, so "a..b" passes, but "x/../y" is refused even though it would
    // end up inside the folder.
    for (const fs::path& part : relative)
        if (part == "..")
            throw ResourceError(text, "resource path leaves the resource folder");
    return dir_ / relative;
}

}  // namespace engine
