/*
 * Puts a check of one process-wide hook in front of each file operation. When the hook returns an
 * error number, the wrapper sets errno to it and returns -1, so a caller handles it just as it
 * would a real failure. With no hook set, or a result of 0, the real call goes ahead.
 */
#include "platform/files/file_calls.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "platform/base/descriptor_io.h"

namespace platform {
namespace {

FileFaultHook fault_hook = nullptr;

// True when the seam makes this call fail; errno then holds the injected error.
bool injected(FileCall call) {
  if (fault_hook == nullptr) return false;
  const int error = fault_hook(call);
  if (error == 0) return false;
  errno = error;
  return true;
}

}  // namespace

void set_file_fault_hook(FileFaultHook hook) { fault_hook = hook; }

int file_open(const char* path, int flags, mode_t mode) {
  if (injected(FileCall::Open)) return -1;
  int fd;
  // A signal can interrupt an open that blocks, such as one on a named pipe; that is no failure,
  // so it is tried again.
  do fd = ::open(path, flags, mode);
  while (fd < 0 && errno == EINTR);
  return fd;
}

ssize_t file_read(int fd, void* bytes, std::size_t size) {
  return injected(FileCall::Read) ? -1 : read_once(fd, bytes, size);
}

int file_chmod(int fd, mode_t mode) { return injected(FileCall::Chmod) ? -1 : ::fchmod(fd, mode); }

ssize_t file_write(int fd, const void* bytes, std::size_t size) {
  return injected(FileCall::Write) ? -1 : ::write(fd, bytes, size);
}

ssize_t file_writev(int fd, const iovec* pieces, int count) {
  return injected(FileCall::Write) ? -1 : ::writev(fd, pieces, count);
}

int file_truncate(int fd, off_t length) {
  return injected(FileCall::Truncate) ? -1 : ::ftruncate(fd, length);
}

int file_sync(int fd) { return injected(FileCall::Sync) ? -1 : ::fsync(fd); }

// The descriptor is released even when the call is made to fail, as close itself does.
int file_close(int fd) {
  if (injected(FileCall::Close)) {
    // The real close may change errno, so the injected error is kept across it.
    const int error = errno;
    ::close(fd);
    errno = error;
    return -1;
  }
  // Not repeated on EINTR: Linux has already released the descriptor, and a second close could hit
  // a file opened since.
  return ::close(fd);
}

int file_rename(const char* from, const char* to) {
  return injected(FileCall::Rename) ? -1 : std::rename(from, to);
}

// Syncing a file does not put its name on disk; after a rename the folder needs its own fsync.
int file_sync_folder(const char* folder) {
  if (injected(FileCall::SyncFolder)) return -1;
  const int fd = ::open(folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return -1;
  const int result = ::fsync(fd);
  ::close(fd);
  return result;
}

}  // namespace platform
