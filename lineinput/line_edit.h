#pragma once
// The edit state of one line, apart from its drawing: the text typed so far and the
// rules for each key, testable without a console. The line grows and shrinks at its end
// only; the cursor always stands there, and there is no overwrite mode (Left, Right and
// Ins are ignored like every other special key).
#include <cstddef>
#include <string>

#include "lineinput/line_editor.h"

namespace lineinput {

struct LineEdit {
  std::string text;              // the characters of the line, not yet lower-cased
  std::size_t longest;           // characters the line takes at most
  bool arrows_end_edit;          // Up and Down end the edit with "back" and "forward"
};

// What a key did, for the drawing step.
enum class EditChange {
  None,      // ignored
  Typed,     // one character added at the end
  Erased,    // the last character taken away
  Finished,  // Enter on a line that is not empty
  Back,      // Up: the edit ends with "back"
  Forward,   // Down: the edit ends with "forward"
};

// The edit from its initial text (in number mode, the number as the shortest text that
// reads back); the longest line and the arrows follow the program variant.
LineEdit start_edit(LineEditMode mode, const char* initial_text, double number, engine::Variant variant);

// Codes 32 to 127, while the line is not full.
bool is_typed_key(int key);
EditChange type_character(LineEdit& edit, int key);
EditChange erase_last(LineEdit& edit);
EditChange apply_key(LineEdit& edit, int key);
// The second code of a special key.
EditChange apply_special_key(LineEdit& edit, int scan);

// The finished line as the callers get it: lower case, without spaces; "back" and
// "forward" after those changes.
std::string finished_line(const LineEdit& edit, EditChange last);

}  // namespace lineinput
