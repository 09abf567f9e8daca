#pragma once
// A system library opened the first time a display needs it, so that runs without that
// display never load it (and the dozens of libraries it pulls in).
#include <string>

namespace platform {

// The library's handle, nullptr with the loader's reason when it cannot be opened.
void* open_shared_library(const char* soname, std::string& why);
// The address of a function in it (or in a library it depends on); nullptr with the reason.
void* shared_library_symbol(void* library, const char* name, std::string& why);

// The two macros below build a table of a library's functions from one list: every entry
// has the type of its declaration in the library's header, and is looked up by its name.
#define PLATFORM_LIBRARY_MEMBER(name) decltype(&::name) name = nullptr;
#define PLATFORM_LIBRARY_LOAD(name)                                                   \
  table.name = reinterpret_cast<decltype(&::name)>(shared_library_symbol(library, #name, why)); \
  if (!table.name) return false;

// Opens the library on the first call and fills its table with fill; every later call
// gives the same answer. nullptr with the reason when the library or a function is missing.
template <typename Table>
const Table* shared_library_table(const char* soname, bool (*fill)(void*, Table&, std::string&),
                                  std::string& why) {
  static Table table;
  static bool tried = false, loaded = false;
  static std::string reason;
  if (!tried) {
    tried = true;
    void* library = open_shared_library(soname, reason);
    loaded = library && fill(library, table, reason);
  }
  if (!loaded) why = reason;
  return loaded ? &table : nullptr;
}

}  // namespace platform
