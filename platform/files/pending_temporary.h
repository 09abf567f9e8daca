#pragma once
// The temporary file of a save in progress. While one is pending, a signal that ends the
// program removes it first and then does what it would have done without us (the
// terminal's own handler, or the default action), so no partial file survives.

namespace platform {

class PendingTemporary {
 public:
  explicit PendingTemporary(const char* path);  // registers path; the file need not exist yet
  ~PendingTemporary();                          // forgets it; the file itself is left alone
  PendingTemporary(const PendingTemporary&) = delete;
  PendingTemporary& operator=(const PendingTemporary&) = delete;

  void discard();  // removes the file now and forgets it
};

}  // namespace platform
