#include "platform/terminal/terminal_pointer.h"

namespace platform {
namespace {

int pixels_of(int cells, int cell_pixels) {
  return cells * (cell_pixels > 0 ? cell_pixels : PointerSteps::PIXELS_PER_STEP);
}

}  // namespace

void TerminalPointer::report(const PointerReport& report, int cell_width, int cell_height) {
  using Action = PointerReport::Action;
  switch (report.action) {
    case Action::Wheel:
      steps_.wheel(report.wheel);
      return;
    case Action::Release:
      dragging_ = false;
      // Another button's release names it; an X10 release names none.
      if (report.button == 0 || report.button == 3) {
        int column = 0, row = 0;
        if (click_.release(column, row)) {
          clicked_ = true;
          click_column_ = column;
          click_row_ = row;
        }
      }
      return;
    case Action::Press:
    case Action::Motion:
      if (report.button != 0) return;
      // A motion with no press seen (the button went down before the reports began)
      // starts the drag where it is.
      if (report.action == Action::Press) click_.press(report.column, report.row);
      else click_.motion(report.column, report.row);
      if (report.action == Action::Motion && dragging_) {
        steps_.drag(pixels_of(report.column - column_, cell_width), pixels_of(report.row - row_, cell_height));
      } else {
        steps_.press();
        dragging_ = true;
      }
      column_ = report.column;
      row_ = report.row;
      return;
  }
}

bool TerminalPointer::take_click(int& column, int& row) {
  if (!clicked_) return false;
  clicked_ = false;
  column = click_column_;
  row = click_row_;
  return true;
}

}  // namespace platform
