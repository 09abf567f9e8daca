/*
 * Reads a token list line by line: blank lines and lines that start with # are passed over, and
 * the others give the bytes between their outer quotes with the escapes resolved. Order and
 * duplicates are kept.
 */
#include "tests/fuzz/dictionary.h"

#include <fstream>
#include <string>

namespace fuzz {
namespace {

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The token between the first and the last quote of the line; false when there is none.
bool read_token(const std::string& line, std::vector<std::uint8_t>& token) {
  const std::size_t open = line.find('"');
  const std::size_t close = line.rfind('"');
  if (open == std::string::npos || close <= open) return false;
  token.clear();
  for (std::size_t i = open + 1; i < close; ++i) {
    // A backslash just before the closing quote has nothing to escape and stays as it is. \x41
    // becomes the one byte 0x41, whereas \xZ1 lacks two hex digits and yields x, Z and 1.
    if (line[i] != '\\' || i + 1 >= close) {
      token.push_back(static_cast<std::uint8_t>(line[i]));
    } else if (line[i + 1] == 'x' && i + 3 < close && hex_digit(line[i + 2]) >= 0 &&
               hex_digit(line[i + 3]) >= 0) {
      token.push_back(static_cast<std::uint8_t>(hex_digit(line[i + 2]) * 16 + hex_digit(line[i + 3])));
      i += 3;
    } else {
      token.push_back(static_cast<std::uint8_t>(line[++i]));
    }
  }
  return true;
}

}  // namespace

Dictionary read_dictionary(const std::filesystem::path& path) {
  Dictionary tokens;
  std::ifstream in(path);
  std::string line;
  std::vector<std::uint8_t> token;
  while (std::getline(in, line)) {
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line[start] == '#') continue;
    if (read_token(line, token)) tokens.push_back(token);
  }
  return tokens;
}

}  // namespace fuzz
