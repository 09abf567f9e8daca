#include "platform/files/pending_temporary.h"

#include <signal.h>
#include <unistd.h>

#include <cstring>

namespace platform {
namespace {

// Signals that end the program at a user's or the system's request. A signal that was
// ignored when the save began stays ignored: under nohup a hangup must not spoil the save.
constexpr int ENDING_SIGNALS[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};
constexpr int SIGNAL_COUNT = sizeof ENDING_SIGNALS / sizeof ENDING_SIGNALS[0];

// All a handler reads is written before the handlers go in.
char pending_path[4096];
volatile sig_atomic_t pending = 0;
struct sigaction previous[SIGNAL_COUNT];
bool handled[SIGNAL_COUNT];

void on_ending_signal(int signal_number) {
  if (pending) unlink(pending_path);
  pending = 0;
  for (int i = 0; i < SIGNAL_COUNT; ++i)
    if (ENDING_SIGNALS[i] == signal_number) sigaction(signal_number, &previous[i], nullptr);
  // Blocked until this handler returns, then delivered to the action that was there before.
  raise(signal_number);
}

void install_handlers() {
  struct sigaction action {};
  sigemptyset(&action.sa_mask);
  for (int signal_number : ENDING_SIGNALS) sigaddset(&action.sa_mask, signal_number);
  action.sa_handler = on_ending_signal;
  for (int i = 0; i < SIGNAL_COUNT; ++i) {
    sigaction(ENDING_SIGNALS[i], nullptr, &previous[i]);
    handled[i] = previous[i].sa_handler != SIG_IGN;
    if (handled[i]) sigaction(ENDING_SIGNALS[i], &action, nullptr);
  }
}

void remove_handlers() {
  for (int i = 0; i < SIGNAL_COUNT; ++i)
    if (handled[i]) sigaction(ENDING_SIGNALS[i], &previous[i], nullptr);
}

}  // namespace

PendingTemporary::PendingTemporary(const char* path) {
  std::strncpy(pending_path, path, sizeof pending_path - 1);
  pending_path[sizeof pending_path - 1] = 0;
  pending = 1;
  install_handlers();
}

PendingTemporary::~PendingTemporary() {
  remove_handlers();
  pending = 0;
}

void PendingTemporary::discard() {
  if (pending) unlink(pending_path);
  pending = 0;
}

}  // namespace platform
