#include "platform/files/file_replace.h"

#include <fcntl.h>
#include <limits.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/files/file_calls.h"
#include "platform/files/pending_temporary.h"
#include "platform/files/temporary_names.h"

namespace platform {
namespace {

// Large files go out in pieces, each one write call.
constexpr std::size_t WRITE_PIECE = 64 * 1024;

// The file that is to be replaced, once links are resolved.
struct Target {
  std::string path;
  bool exists = false;
  struct stat status {};
};

// A new file gets the permissions a plain fopen would have given it.
mode_t creation_mode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

bool resolve(const char* path, LinkRule links, Target& target) {
  target.path = path;
  if (::lstat(path, &target.status) != 0) return errno == ENOENT;
  if (!S_ISLNK(target.status.st_mode)) {
    target.exists = true;
    return true;
  }
  if (links == LinkRule::Replace || target.status.st_uid != ::geteuid()) return true;
  std::unique_ptr<char, void (*)(void*)> resolved(::realpath(path, nullptr), std::free);
  if (!resolved) return true;  // a dangling link: nothing behind it to keep
  target.path = resolved.get();
  target.exists = ::stat(target.path.c_str(), &target.status) == 0;
  return true;
}

// Root may write anything, but a file without any write permission is one its owner meant
// to keep, so root leaves it too.
bool may_write(const Target& target) {
  if (::geteuid() == 0) {
    errno = EACCES;
    return (target.status.st_mode & 0222) != 0;
  }
  return ::faccessat(AT_FDCWD, target.path.c_str(), W_OK, AT_EACCESS) == 0;
}

bool write_all(int fd, const GatheredBytes& pieces) { return write_gathered(fd, pieces, WRITE_PIECE); }

std::string folder_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string name_of(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The owner first: changing it may clear the set-id bits that the mode then puts back.
bool take_over_attributes(int fd, const Target& target) {
  if (!target.exists) return file_chmod(fd, creation_mode()) == 0;
  if (::fchown(fd, target.status.st_uid, target.status.st_gid) != 0)
    (void)!::fchown(fd, static_cast<uid_t>(-1), target.status.st_gid);
  return file_chmod(fd, target.status.st_mode & 07777) == 0;
}

// Overwrites the file itself: the one way to save when the folder takes no new file.
bool rewrite_in_place(const Target& target, const GatheredBytes& pieces) {
  const int fd = file_open(target.path.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat status;
  bool ok = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && write_all(fd, pieces) &&
            file_truncate(fd, static_cast<off_t>(gathered_size(pieces))) == 0 && file_sync(fd) == 0;
  return file_close(fd) == 0 && ok;
}

int create_temporary(const std::string& path) {
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = file_open(path.c_str(), flags, 0600);
  // The name carries our own process id: a file already there was left by a process that
  // had the same id before us.
  if (fd < 0 && errno == EEXIST && ::unlink(path.c_str()) == 0) fd = file_open(path.c_str(), flags, 0600);
  return fd;
}

bool write_temporary(int fd, const Target& target, const GatheredBytes& pieces) {
  bool ok = take_over_attributes(fd, target) && write_all(fd, pieces) && file_sync(fd) == 0;
  return file_close(fd) == 0 && ok;
}

}  // namespace

bool replace_file(const char* path, std::string_view bytes, LinkRule links) {
  return replace_file(path, GatheredBytes{bytes}, links);
}

bool replace_file(const char* path, const GatheredBytes& pieces, LinkRule links) {
  Target target;
  if (!resolve(path, links, target)) return false;
  if (target.exists && !S_ISREG(target.status.st_mode)) {
    errno = S_ISDIR(target.status.st_mode) ? EISDIR : EINVAL;
    return false;
  }
  if (target.exists && !may_write(target)) return false;

  const std::string folder = folder_of(target.path), name = name_of(target.path);
  const std::string temporary = temporary_name(folder, name);
  if (temporary.size() >= PATH_MAX) {
    errno = ENAMETOOLONG;
    return false;
  }
  remove_stale_temporaries(folder, name);

  PendingTemporary pending(temporary.c_str());
  const int fd = create_temporary(temporary);
  if (fd < 0) {
    const bool refused = errno == EACCES || errno == EPERM;
    return refused && target.exists && rewrite_in_place(target, pieces);
  }
  if (!write_temporary(fd, target, pieces) || file_rename(temporary.c_str(), target.path.c_str()) != 0) {
    const int reason = errno;
    pending.discard();
    errno = reason;
    return false;
  }
  (void)file_sync_folder(folder.c_str());  // the new name on disk too; the file is complete either way
  return true;
}

std::string replaced_folder(const char* path, LinkRule links) {
  Target target;
  return folder_of(resolve(path, links, target) ? target.path : std::string(path));
}

void remove_abandoned_temporaries(const char* path, LinkRule links) {
  Target target;
  if (resolve(path, links, target)) remove_stale_temporaries(folder_of(target.path), name_of(target.path));
}

}  // namespace platform
