#pragma once
// Reading the files the programs are given. A file is opened without blocking and read only
// when it is a regular file: a folder, a device that never ends or a named pipe that no one
// writes counts as a file that cannot be read, like a missing one, but is told apart from
// it: a program may name why a file it was given cannot be read.
#include <cstddef>
#include <string>

namespace platform {

class RegularFileReader {
 public:
  explicit RegularFileReader(const char* path);
  ~RegularFileReader();
  RegularFileReader(const RegularFileReader&) = delete;
  RegularFileReader& operator=(const RegularFileReader&) = delete;

  bool is_open() const { return fd_ >= 0; }
  bool failed() const { return failed_; }  // a read error happened; the bytes are incomplete
  // Why a file that exists cannot be read, or failed while read (strerror's text, or "Not a
  // regular file"); empty when it is read or there is no such file.
  std::string unreadable_reason() const;

  // The next byte, or -1 at the end or on an error.
  int next_byte();
  // As fgets: at most size - 1 bytes, up to and including a line break, then a NUL; false
  // when nothing is left or on an error.
  bool next_piece(char* out, std::size_t size);

 private:
  bool fill();

  int fd_ = -1;
  bool failed_ = false;
  int error_ = 0;  // errno of the failed open or read; -1 for a file that is not regular
  char buffer_[64 * 1024];
  std::size_t start_ = 0, end_ = 0;
};

}  // namespace platform
