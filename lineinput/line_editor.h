#pragma once
// The one way either program reads a line: from an initial text the user may keep, shorten
// or extend, on the text console. Up and Down end the edit with the words "back" and
// "forward", which the caller answers from the history.
//
// The longest line and whether Up and Down count in number mode follow the program
// variant: 254 characters and always in the workbench, 127 and only in text mode in the
// plotter.
#include <cstdint>

#include "engine/variant.h"

namespace lineinput {

enum LineEditMode : std::int16_t {
  LINE_EDIT_TEXT = 0,    // the initial text is a string
  LINE_EDIT_NUMBER = 1,  // the initial text is the number, as the shortest text that reads back
};

// buffer must hold the longest line plus the terminator, and the initial text plus the
// terminator. The line comes back canonical (engine/script_line.h): in lower case, without
// spaces; it is empty when only spaces were typed.
void edit_line(LineEditMode mode, char* buffer, const char* initial_text, double number, engine::Variant variant);
// Prints count spaces from the cursor and puts the cursor back, to wipe an earlier edit.
// When the spaces scroll the screen, the cursor goes back to where its place now stands.
// A transcript shows no spaces, only a new line for what comes next.
void erase_ahead(int count);

// The cursor's row, noted where a prompt loop starts an edit; a line that wraps past the
// bottom row scrolls the prompt up, and the loop must find it there to redraw the edit.
struct NotedRow {
  int row;
  std::uint64_t scrolls;  // the console's scroll count when it was noted
};
NotedRow note_cursor_row();
// Where the noted row stands now; row 1 once it has scrolled off the top.
int noted_row_now(const NotedRow& noted);

}  // namespace lineinput
