/*
 * Wraps dlopen and dlsym so that a failure comes back as nullptr with a readable reason in why.
 */
#include "platform/display/shared_library.h"

#include <dlfcn.h>

namespace platform {

void* open_shared_library(const char* soname, std::string& why) {
  // RTLD_NOW makes an unresolved symbol fail here, not at some later call.
  void* library = dlopen(soname, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    const char* error = dlerror();
    why = error ? error : std::string(soname) + ": cannot be opened";
  }
  return library;
}

void* shared_library_symbol(void* library, const char* name, std::string& why) {
  void* symbol = dlsym(library, name);
  if (!symbol) why = std::string("the library has no ") + name;
  return symbol;
}

}  // namespace platform
