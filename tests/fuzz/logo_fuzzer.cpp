// Any bytes as LOGO.BMP: the logo screen shows them (a short file as far as it goes),
// waits for its one key and returns to the text mode, with no display attached.
#include <cstdlib>

#include "tests/tools/console_testing.h"
#include "plotter/shell/logo_screen.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    setenv("GFX_DISPLAY", "none", 1);
    unsetenv("GFX_DUMP_DIR");
    fuzz::enter_scratch_folder();
    return true;
  }();
  (void)ready;

  fuzz::write_file(plotter::LOGO_FILE, data, size);
  platform::console_open_scripted("k");
  fuzz::check(plotter::show_logo() == 0, "any file is shown");
  fuzz::check(platform::console_remaining_keys().empty(), "the logo screen takes its key");
  return 0;
}
