/*
 * Wraps the system's read and write so that signals, and for writes short counts too, stay hidden
 * from callers.
 */
#include "platform/base/descriptor_io.h"

#include <cerrno>

namespace platform {

bool write_fully(int fd, const void* bytes, std::size_t size, WriteCall call, std::size_t piece) {
  const char* next = static_cast<const char*>(bytes);
  while (size > 0) {
    // With piece 4, 10 bytes go out as 4, 4 and 2.
    const ssize_t written = call(fd, next, size < piece ? size : piece);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    next += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

ssize_t read_once(int fd, void* bytes, std::size_t size) {
  ssize_t count;
  do count = ::read(fd, bytes, size);
  while (count < 0 && errno == EINTR);
  return count;
}

}  // namespace platform
