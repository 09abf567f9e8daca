#include "platform/terminal/terminal_passthrough.h"

namespace platform {

namespace {

constexpr std::string_view STRING_TERMINATOR = "\033\\";

void wrap(std::string& out, std::string_view piece) {
  out += "\033Ptmux;";
  for (char c : piece) {
    if (c == '\033') out += '\033';
    out += c;
  }
  out += STRING_TERMINATOR;
}

}  // namespace

std::string tmux_passthrough(std::string_view sequences) {
  std::string out;
  out.reserve(sequences.size() + sequences.size() / 1024 + 16);
  while (!sequences.empty()) {
    const std::size_t end = sequences.find(STRING_TERMINATOR);
    // What follows the last terminator still gets a wrapper; empty input yields none.
    const std::size_t size = end == std::string_view::npos ? sequences.size() : end + STRING_TERMINATOR.size();
    wrap(out, sequences.substr(0, size));
    sequences.remove_prefix(size);
  }
  return out;
}

}  // namespace platform
