#include "platform/files/save_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <string>

namespace platform {
namespace {

// A save holds the lock for the moment of a read and a write; far longer means a program
// that stopped with it, and the save gives up rather than hang at the user's exit.
constexpr int WAIT_MS = 10000;
constexpr int POLL_MS = 10;

void pause_ms(int ms) {
  const timespec pause{0, ms * 1000000L};
  nanosleep(&pause, nullptr);
}

}  // namespace

SaveLock::SaveLock(const char* path, LinkRule links) {
  const int fd = ::open(replaced_folder(path, links).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  for (int waited = 0;; waited += POLL_MS) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      fd_ = fd;
      return;
    }
    if (errno != EWOULDBLOCK && errno != EINTR) break;
    if (waited >= WAIT_MS) {
      timed_out_ = true;
      break;
    }
    pause_ms(POLL_MS);
  }
  ::close(fd);
}

SaveLock::~SaveLock() {
  if (fd_ >= 0) ::close(fd_);  // closing releases the lock
}

}  // namespace platform
