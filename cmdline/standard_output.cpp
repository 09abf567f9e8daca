#include "cmdline/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace cmdline {
namespace {

constexpr int EXIT_WRITE_ERROR = 1;

}  // namespace

int finish_standard_output(const char* program, int status) {
  // The reason of the first failure is gone once stdio has kept only the error flag; the
  // flush then usually fails again with the same reason.
  errno = 0;
  bool failed = std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
  int reason = errno;
  if (std::fclose(stdout) != 0 && !failed) {
    failed = true;
    reason = errno;
  }
  if (!failed) return status;
  if (reason != 0)
    std::fprintf(stderr, "%s: write error: %s\n", program, std::strerror(reason));
  else
    std::fprintf(stderr, "%s: write error\n", program);
  return EXIT_WRITE_ERROR;
}

bool standard_output_failed() { return std::ferror(stdout) != 0; }

}  // namespace cmdline
