#pragma once
// Waiting for the user to confirm what stands on the screen.

namespace prompt {

// One keystroke, not echoed, without discarding keys typed before; an extended key is read
// whole (0 and its code), so its second code cannot reach the next line as a typed character.
void read_one_key();

}  // namespace prompt
