#include "engine/platform/sdl/sdl_library.hpp"

#include "engine/platform/shared_library.hpp"

namespace engine {

namespace {

struct LoadedSdl {
    // The name of SDL 2 for every 2.x release, as the header the game is built with.
    SharedLibrary library{"libSDL2-2.0.so.0"};
    SdlLibrary functions;

    LoadedSdl() {
#define ATLASTAP_SDL_RESOLVE(name) library.resolve(#name, functions.name);
        ATLASTAP_SDL_FUNCTIONS(ATLASTAP_SDL_RESOLVE)
#undef ATLASTAP_SDL_RESOLVE
    }
};

}  // namespace

const SdlLibrary& sdlLibrary() {
    // A static's initialisation runs once, safely across threads, and again after it threw.
    static const LoadedSdl sdl;
    return sdl.functions;
}

}  // namespace engine
