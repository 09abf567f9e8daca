// The messages for a graphics mode that could not be set.
#include "gfx/gfx.h"
#include "platform/console/console.h"

namespace {

// The order carries the meaning: code 1 is the first line and code 5 the last, so a new line needs
// a wider range test below.
const char* const CODE_LINES[] = {
    "  - Did You Load Correct VESA Driver (TSR) ??\n",
    "  - VESA BIOS Extensions (Driver) Not Loaded !!\n",
    "  - Requested Video Mode Not Supported by this Card!\n",
    "  - Mode Not an SVGA Mode Supported by this Card!\n",
    "  - VESA Driver Not Returning Mode Information!\n",
};

}  // namespace

void gfx_print_mode_error(std::int16_t code, bool exclaim) {
  platform::console_print(exclaim ? "Error Initializing Requested Video Mode!\n"
                                  : "Error Initializing Requested Video Mode.\n");
  // Code 3 prints CODE_LINES[2]; any code outside 1 to 5 leaves the heading alone.
  if (code >= 1 && code <= 5) platform::console_print(CODE_LINES[code - 1]);
}
