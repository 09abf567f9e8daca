/*
 * Finds out whether the program runs inside tmux or screen and, for tmux, what the terminal
 * outside it can draw. multiplexer_here goes by the environment alone. ask_tmux runs the tmux
 * command with the format from tmux_format and hands the output to read_tmux_answer, which fills
 * an OuterTerminal by field position, so the format and the indexes there must change together. A
 * failed, late or malformed answer leaves the OuterTerminal at its defaults.
 */
#include "platform/terminal/terminal_multiplexer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "platform/base/descriptor_io.h"

extern char** environ;

namespace platform {

namespace {

// Terminals known by name to draw pictures, matched anywhere in TERM or the XTVERSION
// answer, without regard to case.
struct PictureTerminal {
  const char* name;
  bool kitty;  // kitty images; else sixel
};
constexpr PictureTerminal PICTURE_TERMINALS[] = {
    {"kitty", true},    {"ghostty", true},  {"wezterm", false}, {"foot", false},
    {"mlterm", false},  {"contour", false}, {"mintty", false},  {"iterm2", false},
};

std::string lower(std::string text) {
  for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

std::vector<std::string> fields(const std::string& text, char separator) {
  // Starting with one empty part keeps empty fields in their places, so later indexes don't shift;
  // an empty text gives one field.
  std::vector<std::string> parts(1);
  for (char c : text) {
    if (c == '\n') break;
    if (c == separator) parts.emplace_back();
    else parts.back() += c;
  }
  return parts;
}

bool has_feature(const std::string& features, const std::string& feature) {
  for (const std::string& f : fields(features, ','))
    if (f == feature) return true;
  return false;
}

// The rows a status line takes above the panes.
int status_rows_above(const std::string& status, const std::string& position) {
  if (position != "top" || status == "off" || status == "0") return 0;
  // A status of "on" reads as 0 and counts as one row, while "2" gives two.
  const int rows = std::atoi(status.c_str());
  return rows > 0 ? rows : 1;
}

// Runs argv with no shell, its output read until it ends or timeout_ms pass.
bool run_for_output(const char* const argv[], int timeout_ms, std::string& output) {
  int pipe_ends[2];
  if (pipe(pipe_ends) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  // The child carries these actions out in order: the write end must become stdout before both
  // original ends are closed.
  posix_spawn_file_actions_adddup2(&actions, pipe_ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[0]);
  posix_spawn_file_actions_addclose(&actions, pipe_ends[1]);
  pid_t pid = 0;
  const int failed = posix_spawnp(&pid, argv[0], &actions, nullptr, const_cast<char* const*>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  // While the parent still held the write end, the reads below would never see the output end.
  close(pipe_ends[1]);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  bool ended = false;
  while (failed == 0) {
    // The deadline covers the whole answer, not each read, so output arriving in small pieces
    // can't stretch the wait.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{pipe_ends[0], POLLIN, 0};
    if (left.count() <= 0 || poll(&p, 1, int(left.count())) == 0) break;
    char buffer[512];
    const ssize_t n = read_once(pipe_ends[0], buffer, sizeof buffer);
    if (n <= 0) {
      ended = n == 0;
      break;
    }
    output.append(buffer, std::size_t(n));
  }
  close(pipe_ends[0]);
  if (failed != 0) return false;
  // A child that was cut off is killed first, or the waitpid below could block long past the
  // deadline.
  if (!ended) kill(pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return ended && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

Multiplexer multiplexer_here() {
  const char* tmux = std::getenv("TMUX");
  if (tmux && *tmux) return Multiplexer::Tmux;
  const char* screen = std::getenv("STY");
  const char* term = std::getenv("TERM");
  // rfind at position 0 tests for a prefix, so "screen-256color" counts too. TMUX has to be tested
  // before this, since TERM can begin with "screen" inside tmux as well.
  if ((screen && *screen) || (term && std::string(term).rfind("screen", 0) == 0)) return Multiplexer::Screen;
  return Multiplexer::None;
}

const std::string& tmux_format() {
  static const std::string format =
      "#{client_termname}\t#{client_termtype}\t#{client_termfeatures}\t#{allow-passthrough}\t"
      "#{pane_left}\t#{pane_top}\t#{status}\t#{status-position}\t#{client_cell_width}\t"
      "#{client_cell_height}";
  return format;
}

OuterTerminal read_tmux_answer(const std::string& answer) {
  OuterTerminal outer;
  const std::vector<std::string> f = fields(answer, '\t');
  if (f.size() != 10) return outer;
  outer.answered = true;
  const std::string names = lower(f[0] + " " + f[1]);
  outer.sixel = has_feature(f[2], "sixel");
  for (const PictureTerminal& t : PICTURE_TERMINALS) {
    // Matches only add abilities: a "wezterm" name sets sixel even when the feature list lacks it.
    if (names.find(t.name) == std::string::npos) continue;
    (t.kitty ? outer.kitty : outer.sixel) = true;
  }
  outer.passthrough = f[3] == "1" || f[3] == "on" || f[3] == "all";
  outer.pane_column = std::atoi(f[4].c_str()) + 1;
  // tmux counts from 0, these from 1: pane_top 0 under a one-row status line at the top gives row
  // 2.
  outer.pane_row = std::atoi(f[5].c_str()) + 1 + status_rows_above(f[6], f[7]);
  outer.cell_width = std::atoi(f[8].c_str());
  outer.cell_height = std::atoi(f[9].c_str());
  return outer;
}

OuterTerminal ask_tmux(int timeout_ms) {
  const char* pane = std::getenv("TMUX_PANE");
  std::vector<const char*> argv = {"tmux", "display-message", "-p"};
  // Asks about the pane this program runs in, which need not be the active one.
  if (pane && *pane) argv.insert(argv.end(), {"-t", pane});
  argv.push_back(tmux_format().c_str());
  argv.push_back(nullptr);
  std::string answer;
  if (!run_for_output(argv.data(), timeout_ms, answer)) return {};
  return read_tmux_answer(answer);
}

}  // namespace platform
