/* Preloaded into a program, this makes it run as on a machine without SDL2 and libchafa:
   opening either of them fails. */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <string.h>

void* dlopen(const char* name, int flags) {
  static void* (*real_dlopen)(const char*, int);
  if (name && (strstr(name, "libSDL2") || strstr(name, "libchafa"))) return NULL;
  if (!real_dlopen) real_dlopen = (void* (*)(const char*, int))dlsym(RTLD_NEXT, "dlopen");
  return real_dlopen(name, flags);
}
