/*
 * Draws the plotter's help box in one pass, from a cleared screen through the frame's top, text
 * and bottom rows. Colours are console state shared with the caller, so their order around the
 * drawing matters.
 */
#include "plotter/shell/plotter_banner.h"

#include <string>

#include "engine/versions.h"
#include "platform/base/dos_colors.h"
#include "platform/console/console.h"
#include "platform/console/c_format.h"
#include "prompt/framed_rows.h"

namespace plotter {

namespace {

void text_row(const std::string& text) { prompt::frame_text_row(text.c_str(), 0); }

}  // namespace

void show_plotter_banner() {
  platform::console_set_text_color(platform::DOS_LIGHT_GRAY);
  // Clearing comes before the switch to blue, which is meant for the box alone.
  platform::console_clear();
  platform::console_set_background(platform::DOS_BLUE);
  prompt::frame_top_row();
  text_row(platform::c_format("    Surflux, Version %s by Tewellan.", engine::PLOTTER_VERSION));
  text_row(platform::c_format("    Calcolith, Beta Version %s by Tewellan.", engine::ENGINE_VERSION));
  text_row("");
  // The key rows are padded by hand to 78 characters, with entries starting at offsets 1, 27 and
  // 54; keep both when editing a key.
  text_row(" 3D Window Hot Keys:       i  : Show Infos Y/N        f  : Show Function Y/N  ");
  text_row(" c  : Move Function Box    e  : Show Settings Y/N     h  : Hide Backs Y/N     ");
  text_row(" s  : Back Shadow Y/N      T/t: Change Plot Styles    M/m: Change Multiplier  ");
  text_row(" +/-: Inc./Dec. Pitch      3/9: Inc./Dec. Yaw         1/7: Inc./Dec. Roll     ");
  text_row(" 8/2: Move Up and Down     Q  : Quit 3D Window                                ");
  text_row("");
  text_row(" Program constants: pi=3.141593 - e=2.718282.                                 ");
  text_row(" Note: The 3D Plotter just handles continuous and differentiable functions.   ");
  prompt::frame_bottom_row();
  platform::console_putch('\n');
  // Only the background is put back; later text stays light gray until another colour is set.
  platform::console_set_background(platform::DOS_BLACK);
}

}  // namespace plotter
