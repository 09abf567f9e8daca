#include "plotter/shell/settings_editor.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

#include "engine/line_limits.h"
#include "lineinput/line_editor.h"
#include "lineinput/offered_number.h"
#include "platform/console/console.h"
#include "plotter/renderer/resolutions.h"
#include "plotter/renderer/view_geometry.h"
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
  lineinput::edit_line(lineinput::LINE_EDIT_NUMBER, answer, "", current);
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
  lineinput::edit_line(lineinput::LINE_EDIT_TEXT, answer, "No", 0.0);
  return answer[0] == 'y' || answer[0] == 'Y';
}

// Up to the next multiple of 4 (the remainder keeps the sign of grid), then within 40..320.
std::int16_t corrected_grid(std::int16_t grid) {
  int steps = grid;
  const int remainder = steps % 4;
  if (remainder != 0) steps += 4 - remainder;
  if (steps < 40 || steps > 320) steps = 40;
  return static_cast<std::int16_t>(steps);
}

void ask_view(AnswerSource source) {
  settings.length = ask_real(" X-Y Plot Size (>=0.5 and <=8): ", settings.length, source);
  if (!std::isfinite(settings.length) || settings.length < 0.5 || settings.length > 8) settings.length = 4;
  settings.grid = corrected_grid(ask_integer(" Grid steps (>=40 and <=320, mult. of 4): ", settings.grid, source));
  view_derive();
  const std::string pitch_prompt = platform::c_format("\n Eye Pitch (>=%2.3f): ", view.minPitch);
  settings.eyePitch = ask_real(pitch_prompt.c_str(), settings.eyePitch, source);
  // No upper bound, but a number too large for a double is no distance either.
  if (!std::isfinite(settings.eyePitch) || settings.eyePitch < view.minPitch) settings.eyePitch = view.minPitch;
  // 248 is the degree sign of the console's character set.
  settings.eyeYaw = ask_integer(" Eye Yaw (>=10\xF8 and <=80\xF8): ", settings.eyeYaw, source);
  if (settings.eyeYaw > 80 || settings.eyeYaw < 10) settings.eyeYaw = 35;
  settings.eyeRoll = ask_integer(" Eye Roll (>0\xF8 and <180\xF8): ", settings.eyeRoll, source);
  if (settings.eyeRoll >= 180 || settings.eyeRoll <= 0) settings.eyeRoll = 50;
}

// Colours are palette indexes, stored as typed.
void ask_palette() {
  show_plotter_banner();
  if (!ask_yes(" Edit palette? ")) return;
  settings.colorBack = ask_integer(" Background color: ", settings.colorBack);
  settings.colorTiles = ask_integer(" Tiles color [in full 3D mode]: ", settings.colorTiles);
  settings.colorReticle = ask_integer(" Reticle color: ", settings.colorReticle);
  settings.colorUnder = ask_integer(" Backface color [in shadowed mode]: ", settings.colorUnder);
  settings.colorAxis = ask_integer(" Axis color: ", settings.colorAxis);
}

void ask_resolution() {
  for (;;) {
    show_plotter_banner();
    platform::console_print(" Choose a resolution:\n\n");
    for (const Resolution& row : resolutions())
      platform::console_printf("  %d. %4d x %d\n", row.choice, row.width, row.height);
    platform::console_print("\n");
    const std::int16_t choice = ask_integer(" Your Choice: ", settings.vMode);
    if (resolution_of(choice) != nullptr) {
      settings.vMode = choice;
      return;
    }
  }
}

}  // namespace

void settings_editor() {
  platform::console_print(" (Values out of their valid fields will be automatically corrected).\n");
  ask_view(edited_answer);
  ask_palette();
  ask_resolution();
}

void settings_accept_offered() {
  ask_view(offered_answer);
}

}  // namespace plotter
