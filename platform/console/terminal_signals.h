#pragma once
// Signals while the terminal is in screen mode: every way out puts the terminal back
// (its modes, the cursor, the main screen) before the program goes, and a resize wakes the
// key wait.
#include <termios.h>

#include <string>

namespace platform {

// saved: the terminal's modes before the console took it; leave: the bytes that end the
// screen mode (attributes off, cursor shown, main screen back). Ctrl-C, SIGTERM, SIGHUP and
// the crash signals then end the program as the signal itself would, after the restore.
// Installing again only changes saved and leave; removing puts back the actions that were
// there before the first install. A stop handler found at an install (the terminal
// library's, which leaves the screen mode at Ctrl-Z and comes back at fg) is wrapped so
// that the bytes of terminal_signals_around_stop are written around it.
void terminal_signals_install(const termios& saved, const std::string& leave);
// stop: written before the program stops; go_on: when it goes on. For a mode the terminal
// library does not know (mouse reports) that the shell must not inherit. Removing clears them.
void terminal_signals_around_stop(const std::string& stop, const std::string& go_on);
void terminal_signals_remove();
// A picture (a sixel or kitty string sequence) is being written: a restore meanwhile first
// writes closing, which ends it, or the terminal would take the restore as the picture's.
// At most 15 bytes of closing are kept.
void terminal_signals_picture_begins(const std::string& closing);
void terminal_signals_picture_ends();
// Readable after the terminal was resized; read it empty with terminal_signals_take_resize.
int terminal_signals_resize_fd();
void terminal_signals_take_resize();

}  // namespace platform
