#pragma once

#include "engine/io/translation_catalogue.hpp"

namespace engine {
class ResourceCache;
}

namespace game {

// The game's texts: "translations/<code>.po" of the read-only resources, read when a locale
// first needs them. The cache must outlive the catalogue.
engine::TranslationCatalogue makeGameCatalogue(engine::ResourceCache& cache);

}  // namespace game
