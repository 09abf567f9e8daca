#pragma once
// The part of SDL2 the window display uses, from the system's library loaded on first use.
#include <SDL.h>

#include <string>

#include "platform/display/shared_library.h"

namespace platform {

#define PLATFORM_SDL_FUNCTIONS(X)                                                          \
  X(SDL_GetError) X(SDL_SetHint) X(SDL_InitSubSystem) X(SDL_QuitSubSystem)                 \
  X(SDL_GetCurrentVideoDriver) X(SDL_GetDisplayUsableBounds) X(SDL_CreateWindow)           \
  X(SDL_DestroyWindow) X(SDL_SetWindowSize) X(SDL_GetWindowSize) X(SDL_ShowWindow) X(SDL_HideWindow)            \
  X(SDL_RaiseWindow) X(SDL_GetWindowID) X(SDL_CreateRenderer) X(SDL_DestroyRenderer)       \
  X(SDL_GetRendererOutputSize) X(SDL_CreateTexture) X(SDL_DestroyTexture)                  \
  X(SDL_LockTexture) X(SDL_UnlockTexture) X(SDL_SetRenderDrawColor) X(SDL_RenderClear)     \
  X(SDL_RenderCopy) X(SDL_RenderPresent) X(SDL_PollEvent) X(SDL_PumpEvents)                \
  X(SDL_FlushEvents) X(SDL_StartTextInput) X(SDL_StopTextInput)

struct SdlLibrary {
  PLATFORM_SDL_FUNCTIONS(PLATFORM_LIBRARY_MEMBER)
};

// Loaded once; nullptr with the reason when the library or one of its functions is missing.
const SdlLibrary* sdl_library(std::string& why);

}  // namespace platform
