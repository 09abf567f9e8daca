// The framed banner that heads the screen after every finished expression.
#include "workbench/banner.h"

#include <string>

#include "engine/versions.h"
#include "platform/base/dos_colors.h"
#include "platform/console/c_format.h"
#include "platform/console/console.h"
#include "prompt/framed_rows.h"

namespace workbench {
namespace {

// Passed with every text row, the title included, so that they line up.
constexpr int TEXT_INDENT = 3;

// The rows under the title row.
constexpr const char* BANNER_LINES[] = {
    "\"Simplify Syntax\", \"Formatted Output 1 & 2\", \"Tokenizer\", \"Back Builder\"",
    "",
    "",
    "(POEM, Parse Once Evaluate Many, algorythm)",
    "Program constants: pi=3.141593 - e=2.718282.",
    "Use arrows Up/Down for historing, \"blast\" to clean buffer.",
    "In the buffer You find some pre-edited expressions to check.",
};

}  // namespace

void show_banner() {
  platform::console_set_text_color(platform::DOS_LIGHT_GRAY);
  platform::console_clear();
  // Blue is set after the clear and taken back at the end, so it applies only to what is written
  // for the frame.
  platform::console_set_background(platform::DOS_BLUE);
  prompt::frame_top_row();
  // Kept in a named string so that the pointer from c_str stays valid during the call below.
  const std::string title = platform::c_format("Calcolith, Beta Version %s by Tewellan.", engine::ENGINE_VERSION);
  prompt::frame_text_row(title.c_str(), TEXT_INDENT);
  // Each entry becomes one framed row in array order, so adding one makes the banner a row taller.
  for (const char* text : BANNER_LINES) prompt::frame_text_row(text, TEXT_INDENT);
  prompt::frame_bottom_row();
  platform::console_putch('\n');
  // Only the background is reset; the light gray text colour stays in force for later output.
  platform::console_set_background(platform::DOS_BLACK);
}

}  // namespace workbench
