#pragma once
// Whole files as bytes, for tests that prepare what a program reads and compare what it
// wrote.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace test_tools {

// Empty when the file cannot be read.
inline std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void write_file(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace test_tools
