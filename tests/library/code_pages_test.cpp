// A handle owns its code pages: compiling and freeing over and over leaves no code mapped
// and nothing behind (the sanitizer build checks the heap).
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "library/calcolith.h"

namespace {

// Bytes of executable memory mapped from no file: the generated code.
long code_bytes() {
  std::ifstream maps("/proc/self/maps");
  long bytes = 0;
  for (std::string line; std::getline(maps, line);) {
    unsigned long from = 0, to = 0;
    char perms[5] = {}, path[256] = {};
    if (std::sscanf(line.c_str(), "%lx-%lx %4s %*s %*s %*s %255s", &from, &to, perms, path) < 3) continue;
    if (perms[2] == 'x' && path[0] == '\0') bytes += static_cast<long>(to - from);
  }
  return bytes;
}

TEST(LibraryCodePages, CompileAndFreeInALoopKeepsTheMappings) {
  const char* lines[] = {"sin(x^2+y^2)^2-3/4", "x+y", "1/(x-y)", "x+", "log(abs(x))"};
  for (int i = 0; i < 200; ++i) calcolith_free(calcolith_compile(lines[i % 5], nullptr));
  const long before = code_bytes();
  for (int i = 0; i < 5000; ++i) {
    calcolith_expr* f = calcolith_compile(lines[i % 5], nullptr);
    double value;
    if (f) calcolith_eval(f, 0.5, 0.25, &value);
    calcolith_free(f);
  }
  EXPECT_LE(code_bytes(), before + 64 * 1024);
}

}  // namespace
