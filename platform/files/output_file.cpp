#include "platform/files/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <string>

#include "platform/files/file_calls.h"

namespace platform {
namespace {

bool is_stream(mode_t mode) { return S_ISCHR(mode) || S_ISFIFO(mode); }

bool write_all(int fd, const GatheredBytes& pieces) { return write_gathered(fd, pieces, SSIZE_MAX); }

// A named pipe waits for its reader, as a redirection does.
bool write_into(const char* path, const GatheredBytes& pieces) {
  const int fd = file_open(path, O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status {};
  bool ok = ::fstat(fd, &status) == 0 && is_stream(status.st_mode);
  if (!ok) errno = EINVAL;  // it changed under us: never written into as a stream
  ok = ok && write_all(fd, pieces);
  const int reason = errno;
  if (file_close(fd) != 0 && ok) return false;
  errno = reason;
  return ok;
}

// The descriptor N of /dev/fd/N or /proc/self/fd/N, else -1.
int numbered_descriptor(const std::string& name) {
  for (const std::string folder : {"/dev/fd/", "/proc/self/fd/"}) {
    if (name.compare(0, folder.size(), folder) != 0 || name.size() == folder.size() || name.size() > folder.size() + 6)
      continue;
    int number = 0;
    for (std::size_t i = folder.size(); i < name.size(); ++i) {
      if (!std::isdigit(static_cast<unsigned char>(name[i]))) return -1;
      number = number * 10 + (name[i] - '0');
    }
    return number;
  }
  return -1;
}

// The program's own descriptor that path names (/dev/stdout, /dev/fd/1, /proc/self/fd/1, or
// a link to one of them), else -1. Replacing such a name would replace the system's link.
int own_descriptor(const char* path) {
  std::string name = path;
  for (int step = 0; step < 40; ++step) {
    if (name == "/dev/stdout") return STDOUT_FILENO;
    if (name == "/dev/stderr") return STDERR_FILENO;
    if (const int number = numbered_descriptor(name); number >= 0) return number;
    char target[PATH_MAX];
    const ssize_t length = ::readlink(name.c_str(), target, sizeof target - 1);
    if (length <= 0) return -1;
    const std::string next(target, static_cast<std::size_t>(length));
    name = next[0] == '/' ? next : name.substr(0, name.rfind('/') + 1) + next;
  }
  return -1;
}

}  // namespace

bool write_output_file(const char* path, std::string_view bytes, LinkRule links) {
  return write_output_file(path, GatheredBytes{bytes}, links);
}

bool write_output_file(const char* path, const GatheredBytes& pieces, LinkRule links) {
  // The descriptor as it stands, as a shell's redirection to it writes: at its offset, in
  // its append mode.
  if (const int own = own_descriptor(path); own >= 0) return write_all(own, pieces);
  struct stat status {};
  if (::stat(path, &status) == 0 && is_stream(status.st_mode)) return write_into(path, pieces);
  return replace_file(path, pieces, links);
}

bool standard_output_is_terminal() { return ::isatty(STDOUT_FILENO) == 1; }

}  // namespace platform
