#pragma once

#include <SDL_mixer.h>

namespace engine {

// The SDL_mixer functions the game calls, each typed by SDL_mixer's own header. Its errors are
// SDL's (Mix_GetError is SDL_GetError).
#define ATLASTAP_MIXER_FUNCTIONS(X) \
    X(Mix_Init)                     \
    X(Mix_Quit)                     \
    X(Mix_OpenAudio)                \
    X(Mix_CloseAudio)               \
    X(Mix_QuerySpec)                \
    X(Mix_AllocateChannels)         \
    X(Mix_SetPostMix)               \
    X(Mix_MasterVolume)             \
    X(Mix_LoadWAV_RW)               \
    X(Mix_FreeChunk)                \
    X(Mix_PlayChannel)              \
    X(Mix_Volume)                   \
    X(Mix_HaltChannel)              \
    X(Mix_Playing)

// SDL_mixer, opened the first time the game makes a sound. It links a decoder library for every
// music format it knows (a synthesiser, MOD, MP3, FLAC, Opus: about twenty libraries with what
// they pull in), which would otherwise all load at every start, headless runs included.
struct MixerLibrary {
#define ATLASTAP_MIXER_POINTER(name) decltype(&::name) name = nullptr;
    ATLASTAP_MIXER_FUNCTIONS(ATLASTAP_MIXER_POINTER)
#undef ATLASTAP_MIXER_POINTER
};

// Opened on the first call and kept. Throws std::runtime_error naming the library when it is
// missing or older than the game needs; a later call tries again.
const MixerLibrary& mixerLibrary();

}  // namespace engine
