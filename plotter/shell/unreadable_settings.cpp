/*
 * Replaces the console's contents with the name of the settings file and the reason it failed,
 * then blocks until a key arrives so the notice can be read.
 */
#include "plotter/shell/unreadable_settings.h"

#include "platform/console/console.h"
#include "plotter/settings/settings_file.h"
#include "prompt/key_wait.h"

namespace plotter {

void show_unreadable_settings(const std::string& reason) {
  platform::console_clear();
  platform::console_printf("\n File \"%s\" cannot be read: %s.\n", SETTINGS_FILE, reason.c_str());
  platform::console_print(" The default settings are used, and the file will not be replaced.\n\n");
  platform::console_print(" Press any key to continue.");
  prompt::read_one_key();
}

}  // namespace plotter
