#pragma once
// The plotter's main flow, and what it owns for the whole run and lends to the prompt loop:
// the history, the prompt's buffers, and the three products of the accepted function.
#include <cstdint>
#include <memory>

#include "engine/engine.h"
#include "engine/line_limits.h"
#include "lineinput/history.h"
#include "plotter/scene/view_geometry.h"
#include "plotter/settings/plot_settings.h"
#include "plotter/settings/settings_file.h"
#include "typeset/output_box.h"
#include "typeset/output_node.h"

namespace plotter {

struct PlotterRun {
  lineinput::ExpressionHistory history;
  char line[engine::LINE_BUFFER_SIZE] = {};        // filled by the editor, lengthened by the parser
  char initial_text[engine::TEXT_BUFFER_SIZE] = {};  // what the next edit starts from
  std::unique_ptr<engine::ParseNode> parser_tree;
  std::unique_ptr<typeset::OutputNode> output_tree;
  typeset::OutputBox output_box;
  SettingsFileRead settings_file;  // what Settings.DAT held when the run read it
  PlotSettings settings;           // lent to the review, the window and the files
  ViewGeometry view;               // derived from the settings
  std::uint8_t saveOnExit = 0;     // set once an expression has been accepted for plotting
  // How its lines are read: the Smart Decimal Handler starts off; "switchdecimal" flips it.
  engine::ParseOptions options{false, engine::Variant::Plotter};
};

// The run as a fresh program starts it: settings and view cleared, the history created and filled from
// Settings.DAT (or the defaults when there is none).
// 1 when the history cannot be created.
std::int16_t open_run(PlotterRun& run);

// Frees the Output Box, the Output Tree and the Parser Tree; freeing none does nothing.
void release_function(PlotterRun& run);

// Surflux from start to end: the logo, the history and settings, then prompt, settings
// review and 3D window in turn until "quit", and the save question on leaving. A Settings.DAT that exists
// but cannot be read is named at start, and never replaced. The exit status: 0 after
// "quit"; 1 when the history cannot be created, the graphics mode of the 3D window cannot
// be set (after the save question, as on "quit"), or a save asked for failed. Works in the current folder (Settings.DAT, LOGO.BMP, shot.BMP) on an open console.
// A key read past the end of the input throws platform::InputEnded.
int run_surflux();

}  // namespace plotter
