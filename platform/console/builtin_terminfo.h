#pragma once
// A terminal description of our own, for a terminal whose type the terminfo database does
// not know (a remote host without the entry for a newer terminal, or no TERM at all): the
// ANSI cursor moves and erasing, 16 colours (the bright ones by SGR 90-97), bold and
// reverse video, the alternate screen and the cursor hidden and shown. Every terminal in
// use today understands these.
#include <cstdio>
#include <string>

#define NCURSES_WIDECHAR 1
#include <ncurses.h>

namespace platform {

// The description as a compiled terminfo entry (the legacy format of term(5)) named name.
std::string builtin_terminfo_entry(const std::string& name);

// What the terminfo database says of TERM. Asked before newterm, whose failure leaves
// memory behind.
enum class OwnDescription {
  Usable,
  Missing,           // no entry, or no TERM
  CannotPlaceCursor  // an entry without cursor addressing ("dumb"): no full screen at all
};
OwnDescription terminal_own_description();

// Starts ncurses on the built-in description; nullptr when even that fails.
SCREEN* newterm_builtin(FILE* output, FILE* input);

}  // namespace platform
