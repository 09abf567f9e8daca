/*
 * Fills a table of SDL2 function pointers on first use, giving up at the first function the
 * library lacks.
 */
#include "platform/display/sdl_library.h"

namespace platform {

namespace {

bool fill(void* library, SdlLibrary& table, std::string& why) {
  PLATFORM_SDL_FUNCTIONS(PLATFORM_LIBRARY_LOAD)
  return true;
}

}  // namespace

const SdlLibrary* sdl_library(std::string& why) {
  return shared_library_table<SdlLibrary>("libSDL2-2.0.so.0", fill, why);
}

}  // namespace platform
