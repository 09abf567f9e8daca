#pragma once
// Reading the files the programs are given. A file is opened without blocking and read only
// when it is a regular file: a folder, a device that never ends or a named pipe that no one
// writes counts as a file that cannot be read, the same as a missing one.
#include <cstddef>

namespace platform {

class RegularFileReader {
 public:
  explicit RegularFileReader(const char* path);
  ~RegularFileReader();
  RegularFileReader(const RegularFileReader&) = delete;
  RegularFileReader& operator=(const RegularFileReader&) = delete;

  bool is_open() const { return fd_ >= 0; }
  bool failed() const { return failed_; }  // a read error happened; the bytes are incomplete

  // The next byte, or -1 at the end or on an error.
  int next_byte();
  // As fgets: at most size - 1 bytes, up to and including a line break, then a NUL; false
  // when nothing is left or on an error.
  bool next_piece(char* out, std::size_t size);

 private:
  bool fill();

  int fd_ = -1;
  bool failed_ = false;
  char buffer_[64 * 1024];
  std::size_t start_ = 0, end_ = 0;
};

}  // namespace platform
