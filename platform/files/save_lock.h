#pragma once
// Saves of one file by several programs taken in turn: each holds the lock from before it
// reads what the others saved until its own file is in place, so that none loses another's.
// The lock is an flock on the folder that holds the file replace_file writes: the file
// itself changes with every save (a new one is renamed over it), the folder does not, and
// no lock file is left beside it.
#include "platform/files/file_replace.h"

namespace platform {

class SaveLock {
 public:
  // Waits for the lock, a few seconds at most.
  SaveLock(const char* path, LinkRule links);
  ~SaveLock();
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;

  bool held() const { return fd_ >= 0; }
  // Another program held it all the time. Without the lock and without this, the folder
  // takes no lock (it cannot be opened, a network file system), and a save goes on as
  // saves did before there were locks.
  bool timed_out() const { return timed_out_; }

 private:
  int fd_ = -1;
  bool timed_out_ = false;
};

}  // namespace platform
