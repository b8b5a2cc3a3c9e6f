#pragma once

#include <SDL.h>

namespace engine {

// The SDL functions the game calls, each typed by SDL's own header.
#define ATLASTAP_SDL_FUNCTIONS(X)   \
    X(SDL_GetError)                 \
    X(SDL_InitSubSystem)            \
    X(SDL_QuitSubSystem)            \
    X(SDL_SetHint)                  \
    X(SDL_GetTicks64)               \
    X(SDL_GetPreferredLocales)      \
    X(SDL_free)                     \
    X(SDL_PollEvent)                \
    X(SDL_HasScreenKeyboardSupport) \
    X(SDL_StartTextInput)           \
    X(SDL_StopTextInput)            \
    X(SDL_IsTextInputActive)        \
    X(SDL_CreateWindow)             \
    X(SDL_DestroyWindow)            \
    X(SDL_SetWindowTitle)           \
    X(SDL_GetWindowSize)            \
    X(SDL_SetWindowSize)            \
    X(SDL_SetWindowPosition)        \
    X(SDL_GetWindowDisplayIndex)    \
    X(SDL_GetDisplayUsableBounds)   \
    X(SDL_GetWindowDisplayMode)     \
    X(SDL_GetCurrentVideoDriver)    \
    X(SDL_GL_SetAttribute)          \
    X(SDL_GL_GetAttribute)          \
    X(SDL_GL_CreateContext)         \
    X(SDL_GL_DeleteContext)         \
    X(SDL_GL_MakeCurrent)           \
    X(SDL_GL_SetSwapInterval)       \
    X(SDL_GL_GetDrawableSize)       \
    X(SDL_GL_SwapWindow)            \
    X(SDL_RWFromConstMem)

// SDL, opened the first time a window or the sound card is asked for. SDL links the libraries
// of every windowing system and sound server it can use (about fifty), which a headless run
// would otherwise load at every start for nothing.
struct SdlLibrary {
#define ATLASTAP_SDL_POINTER(name) decltype(&::name) name = nullptr;
    ATLASTAP_SDL_FUNCTIONS(ATLASTAP_SDL_POINTER)
#undef ATLASTAP_SDL_POINTER
};

// Opened on the first call and kept. Throws std::runtime_error naming the library when it is
// missing or older than the game needs; a later call tries again.
const SdlLibrary& sdlLibrary();

}  // namespace engine
