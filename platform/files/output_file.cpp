#include "platform/files/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/base/descriptor_io.h"
#include "platform/files/file_calls.h"

namespace platform {
namespace {

bool is_stream(mode_t mode) { return S_ISCHR(mode) || S_ISFIFO(mode); }

// A named pipe waits for its reader, as a redirection does.
bool write_into(const char* path, std::string_view bytes) {
  const int fd = file_open(path, O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status {};
  bool ok = ::fstat(fd, &status) == 0 && is_stream(status.st_mode);
  if (!ok) errno = EINVAL;  // it changed under us: never written into as a stream
  ok = ok && write_fully(fd, bytes.data(), bytes.size(), file_write);
  const int reason = errno;
  if (file_close(fd) != 0 && ok) return false;
  errno = reason;
  return ok;
}

}  // namespace

bool write_output_file(const char* path, std::string_view bytes, LinkRule links) {
  struct stat status {};
  if (::stat(path, &status) == 0 && is_stream(status.st_mode)) return write_into(path, bytes);
  return replace_file(path, bytes, links);
}

bool standard_output_is_terminal() { return ::isatty(STDOUT_FILENO) == 1; }

}  // namespace platform
