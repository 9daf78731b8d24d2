// The SDL calls the window and the sound make, loaded with the library at the first one: a headless run never opens
// a window or a sound device, so it maps none of SDL's sound, X11 and Wayland libraries and keeps their pages.
#include <SDL.h>

#include <string>
#include <type_traits>

#include "engine/os/LoadedLibrary.h"

namespace pr {
namespace {

// Loaded once, by whichever thread calls first (the sound device opens on a worker); it stays for the process.
const LoadedLibrary& library() {
    static const LoadedLibrary lib("libSDL2-2.0.so.0");
    return lib;
}

// What SDL_GetError says when SDL itself is missing.
const std::string& missingWhy() {
    static const std::string why = "SDL does not load (" + library().why() + ")";
    return why;
}

void* sdlCall(const char* name) {
    return library().find(name);
}

// What a call answers when SDL is missing: failure, which the callers already report through SDL_GetError.
template <class T>
T failed() {
    if constexpr (std::is_void_v<T>)
        return;
    else if constexpr (std::is_integral_v<T> && std::is_signed_v<T>)
        return T(-1);
    else
        return T{};
}

}  // namespace
}  // namespace pr

// Each call finds its entry point once; the names and types are SDL's own, from its headers.
#define PR_CALL(RET, NAME, PARAMS, ARGS)                                              \
    RET SDLCALL NAME PARAMS {                                                         \
        static const auto fn = reinterpret_cast<decltype(&NAME)>(pr::sdlCall(#NAME)); \
        return fn ? fn ARGS : pr::failed<RET>();                                      \
    }

extern "C" {

const char* SDLCALL SDL_GetError(void) {
    static const auto fn = reinterpret_cast<decltype(&SDL_GetError)>(pr::sdlCall("SDL_GetError"));
    return fn ? fn() : pr::missingWhy().c_str();
}

PR_CALL(void, SDL_CloseAudioDevice, (SDL_AudioDeviceID dev), (dev))
PR_CALL(SDL_Window*, SDL_CreateWindow, (const char* title, int x, int y, int w, int h, Uint32 flags),
        (title, x, y, w, h, flags))
PR_CALL(void, SDL_DestroyWindow, (SDL_Window * window), (window))
PR_CALL(SDL_GLContext, SDL_GL_CreateContext, (SDL_Window * window), (window))
PR_CALL(void, SDL_GL_DeleteContext, (SDL_GLContext context), (context))
PR_CALL(void, SDL_GL_GetDrawableSize, (SDL_Window * window, int* w, int* h), (window, w, h))
PR_CALL(int, SDL_GL_SetAttribute, (SDL_GLattr attr, int value), (attr, value))
PR_CALL(int, SDL_GL_SetSwapInterval, (int interval), (interval))
PR_CALL(void, SDL_GL_SwapWindow, (SDL_Window * window), (window))
PR_CALL(void, SDL_GameControllerClose, (SDL_GameController * gamecontroller), (gamecontroller))
PR_CALL(SDL_GameController*, SDL_GameControllerOpen, (int joystick_index), (joystick_index))
PR_CALL(int, SDL_GetDisplayDPI, (int displayIndex, float* ddpi, float* hdpi, float* vdpi),
        (displayIndex, ddpi, hdpi, vdpi))
PR_CALL(int, SDL_GetWindowDisplayIndex, (SDL_Window * window), (window))
PR_CALL(void, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))
PR_CALL(int, SDL_InitSubSystem, (Uint32 flags), (flags))
PR_CALL(SDL_AudioDeviceID, SDL_OpenAudioDevice,
        (const char* device, int iscapture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained, int allowed_changes),
        (device, iscapture, desired, obtained, allowed_changes))
PR_CALL(void, SDL_PauseAudioDevice, (SDL_AudioDeviceID dev, int pause_on), (dev, pause_on))
PR_CALL(int, SDL_PollEvent, (SDL_Event * event), (event))
PR_CALL(void, SDL_QuitSubSystem, (Uint32 flags), (flags))
PR_CALL(int, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags), (window, flags))

}  // extern "C"
