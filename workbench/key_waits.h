#pragma once
// Waiting for the user between the stages of a pass.

namespace workbench {

// One keystroke, not echoed; an extended key is read whole (0 and its code), so its
// second code cannot reach the next line as a typed character.
void read_one_key();

}  // namespace workbench
