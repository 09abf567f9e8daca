#include "plotter/settings/settings_file.h"

#include <string>
#include <vector>

#include "engine/line_limits.h"
#include "lineinput/history.h"
#include "lineinput/line_editor.h"
#include "platform/console/console.h"
#include "platform/files/file_replace.h"
#include "platform/files/regular_file_reader.h"
#include "plotter/settings/plot_settings.h"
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

}  // namespace

// A file that cannot be read to its end counts as unreadable: the caller applies the
// defaults rather than keep the fields it happened to read.
std::int16_t settings_read_file(const char* path,
                                const std::function<bool(const std::string&)>& add_expression) {
  platform::RegularFileReader file(path);
  if (!file.is_open()) return 1;
  char piece[LINE_PIECE];
  while (file.next_piece(piece, sizeof piece))
    if (!settings_read_line(piece, settings, add_expression)) return 1;
  return file.failed() ? 1 : 0;
}

bool settings_write_file(const char* path, const std::vector<std::string>& expressions) {
  return platform::replace_file(path, settings_file_text(settings, expressions), SETTINGS_LINKS);
}

void remove_abandoned_settings_temporaries() {
  platform::remove_abandoned_temporaries(SETTINGS_FILE, SETTINGS_LINKS);
}

std::int16_t settings_read(lineinput::ExpressionHistory& history) {
  return settings_read_file(SETTINGS_FILE, [&history](const std::string& text) {
    return lineinput::history_add(history, text.c_str()) == 0;
  });
}

void settings_ask_and_save(const lineinput::ExpressionHistory& history) {
  platform::console_printf(" Save settings to file \"%s\" before leaving? ", SETTINGS_FILE);
  char answer[engine::LINE_BUFFER_SIZE] = {};
  lineinput::edit_line(lineinput::LINE_EDIT_TEXT, answer, "No", 0.0, engine::Variant::Plotter);
  if (answer[0] != 'y' && answer[0] != 'Y') return;
  if (!settings_write_file(SETTINGS_FILE, expressions_of(history))) {
    platform::console_printf("\n Error while creating/replacing file \"%s\".", SETTINGS_FILE);
    return;
  }
  platform::console_print(" Settings correctly saved.");
}

}  // namespace plotter
