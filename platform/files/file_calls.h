#pragma once
// The system calls by which files are read and replaced, each with a seam in front of it so
// that a test can make any one of them fail as a full disk or a failing device would.
#include <sys/types.h>
#include <sys/uio.h>

#include <cstddef>

namespace platform {

enum class FileCall { Open, Read, Chmod, Write, Truncate, Sync, Close, Rename, SyncFolder };

// Consulted before every call: a non-zero result is the errno with which the call then fails
// without being made. None by default.
using FileFaultHook = int (*)(FileCall call);
void set_file_fault_hook(FileFaultHook hook);

int file_open(const char* path, int flags, mode_t mode = 0);
ssize_t file_read(int fd, void* bytes, std::size_t size);
int file_chmod(int fd, mode_t mode);
ssize_t file_write(int fd, const void* bytes, std::size_t size);
ssize_t file_writev(int fd, const iovec* pieces, int count);  // a Write too
int file_truncate(int fd, off_t length);
int file_sync(int fd);
int file_close(int fd);
int file_rename(const char* from, const char* to);
int file_sync_folder(const char* folder);

}  // namespace platform
