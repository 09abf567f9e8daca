#include "platform/kit/terminal_pointer.h"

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
      return;
    case Action::Press:
    case Action::Motion:
      if (report.button != 0) return;
      // A motion with no press seen (the button went down before the reports began)
      // starts the drag where it is.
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

}  // namespace platform
