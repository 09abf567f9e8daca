#include "platform/console/terminal_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/base/descriptor_io.h"

namespace platform {
namespace {

constexpr int ENDING_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int SIGNAL_COUNT = sizeof ENDING_SIGNALS / sizeof ENDING_SIGNALS[0];

// Everything a handler touches is set up before the handlers are installed.
termios saved_modes;
char leave_bytes[256];
std::size_t leave_length = 0;
int resize_pipe[2] = {-1, -1};
volatile sig_atomic_t installed = 0;
struct sigaction previous[SIGNAL_COUNT];
struct sigaction previous_winch;
bool originals_saved = false;
// The stop (Ctrl-Z) is the terminal library's: it leaves its screen mode, stops and comes
// back. Ours only writes the bytes around it, for the modes that library does not know.
struct sigaction library_stop;
bool stop_wrapped = false;
char stop_bytes[64], go_on_bytes[64];
std::size_t stop_length = 0, go_on_length = 0;
volatile sig_atomic_t around_stop_set = 0;
char closing_bytes[16];
std::size_t closing_length = 0;
volatile sig_atomic_t picture_open = 0;

void close_open_picture() {
  if (picture_open) write_fully(STDOUT_FILENO, closing_bytes, closing_length);
}

void restore_terminal() {
  close_open_picture();
  write_fully(STDOUT_FILENO, leave_bytes, leave_length);
  tcsetattr(STDIN_FILENO, TCSANOW, &saved_modes);
}

// Ctrl-C too ends by the signal itself, so that a calling shell sees its child was
// interrupted and stops its script as it would for any other program.
void on_ending_signal(int signal_number) {
  if (installed) restore_terminal();
  // SA_RESETHAND put the default action back: the signal now does what it always does.
  raise(signal_number);
}

void on_resize(int) {
  const int saved_errno = errno;
  if (resize_pipe[1] >= 0) {
    const char byte = 'r';
    (void)!write(resize_pipe[1], &byte, 1);
  }
  errno = saved_errno;
}

void on_stop(int signal_number) {
  const int saved_errno = errno;
  const bool around = installed && around_stop_set;
  if (installed) close_open_picture();
  if (around) write_fully(STDOUT_FILENO, stop_bytes, stop_length);
  library_stop.sa_handler(signal_number);  // returns once the program goes on
  if (around) write_fully(STDOUT_FILENO, go_on_bytes, go_on_length);
  errno = saved_errno;
}

// Only a handler the terminal library installed is wrapped: without one a stop leaves the
// screen mode to the terminal as it always did.
void wrap_stop() {
  if (stop_wrapped) return;
  struct sigaction current {};
  sigaction(SIGTSTP, nullptr, &current);
  if ((current.sa_flags & SA_SIGINFO) || current.sa_handler == SIG_DFL || current.sa_handler == SIG_IGN) return;
  library_stop = current;
  struct sigaction ours = current;
  ours.sa_handler = on_stop;
  sigaction(SIGTSTP, &ours, nullptr);
  stop_wrapped = true;
}

void copy_bytes(const std::string& from, char* to, std::size_t capacity, std::size_t& length) {
  length = from.size() < capacity ? from.size() : capacity;
  std::memcpy(to, from.data(), length);
}

void open_resize_pipe() {
  if (resize_pipe[0] >= 0) return;
  if (pipe(resize_pipe) != 0) {
    resize_pipe[0] = resize_pipe[1] = -1;
    return;
  }
  for (int fd : resize_pipe) {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
}

// The actions found before ours are saved once: installing again (new bytes to leave the
// screen mode with) must not save our own handlers as the ones to restore.
void install_handlers() {
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  action.sa_handler = on_ending_signal;
  action.sa_flags = SA_RESETHAND;
  for (int i = 0; i < SIGNAL_COUNT; ++i) sigaction(ENDING_SIGNALS[i], &action, &previous[i]);

  struct sigaction resize {};
  sigemptyset(&resize.sa_mask);
  resize.sa_handler = on_resize;
  resize.sa_flags = SA_RESTART;
  sigaction(SIGWINCH, &resize, &previous_winch);
  originals_saved = true;
}

}  // namespace

void terminal_signals_install(const termios& saved, const std::string& leave) {
  installed = 0;  // no handler uses the modes and bytes while they change
  saved_modes = saved;
  copy_bytes(leave, leave_bytes, sizeof leave_bytes, leave_length);
  open_resize_pipe();
  if (!originals_saved) install_handlers();
  wrap_stop();
  installed = 1;
}

void terminal_signals_around_stop(const std::string& stop, const std::string& go_on) {
  around_stop_set = 0;
  copy_bytes(stop, stop_bytes, sizeof stop_bytes, stop_length);
  copy_bytes(go_on, go_on_bytes, sizeof go_on_bytes, go_on_length);
  around_stop_set = stop_length + go_on_length > 0;
}

void terminal_signals_remove() {
  installed = 0;
  if (!originals_saved) return;
  for (int i = 0; i < SIGNAL_COUNT; ++i) sigaction(ENDING_SIGNALS[i], &previous[i], nullptr);
  sigaction(SIGWINCH, &previous_winch, nullptr);
  originals_saved = false;
  if (stop_wrapped) sigaction(SIGTSTP, &library_stop, nullptr);
  stop_wrapped = false;
  around_stop_set = 0;
}

void terminal_signals_picture_begins(const std::string& closing) {
  picture_open = 0;
  copy_bytes(closing, closing_bytes, sizeof closing_bytes, closing_length);
  picture_open = 1;
}

void terminal_signals_picture_ends() { picture_open = 0; }

int terminal_signals_resize_fd() { return resize_pipe[0]; }

void terminal_signals_take_resize() {
  char bytes[64];
  while (resize_pipe[0] >= 0 && read(resize_pipe[0], bytes, sizeof bytes) > 0) {
  }
}

}  // namespace platform
