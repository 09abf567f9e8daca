/*
 * Stops a target at the first broken promise and shows the input behind it. The input is recorded
 * before a run; a failing check prints the promise, then that input, and aborts. With none
 * recorded, only the promise appears. Files written by a relative name land in the scratch folder
 * once the process has entered it.
 */
#include "tests/fuzz/fuzz_support.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "tests/tools/files.h"
#include "tests/tools/scratch_folder.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

const std::uint8_t* current_data = nullptr;
std::size_t current_size = 0;
std::string current_origin;

// Printable bytes as they are, the rest as \xNN: a line that can be pasted into a file.
void print_escaped(const std::uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t b = data[i];
    // The backslash is escaped too, as \x5c, so that one in the output always begins an escape.
    if (b >= 0x20 && b < 0x7F && b != '\\')
      std::fputc(b, stderr);
    else
      std::fprintf(stderr, "\\x%02x", b);
  }
  std::fputc('\n', stderr);
}

}  // namespace

void check(bool condition, const char* promise) {
  if (condition) return;
  std::fprintf(stderr, "fuzz check failed: %s\n", promise);
  report_current_input();
  std::abort();
}

void enter_scratch_folder() {
  // Removed with everything in it when the process ends.
  static const test_tools::ScratchFolder folder("fuzz");
  fs::current_path(folder.path());
}

void write_file(const char* name, const std::uint8_t* data, std::size_t size) {
  write_file(name, std::string(reinterpret_cast<const char*>(data), size));
}

void write_file(const char* name, const std::string& bytes) {
  check(test_tools::write_file(name, bytes), "the input file can be written");
}

void set_current_input(const std::uint8_t* data, std::size_t size, const std::string& origin) {
  // Only the pointer is kept, so the bytes must stay alive until the next call replaces it.
  current_data = data;
  current_size = size;
  current_origin = origin;
}

void report_current_input() {
  if (current_data == nullptr && current_size == 0) return;
  std::fprintf(stderr, "input (%s, %zu bytes):\n", current_origin.c_str(), current_size);
  print_escaped(current_data, current_size);
}

}  // namespace fuzz
