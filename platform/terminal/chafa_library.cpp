/*
 * Loads the functions listed in PLATFORM_CHAFA_FUNCTIONS into one table through
 * shared_library_table, which calls fill to complete it.
 */
#include "platform/terminal/chafa_library.h"

namespace platform {

namespace {

bool fill(void* library, ChafaLibrary& table, std::string& why) {
  PLATFORM_CHAFA_FUNCTIONS(PLATFORM_LIBRARY_LOAD)
  return true;
}

}  // namespace

const ChafaLibrary* chafa_library(std::string& why) {
  return shared_library_table<ChafaLibrary>("libchafa.so.0", fill, why);
}

}  // namespace platform
