#include "platform/base/standard_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/base/descriptor_io.h"

namespace platform {

InputRead read_standard_input(void* bytes, std::size_t size) {
  const ssize_t count = read_once(STDIN_FILENO, bytes, size);
  if (count < 0) return {0, errno};
  return {static_cast<std::size_t>(count), 0};
}

bool standard_input_ready(int wait_ms) {
  pollfd input{STDIN_FILENO, POLLIN, 0};
  int ready;
  do ready = poll(&input, 1, wait_ms);
  while (ready < 0 && errno == EINTR);
  // A descriptor poll cannot watch is left to the read, which tells what it is.
  return ready != 0;
}

}  // namespace platform
