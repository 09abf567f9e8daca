#include "plotter/shell/settings_editor.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/line_limits.h"
#include "lineinput/line_editor.h"
#include "lineinput/offered_number.h"
#include "platform/console/console.h"
#include "plotter/scene/resolutions.h"
#include "plotter/scene/view_geometry.h"
#include "platform/console/c_format.h"
#include "plotter/settings/plot_settings.h"
#include "plotter/settings/settings_format.h"
#include "plotter/shell/plotter_banner.h"

namespace plotter {

namespace {

// Every answer goes through one work buffer; the editor takes at most 127 characters here.
char answer[engine::TEXT_BUFFER_SIZE];

// Where the answers to the numeric questions come from: the user, or the value offered.
using AnswerSource = void (*)(const char* prompt, double current);

// The prompt, then an edit that offers the current value.
void edited_answer(const char* prompt, double current) {
  platform::console_print(prompt);
  lineinput::edit_line(lineinput::LINE_EDIT_NUMBER, answer, "", current, engine::Variant::Plotter);
}

// Enter at the question: the value as the edit offers it.
void offered_answer(const char*, double current) {
  std::snprintf(answer, sizeof answer, "%s", lineinput::shortest_number_text(current).c_str());
}

// Text that is no number gives 0; numbers are read with a decimal point whatever the
// user's locale.
double ask_real(const char* prompt, double current, AnswerSource source = edited_answer) {
  source(prompt, current);
  return read_settings_real(answer);
}

std::int16_t ask_integer(const char* prompt, std::int16_t current, AnswerSource source = edited_answer) {
  source(prompt, current);
  return read_settings_integer(answer);
}

bool ask_yes(const char* prompt) {
  platform::console_print(prompt);
  lineinput::edit_line(lineinput::LINE_EDIT_TEXT, answer, "No", 0.0, engine::Variant::Plotter);
  return answer[0] == 'y' || answer[0] == 'Y';
}

using Corrections = std::vector<SettingCorrection>;

// value when it lies in range; otherwise its fallback, noted.
double within(const SettingRange& range, double value, Corrections& notes) {
  if (std::isfinite(value) && value >= range.low && value <= range.high) return value;
  notes.push_back({range.option, value, range.fallback,
                   "is outside " + lineinput::shortest_number_text(range.low) + " to " +
                       lineinput::shortest_number_text(range.high)});
  return range.fallback;
}

// Up to the next multiple of 4 (the remainder keeps the sign of grid), then within range.
std::int16_t corrected_grid(std::int16_t grid, Corrections& notes) {
  int steps = grid;
  const int remainder = steps % 4;
  if (remainder != 0) {
    steps += 4 - remainder;
    if (steps >= GRID_RANGE.low && steps <= GRID_RANGE.high)
      notes.push_back({GRID_RANGE.option, static_cast<double>(grid), static_cast<double>(steps),
                       "is not a multiple of 4"});
  }
  if (steps < GRID_RANGE.low || steps > GRID_RANGE.high) steps = static_cast<int>(within(GRID_RANGE, grid, notes));
  return static_cast<std::int16_t>(steps);
}

// No upper bound, but a number too large for a double is no distance either.
double corrected_pitch(const ViewGeometry& view, double pitch, Corrections& notes) {
  if (std::isfinite(pitch) && pitch >= view.minPitch) return pitch;
  notes.push_back({"pitch", pitch, view.minPitch, "is below " + lineinput::shortest_number_text(view.minPitch)});
  return view.minPitch;
}

// The bounds as a prompt shows them, around the texts given; open bounds a step beyond.
std::string range_prompt(const char* lead, const char* between, const char* end, const SettingRange& range,
                         double beyond = 0) {
  return lead + lineinput::shortest_number_text(range.low - beyond) + between +
         lineinput::shortest_number_text(range.high + beyond) + end;
}

void ask_view(PlotSettings& settings, ViewGeometry& view, AnswerSource source, Corrections& notes) {
  const std::string size_prompt = range_prompt(" X-Y Plot Size (>=", " and <=", "): ", SIZE_RANGE);
  settings.length = within(SIZE_RANGE, ask_real(size_prompt.c_str(), settings.length, source), notes);
  const std::string grid_prompt = range_prompt(" Grid steps (>=", " and <=", ", mult. of 4): ", GRID_RANGE);
  settings.grid = corrected_grid(ask_integer(grid_prompt.c_str(), settings.grid, source), notes);
  view_derive(settings, view);
  const std::string pitch_prompt = platform::c_format("\n Eye Pitch (>=%2.3f): ", view.minPitch);
  settings.eyePitch = corrected_pitch(view, ask_real(pitch_prompt.c_str(), settings.eyePitch, source), notes);
  // 248 is the degree sign of the console's character set; the roll's bounds are open.
  const std::string yaw_prompt = range_prompt(" Eye Yaw (>=", "\xF8 and <=", "\xF8): ", YAW_RANGE);
  settings.eyeYaw = static_cast<std::int16_t>(within(YAW_RANGE, ask_integer(yaw_prompt.c_str(), settings.eyeYaw, source), notes));
  const std::string roll_prompt = range_prompt(" Eye Roll (>", "\xF8 and <", "\xF8): ", ROLL_RANGE, 1);
  settings.eyeRoll = static_cast<std::int16_t>(within(ROLL_RANGE, ask_integer(roll_prompt.c_str(), settings.eyeRoll, source), notes));
}

// Colours are palette indexes, stored as typed.
void ask_palette(PlotSettings& settings) {
  show_plotter_banner();
  if (!ask_yes(" Edit palette? ")) return;
  settings.colorBack = ask_integer(" Background color: ", settings.colorBack);
  settings.colorTiles = ask_integer(" Tiles color [in full 3D mode]: ", settings.colorTiles);
  settings.colorReticle = ask_integer(" Reticle color: ", settings.colorReticle);
  settings.colorUnder = ask_integer(" Backface color [in shadowed mode]: ", settings.colorUnder);
  settings.colorAxis = ask_integer(" Axis color: ", settings.colorAxis);
}

void ask_resolution(PlotSettings& settings) {
  for (;;) {
    show_plotter_banner();
    platform::console_print(" Choose a resolution:\n\n");
    for (const Resolution& row : resolutions()) {
      const ResolutionSize size = resolution_size(row);
      platform::console_printf("  %d. %4d x %d\n", row.choice, size.width, size.height);
    }
    platform::console_print("\n");
    const std::int16_t choice = ask_integer(" Your Choice: ", settings.vMode);
    if (resolution_of(choice) != nullptr) {
      settings.vMode = choice;
      return;
    }
  }
}

}  // namespace

void settings_editor(PlotSettings& settings, ViewGeometry& view) {
  platform::console_print(" (Values out of their valid fields will be automatically corrected).\n");
  Corrections shown_on_screen;  // the review shows the corrected values as it goes
  ask_view(settings, view, edited_answer, shown_on_screen);
  ask_palette(settings);
  ask_resolution(settings);
}

std::vector<SettingCorrection> settings_accept_offered(PlotSettings& settings, ViewGeometry& view) {
  Corrections notes;
  ask_view(settings, view, offered_answer, notes);
  return notes;
}

}  // namespace plotter
