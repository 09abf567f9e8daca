/*
 * Swallows a single keystroke, extended or not, without returning it.
 */
#include "prompt/key_wait.h"

#include "platform/console/console.h"

namespace prompt {

void read_one_key() {
  if (platform::console_getch() == 0) platform::console_getch();
}

}  // namespace prompt
