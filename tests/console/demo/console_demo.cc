// console_demo: a framed banner, the 16 colours, the error box and a prompt with history.
// Commands: quit, box (the error box), num (a cooked number answer), key (one raw key,
// shown as its codes), crash (abort, to see the terminal restored).
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/engine_error.h"
#include "lineinput/history.h"
#include "lineinput/line_editor.h"
#include "platform/console/console.h"
#include "prompt/error_box.h"

namespace {

using namespace platform;

// Printed before each new line is read, and measured after a recall: its 6 characters put the
// first typed character in column 7.
const char PROMPT[] = "demo> ";

// One edge, 78 fills and one edge make 80 cells, a full row, so the cursor wraps to the next row
// without a newline.
void frame_row(std::uint8_t left, std::uint8_t fill, std::uint8_t right) {
  console_putch(left);
  for (int i = 0; i < 78; ++i) console_putch(fill);
  console_putch(right);
}

void banner() {
  console_set_text_color(7);
  console_clear();
  console_set_background(1);
  frame_row(201, 205, 187);
  console_putch(186);
  const char text[] = "   Console demo: 20\xF8 C, caf\x82, cr\x8A" "me";
  console_puts(text);
  // Accented letters are single bytes here, so strlen counts screen cells: 35 characters of text
  // get 43 blanks, and the right edge lines up with the frame.
  for (int i = static_cast<int>(std::strlen(text)); i < 78; ++i) console_putch(' ');
  console_putch(186);
  frame_row(200, 205, 188);
  console_set_background(0);
  for (int color = 0; color < 16; ++color) {
    console_set_text_color(color);
    // Black on black would not show, so colour 0 alone gets a light grey background.
    console_set_background(color == 0 ? 7 : 0);
    console_printf("%s", "");
    // Colours 10 to 15 are labelled 0 to 5, keeping each label one cell wide.
    console_putch(static_cast<std::uint8_t>('0' + color % 10));
    console_putch(219);
  }
  console_set_text_color(7);
  console_set_background(0);
  console_putch('\n');
}

void show_key() {
  console_print("press a key: ");
  int code = console_getch();
  // A 0 announces a second code for the same key; left unread, it would pass for the next key. The
  // codes 0 and 72 print as "0 72".
  if (code == 0) {
    console_printf("0 %d\n", console_getch());
  } else {
    console_printf("%d\n", code);
  }
}

int run() {
  lineinput::ExpressionHistory history;
  if (lineinput::history_create(history) != 0) return 1;
  char line[256];
  char initial[256] = "";
  banner();
  console_print(PROMPT);
  for (;;) {
    const lineinput::NotedRow row = lineinput::note_cursor_row();
    lineinput::edit_line(lineinput::LINE_EDIT_TEXT, line, initial, 0.0, engine::Variant::Workbench);
    const bool back = std::strcmp(line, "back") == 0;
    if (back || std::strcmp(line, "forward") == 0) {
      const auto moved = back ? lineinput::history_back(history, initial) : lineinput::history_forward(history, initial);
      if (moved != 0) console_putch('\a');
      console_goto(static_cast<int>(std::strlen(PROMPT)) + 1, lineinput::noted_row_now(row));
      lineinput::erase_ahead(255);
      // The prompt is still on the screen, and initial must reach the next edit_line uncleared,
      // since it holds the recalled line.
      continue;
    }
    initial[0] = 0;
    if (std::strcmp(line, "quit") == 0) break;
    if (std::strcmp(line, "crash") == 0) std::abort();
    if (std::strcmp(line, "box") == 0) {
      prompt::show_error_box(engine::ERR_UNRECOGNIZED_SYMBOL, engine::Variant::Workbench);
    } else if (std::strcmp(line, "num") == 0) {
      console_print("number: ");
      char answer[64];
      console_read_line(answer, sizeof answer);
      console_printf("read %g\n", std::strtod(answer, nullptr));
    } else if (std::strcmp(line, "key") == 0) {
      show_key();
    } else if (line[0] != 0) {
      // A line that cannot be recorded ends the loop as quit does, with status 0.
      if (lineinput::history_record(history, line) != 0) break;
      console_printf("you typed: %s\n", line);
    }
    console_print(PROMPT);
  }
  lineinput::history_destroy(history);
  console_print("bye.\n");
  return 0;
}

}  // namespace

int main() {
  console_open("console_demo");
  try {
    return run();
  } catch (const InputEnded& ended) {
    // Closed first, so that the message is written after the console has let go of the terminal.
    console_close();
    std::fprintf(stderr, "console_demo: %s\n", ended.what());
    return 3;
  }
}
