/*
 * Reads a regular file through a buffer: next_piece draws on next_byte, which calls fill once the
 * buffer is used up. A file that could not be opened reads as empty, with the cause kept in
 * error_.
 */
#include "platform/files/regular_file_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files/file_calls.h"

namespace platform {

RegularFileReader::RegularFileReader(const char* path) {
  // Without O_NONBLOCK, opening a named pipe that has no writer would hang before fstat could turn
  // it away.
  fd_ = file_open(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd_ < 0) {
    error_ = errno;
    return;
  }
  struct stat status {};
  if (::fstat(fd_, &status) != 0 || !S_ISREG(status.st_mode)) {
    error_ = S_ISDIR(status.st_mode) ? EISDIR : -1;
    ::close(fd_);
    fd_ = -1;
  }
}

std::string RegularFileReader::unreadable_reason() const {
  // A missing file counts as absent, not unreadable, so it gives no reason.
  if (error_ == 0 || error_ == ENOENT) return "";
  return error_ < 0 ? "Not a regular file" : std::strerror(error_);
}

RegularFileReader::~RegularFileReader() {
  if (fd_ >= 0) ::close(fd_);
}

bool RegularFileReader::fill() {
  if (fd_ < 0 || failed_) return false;
  const ssize_t count = file_read(fd_, buffer_, sizeof buffer_);
  if (count < 0) {
    failed_ = true;
    error_ = errno;
  }
  start_ = 0;
  end_ = count > 0 ? static_cast<std::size_t>(count) : 0;
  return end_ > 0;
}

int RegularFileReader::next_byte() {
  if (start_ == end_ && !fill()) return -1;
  return static_cast<unsigned char>(buffer_[start_++]);
}

// With size 4, "abcd" and a newline come out as "abc", then "d" with the newline. A read error
// gives false even if some bytes were gathered.
bool RegularFileReader::next_piece(char* out, std::size_t size) {
  std::size_t length = 0;
  while (length + 1 < size) {
    const int byte = next_byte();
    if (byte < 0) break;
    out[length++] = static_cast<char>(byte);
    if (byte == '\n') break;
  }
  out[length] = 0;
  return length > 0 && !failed_;
}

}  // namespace platform
