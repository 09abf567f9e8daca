#include "lineinput/line_editor.h"

#include <cstring>
#include <string>

#include "lineinput/line_edit.h"
#include "platform/console/console.h"

namespace lineinput {
namespace {

// Where the next character goes. It follows the console's cursor, so a line that wraps
// past the bottom row and scrolls the screen is still erased where it now stands.
struct Position {
  int column;
  int row;
};

Position cursor() { return Position{platform::console_where_x(), platform::console_where_y()}; }

Position one_back(Position at) {
  if (at.column > 1) return Position{at.column - 1, at.row};
  return Position{platform::CONSOLE_COLUMNS, at.row > 1 ? at.row - 1 : 1};
}

// The drawing step: what a key changed, written to the console in its current colours.
void draw(EditChange change, const LineEdit& edit, Position& at) {
  switch (change) {
    case EditChange::Typed:
      platform::console_putch(static_cast<std::uint8_t>(edit.text.back()));
      at = cursor();
      break;
    case EditChange::Erased:
      at = one_back(at);
      platform::console_goto(at.column, at.row);
      platform::console_putch(' ');
      platform::console_goto(at.column, at.row);
      break;
    case EditChange::Finished:
      platform::console_putch('\n');
      break;
    case EditChange::None:
    case EditChange::Back:
    case EditChange::Forward:
      break;  // nothing is shown, and the cursor stays where it is
  }
}

bool ends_edit(EditChange change) {
  return change == EditChange::Finished || change == EditChange::Back || change == EditChange::Forward;
}

EditChange read_and_apply_key(LineEdit& edit) {
  const int key = platform::console_getch();
  if (key == 0) return apply_special_key(edit, platform::console_getch());
  return apply_key(edit, key);
}

void copy_line(const std::string& line, char* buffer) { std::memcpy(buffer, line.c_str(), line.size() + 1); }

// The edit is one line, on every way out of it.
struct EditedLine {
  EditedLine() { platform::console_begin_edited_line(); }
  ~EditedLine() { platform::console_end_edited_line(); }
  EditedLine(const EditedLine&) = delete;
  EditedLine& operator=(const EditedLine&) = delete;
};

}  // namespace

void edit_line(LineEditMode mode, char* buffer, const char* initial_text, double number, engine::Variant variant) {
  LineEdit edit = start_edit(mode, initial_text, number, variant);
  platform::console_flush_keys();
  const EditedLine one_line;
  platform::console_puts(edit.text.c_str());
  Position at = cursor();
  EditChange change = EditChange::None;
  while (!ends_edit(change)) {
    change = read_and_apply_key(edit);
    draw(change, edit, at);
  }
  copy_line(finished_line(edit, change), buffer);
}

void erase_ahead(int count) {
  const NotedRow start = note_cursor_row();
  const int column = platform::console_where_x();
  platform::console_begin_wipe();
  for (int i = 0; i < count; ++i) platform::console_putch(' ');
  platform::console_end_wipe();
  platform::console_goto(column, noted_row_now(start));
}

NotedRow note_cursor_row() { return NotedRow{platform::console_where_y(), platform::console_scroll_count()}; }

int noted_row_now(const NotedRow& noted) {
  const std::uint64_t scrolled = platform::console_scroll_count() - noted.scrolls;
  if (scrolled >= static_cast<std::uint64_t>(noted.row)) return 1;
  return noted.row - static_cast<int>(scrolled);
}

}  // namespace lineinput
