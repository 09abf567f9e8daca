#pragma once
// The mouse in the terminal, as in the window: a drag with the left button and the wheel
// become the turning keys of pointer_steps.h. The terminal reports cells; a cell moved is
// as many pixels as the terminal says its cells are, or one step where it says nothing.
// Presses and releases alone turn nothing, nor do the other buttons; a press and release of
// the left button in one cell is a click, for the screens that take clicks.
#include <cstdint>

#include "platform/console/key_decoder.h"
#include "platform/display/pointer_click.h"
#include "platform/display/pointer_steps.h"

namespace platform {

class TerminalPointer {
 public:
  // cell_width, cell_height: a cell's pixels, 0 when the terminal does not tell them.
  void report(const PointerReport& report, int cell_width, int cell_height);
  // The key of the next step, 0 when there is none.
  std::uint8_t take() { return steps_.take(); }
  // The cell of a click since the last take, false when none came.
  bool take_click(int& column, int& row);
  void clear() { *this = TerminalPointer{}; }

 private:
  PointerSteps steps_;
  PointerClick click_{0};
  bool clicked_ = false;
  int click_column_ = 0, click_row_ = 0;
  bool dragging_ = false;
  int column_ = 0, row_ = 0;  // where the drag was last reported
};

}  // namespace platform
