#include "engine/audio/mixer_library.hpp"

#include "engine/platform/shared_library.hpp"

namespace engine {

namespace {

struct LoadedMixer {
    // The name of SDL_mixer 2 for every 2.x release, as the header the game is built with.
    SharedLibrary library{"libSDL2_mixer-2.0.so.0"};
    MixerLibrary functions;

    LoadedMixer() {
#define ATLASTAP_MIXER_RESOLVE(name) library.resolve(#name, functions.name);
        ATLASTAP_MIXER_FUNCTIONS(ATLASTAP_MIXER_RESOLVE)
#undef ATLASTAP_MIXER_RESOLVE
    }
};

}  // namespace

const MixerLibrary& mixerLibrary() {
    static const LoadedMixer mixer;
    return mixer.functions;
}

}  // namespace engine
