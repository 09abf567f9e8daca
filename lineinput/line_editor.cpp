#include "lineinput/line_editor.h"

#include <cstring>
#include <string>

#include "engine/variant.h"
#include "lineinput/number_text.h"
#include "platform/console/console.h"

namespace lineinput {
namespace {

constexpr int ENTER = 13;
constexpr int BACKSPACE = 8;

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

bool arrows_end_the_edit(LineEditMode mode) {
  return mode == LINE_EDIT_TEXT || engine::program_variant() == engine::Variant::Workbench;
}

bool typed_key(int key) { return key >= 32 && key <= 127; }

void to_line(char* buffer, std::size_t count) {
  buffer[count] = 0;
  for (char* c = buffer; *c; ++c) {
    if (*c >= 'A' && *c <= 'Z') *c = static_cast<char>(*c - 'A' + 'a');
  }
  remove_spaces(buffer);
}

void finish(char* buffer, std::size_t count) {
  platform::console_putch('\n');
  to_line(buffer, count);
}

}  // namespace

void edit_line(LineEditMode mode, char* buffer, const char* initial_text, double number) {
  std::string number_text;
  if (mode == LINE_EDIT_NUMBER) {
    number_text = shortest_number_text(number);
    initial_text = number_text.c_str();
  }
  platform::console_flush_keys();
  std::size_t count = std::strlen(initial_text);
  std::memmove(buffer, initial_text, count);
  buffer[count] = 0;
  platform::console_puts(buffer);
  Position at = cursor();
  const std::size_t longest = engine::longest_input_line();

  for (;;) {
    const int key = platform::console_getch();
    if (key == 0) {
      const int scan = platform::console_getch();
      if (!arrows_end_the_edit(mode)) continue;
      if (scan == platform::KEY_UP) {
        std::strcpy(buffer, "back");
        return;
      }
      if (scan == platform::KEY_DOWN) {
        std::strcpy(buffer, "forward");
        return;
      }
    } else if (typed_key(key)) {
      if (count >= longest) continue;
      platform::console_putch(static_cast<std::uint8_t>(key));
      buffer[count++] = static_cast<char>(key);
      at = cursor();
    } else if (key == BACKSPACE) {
      if (count == 0) continue;
      --count;
      at = one_back(at);
      platform::console_goto(at.column, at.row);
      platform::console_putch(' ');
      platform::console_goto(at.column, at.row);
    } else if (key == ENTER) {
      if (count >= 1) break;
    }
  }
  finish(buffer, count);
}

bool typed_line(const char* text, char* buffer) {
  const std::size_t longest = engine::longest_input_line();
  std::size_t count = 0;
  const char* c = text;
  for (; *c != '\0'; ++c) {
    if (!typed_key(static_cast<unsigned char>(*c))) continue;
    if (count == longest) break;
    buffer[count++] = *c;
  }
  to_line(buffer, count);
  return *c == '\0';
}

void remove_spaces(char* line) {
  char* kept = line;
  for (const char* c = line; *c; ++c) {
    if (*c != ' ') *kept++ = *c;
  }
  *kept = 0;
}

void erase_ahead(int count) {
  const NotedRow start = note_cursor_row();
  const int column = platform::console_where_x();
  for (int i = 0; i < count; ++i) platform::console_putch(' ');
  platform::console_goto(column, noted_row_now(start));
}

NotedRow note_cursor_row() { return NotedRow{platform::console_where_y(), platform::console_scroll_count()}; }

int noted_row_now(const NotedRow& noted) {
  const std::uint64_t scrolled = platform::console_scroll_count() - noted.scrolls;
  if (scrolled >= static_cast<std::uint64_t>(noted.row)) return 1;
  return noted.row - static_cast<int>(scrolled);
}

}  // namespace lineinput
