// Debian ships the code generator's assembler as a static archive built for programs: its
// one read of the C library's stderr is a direct reference, which a shared library cannot
// hold. The link renames that reference (--wrap=stderr) to this pointer of our own, which
// holds the same stream.
#include <cstdio>

extern "C" {
extern std::FILE* __real_stderr;
__attribute__((visibility("hidden"))) std::FILE* __wrap_stderr = __real_stderr;
}
