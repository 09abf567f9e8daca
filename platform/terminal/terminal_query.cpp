/*
 * Sends queries to the terminal and sorts what comes back into answers and keys. The public ask
 * functions differ only in the query they hand to one loop, which polls until the attributes
 * arrive, the deadline passes or a read brings nothing. Bytes gather in one buffer across reads:
 * the parser takes whole sequences off its front and leaves a partial one for the next read.
 */
#include "platform/terminal/terminal_query.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "platform/base/descriptor_io.h"
#include "platform/console/console_guest.h"
#include "platform/terminal/terminal_passthrough.h"

namespace platform {

namespace {

constexpr char ESC = '\033';

std::vector<std::string> split(const std::string& text, char separator) {
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == separator) parts.emplace_back();
    else parts.back() += c;
  }
  return parts;
}

// The caller has checked that parameters starts with '?', which is dropped here. "?62;4;22" splits
// into 62, 4 and 22 and sets sixel; comparing whole fields keeps 42 from passing for 4.
void read_attributes(const std::string& parameters, TerminalAnswers& answers) {
  answers.answered = true;
  for (const std::string& p : split(parameters.substr(1), ';')) answers.sixel = answers.sixel || p == "4";
}

// "6;16;8" gives height 16 and width 8. Another report ending in t changes nothing, yet the caller
// has still consumed it.
void read_cell_size(const std::string& parameters, TerminalAnswers& answers) {
  const auto parts = split(parameters, ';');
  if (parts.size() != 3 || parts[0] != "6") return;
  answers.cell_height = std::atoi(parts[1].c_str());
  answers.cell_width = std::atoi(parts[2].c_str());
}

// "?1;0;256" gives 256 registers; a second field other than 0 leaves the count as it was.
void read_graphics_attribute(const std::string& parameters, TerminalAnswers& answers) {
  const auto parts = split(parameters.substr(1), ';');
  if (parts.size() == 3 && parts[0] == "1" && parts[1] == "0") answers.colour_registers = std::atoi(parts[2].c_str());
}

// The length of the control sequence at the start of text (which is ESC [), 0 when it has
// not all arrived.
std::size_t csi_length(const std::string& text, std::size_t at) {
  for (std::size_t i = at + 2; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c >= 0x40 && c <= 0x7e) return i - at + 1;
    // The offending byte is not counted, so an ESC there can open a sequence of its own: ESC [ ESC
    // [ A gives length 2, and then the arrow is read whole.
    if (c < 0x20 || c > 0x3f) return i - at;  // not a sequence after all: leave it to the keys
  }
  return 0;
}

// An application program command (ESC _ ... ESC \), 0 when its end has not arrived.
std::size_t apc_length(const std::string& text, std::size_t at) {
  const std::size_t end = text.find("\033\\", at + 2);
  return end == std::string::npos ? 0 : end + 2 - at;
}

// Writes the query and reads the answers until the attributes come or the time is up.
TerminalAnswers ask(int in_fd, const std::string& query, int timeout_ms, std::string& rest) {
  TerminalAnswers answers;
  console_write_terminal(query.data(), query.size());
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  std::string bytes;
  while (!answers.answered) {
    // Worked out anew each turn, so that interrupted polls and answers arriving in pieces share
    // one timeout instead of restarting it.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) break;
    pollfd input{in_fd, POLLIN, 0};
    const int ready = poll(&input, 1, int(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) break;
    char buffer[256];
    const ssize_t n = read_once(in_fd, buffer, sizeof buffer);
    if (n <= 0) break;
    bytes.append(buffer, std::size_t(n));
    take_terminal_answers(bytes, answers, rest);
  }
  // A sequence cut off by the deadline goes back too, as does a lone Escape key, which the parser
  // holds while it waits for a second byte.
  rest += bytes;
  return answers;
}

}  // namespace

const std::string& terminal_query_text(bool inside_tmux) {
  static const std::string rest = "\033[16t\033[?1;1;0S\033[c";
  static const std::string text = "\033_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\033\\" + rest;
  return inside_tmux ? rest : text;
}

void take_terminal_answers(std::string& bytes, TerminalAnswers& answers, std::string& rest) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    if (bytes[at] != ESC) {
      rest += bytes[at++];
      continue;
    }
    if (at + 1 >= bytes.size()) break;
    const char kind = bytes[at + 1];
    // Any other byte after ESC gives length 1: the ESC goes to rest by itself and the byte follows
    // as an ordinary key, so Alt+x comes out unchanged.
    const std::size_t length = kind == '[' ? csi_length(bytes, at) : kind == '_' ? apc_length(bytes, at) : 1;
    if (length == 0) break;
    const std::string sequence = bytes.substr(at, length);
    at += length;
    if (kind == '_') {
      // Commands that are not graphics answers are dropped, and an error answer leaves kitty as it
      // was.
      if (sequence.compare(2, 1, "G") == 0) answers.kitty = answers.kitty || sequence.find(";OK") != std::string::npos;
      continue;
    }
    // Drops ESC [ and the final byte: ESC [ ? 6 2 c leaves "?62". A shorter sequence leaves
    // nothing, hence the empty checks before parameters[0].
    const std::string parameters = sequence.size() > 3 ? sequence.substr(2, sequence.size() - 3) : "";
    if (kind == '[' && sequence.back() == 'c' && !parameters.empty() && parameters[0] == '?') {
      read_attributes(parameters, answers);
    } else if (kind == '[' && sequence.back() == 'S' && !parameters.empty() && parameters[0] == '?') {
      read_graphics_attribute(parameters, answers);
    } else if (kind == '[' && sequence.back() == 't') {
      read_cell_size(parameters, answers);
    } else {
      rest += sequence;  // a key, such as an arrow typed during the wait
    }
  }
  bytes.erase(0, at);
}

TerminalAnswers ask_terminal(int in_fd, int timeout_ms, std::string& rest, bool inside_tmux) {
  return ask(in_fd, terminal_query_text(inside_tmux), timeout_ms, rest);
}

TerminalAnswers ask_through_tmux(int in_fd, int timeout_ms, std::string& rest) {
  return ask(in_fd, tmux_passthrough("\033[c"), timeout_ms, rest);
}

}  // namespace platform
