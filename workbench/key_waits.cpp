/*
 * Blocks on the console until one whole keystroke has been consumed, with or without a printed
 * request first.
 */
#include "workbench/key_waits.h"

#include "platform/console/console.h"
#include "workbench/workbench.h"

namespace workbench {

void read_one_key() {
  if (platform::console_getch() == 0) platform::console_getch();
}

void wait_for_key() {
  platform::console_print("\nPress a key to continue.");
  read_one_key();
}

}  // namespace workbench
