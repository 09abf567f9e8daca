#include "tests/fuzz/fuzz_support.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace fuzz {
namespace {

namespace fs = std::filesystem;

const std::uint8_t* current_data = nullptr;
std::size_t current_size = 0;
std::string current_origin;

fs::path& scratch_folder() {
  static fs::path folder;
  return folder;
}

void remove_scratch_folder() {
  std::error_code ignored;
  if (!scratch_folder().empty()) fs::remove_all(scratch_folder(), ignored);
}

// Printable bytes as they are, the rest as \xNN: a line that can be pasted into a file.
void print_escaped(const std::uint8_t* data, std::size_t size) {
  for (std::size_t i = 0; i < size; ++i) {
    const std::uint8_t b = data[i];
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
  if (!scratch_folder().empty()) return;
  std::string pattern = (fs::temp_directory_path() / "fuzz-XXXXXX").string();
  check(::mkdtemp(pattern.data()) != nullptr, "a scratch folder can be made");
  scratch_folder() = pattern;
  fs::current_path(scratch_folder());
  std::atexit(remove_scratch_folder);
}

void write_file(const char* name, const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen(name, "wb");
  check(file != nullptr, "the input file can be created");
  const bool written = size == 0 || std::fwrite(data, 1, size, file) == size;
  check(std::fclose(file) == 0 && written, "the input file can be written");
}

void write_file(const char* name, const std::string& bytes) {
  write_file(name, reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
}

void set_current_input(const std::uint8_t* data, std::size_t size, const std::string& origin) {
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
