#include "game/state/game_catalogue.hpp"

#include <string>

#include "engine/core/log.hpp"
#include "engine/io/resource_cache.hpp"
#include "engine/io/resource_error.hpp"

namespace game {

engine::TranslationCatalogue makeGameCatalogue(engine::ResourceCache& cache) {
    return engine::TranslationCatalogue(
        [&cache](const std::string& code) -> std::optional<std::string> {
            // A locale code comes from the system or the settings file; one that could reach
            // outside the folder is no locale at all.
            for (char c : code) {
                const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
                if (!ok)
                    return std::nullopt;
            }
            const std::string path = "translations/" + code + ".po";
            if (!cache.exists(path))
                return std::nullopt;
            try {
                return *cache.readText(path);
            } catch (const engine::ResourceError& e) {
                engine::logWarn("translation", e.what());
                return std::nullopt;
            }
        });
}

}  // namespace game
