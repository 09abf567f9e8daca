#include "cmdline/standard_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace cmdline {
namespace {

constexpr int EXIT_WRITE_ERROR = 1;

int first_failure = 0;  // errno of the first failed write_standard_output

}  // namespace

int finish_standard_output(const char* program, int status) {
  // The reason of the first failure is gone once stdio has kept only the error flag; the
  // flush then usually fails again with the same reason.
  errno = 0;
  bool failed = std::fflush(stdout) != 0 || std::ferror(stdout) != 0;
  int reason = first_failure != 0 ? first_failure : errno;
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

bool write_standard_output(const void* bytes, std::size_t size) {
  errno = 0;
  if (std::fwrite(bytes, 1, size, stdout) == size && std::fflush(stdout) == 0) return true;
  if (first_failure == 0) first_failure = errno;
  return false;
}

bool put_standard_output(std::string_view text) {
  errno = 0;
  if (std::fwrite(text.data(), 1, text.size(), stdout) == text.size() && std::ferror(stdout) == 0) return true;
  if (first_failure == 0) first_failure = errno;
  return false;
}

bool flush_standard_output() {
  errno = 0;
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return true;
  if (first_failure == 0) first_failure = errno;
  return false;
}

}  // namespace cmdline
