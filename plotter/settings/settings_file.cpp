#include "plotter/settings/settings_file.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "engine/line_limits.h"
#include "lineinput/history.h"
#include "lineinput/line_editor.h"
#include "platform/console/console.h"
#include "platform/files/file_replace.h"
#include "platform/files/regular_file_reader.h"
#include "platform/files/save_lock.h"
#include "plotter/settings/plot_settings.h"
#include "plotter/settings/saved_functions.h"
#include "plotter/settings/settings_format.h"

namespace plotter {

namespace {

// Lines are read in pieces of at most the longest text, each taken as a line of its own.
constexpr int LINE_PIECE = engine::TEXT_BUFFER_SIZE;

// A link of the user's own is written through, so a Settings.DAT kept elsewhere stays there.
constexpr platform::LinkRule SETTINGS_LINKS = platform::LinkRule::Through;

std::vector<std::string> expressions_of(const lineinput::ExpressionHistory& history) {
  return {history.entries.begin(), history.entries.end()};
}

// A file that cannot be read to its end counts as unreadable: the caller applies the
// defaults rather than keep the fields it happened to read.
std::int16_t read_into(const char* path, PlotSettings& into,
                       const std::function<bool(const std::string&)>& add_expression, SettingsFileRead& found) {
  platform::RegularFileReader file(path);
  auto add = [&](const std::string& text) {
    found.functions.push_back(text);
    return add_expression(text);
  };
  char piece[LINE_PIECE];
  std::int16_t result = file.is_open() ? 0 : 1;
  while (result == 0 && file.next_piece(piece, sizeof piece))
    if (!settings_read_line(piece, into, add, &found.keys)) result = 1;
  if (file.failed()) result = 1;
  found.unreadable = file.unreadable_reason();
  found.read = result == 0;
  return result;
}

// Under the lock, so that no other run saves between the reading and the writing. Why it
// failed; empty when it did not.
std::string save(const PlotSettings& settings, const lineinput::ExpressionHistory& history, const std::vector<std::string>& read_at_start) {
  const platform::SaveLock lock(SETTINGS_FILE, SETTINGS_LINKS);
  if (lock.timed_out()) return "Another program kept it locked";
  PlotSettings unused;
  SettingsFileRead now;
  read_into(SETTINGS_FILE, unused, [](const std::string&) { return true; }, now);
  if (!now.unreadable.empty()) return "It cannot be read: " + now.unreadable;
  errno = 0;
  if (settings_write_file(SETTINGS_FILE, settings, merge_saved_functions(read_at_start, now.functions, expressions_of(history))))
    return "";
  return errno != 0 ? std::strerror(errno) : "Unknown error";
}

}  // namespace

std::int16_t settings_read_file(const char* path, PlotSettings& settings,
                                const std::function<bool(const std::string&)>& add_expression,
                                SettingsFileRead* found) {
  SettingsFileRead ignored;
  return read_into(path, settings, add_expression, found != nullptr ? *found : ignored);
}

bool settings_write_file(const char* path, const PlotSettings& settings, const std::vector<std::string>& expressions) {
  return platform::replace_file(path, settings_file_text(settings, expressions), SETTINGS_LINKS);
}

void remove_abandoned_settings_temporaries() {
  platform::remove_abandoned_temporaries(SETTINGS_FILE, SETTINGS_LINKS);
}

std::int16_t settings_read(PlotSettings& settings, lineinput::ExpressionHistory& history, SettingsFileRead* found) {
  return settings_read_file(
      SETTINGS_FILE, settings,
      [&history](const std::string& text) { return lineinput::history_add(history, text.c_str()) == 0; }, found);
}

bool settings_ask_and_save(const PlotSettings& settings, const lineinput::ExpressionHistory& history,
                           const std::vector<std::string>& read_at_start) {
  platform::console_printf(" Save settings to file \"%s\" before leaving? ", SETTINGS_FILE);
  char answer[engine::LINE_BUFFER_SIZE] = {};
  lineinput::edit_line(lineinput::LINE_EDIT_TEXT, answer, "No", 0.0, engine::Variant::Plotter);
  if (answer[0] != 'y' && answer[0] != 'Y') return true;
  const std::string failure = save(settings, history, read_at_start);
  if (!failure.empty()) {
    platform::console_printf("\n Error while creating/replacing file \"%s\".", SETTINGS_FILE);
    platform::console_printf("\n %s.", failure.c_str());
    return false;
  }
  platform::console_print(" Settings correctly saved.");
  return true;
}

}  // namespace plotter
