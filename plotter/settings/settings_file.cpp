#include "plotter/settings/settings_file.h"

#include <string>
#include <vector>

#include "lineinput/history.h"
#include "lineinput/line_editor.h"
#include "platform/console/console.h"
#include "plotter/settings/settings_storage.h"

namespace plotter {

namespace {

std::vector<std::string> expressions_of(const lineinput::ExpressionHistory& history) {
  std::vector<std::string> texts;
  for (const lineinput::HistoryEntry* entry = history.first.get(); entry != history.end;
       entry = entry->next.get())
    texts.push_back(entry->text);
  return texts;
}

}  // namespace

std::int16_t settings_read(lineinput::ExpressionHistory& history) {
  return settings_read_file(SETTINGS_FILE, [&history](const std::string& text) {
    return lineinput::history_add(history, text.c_str()) == 0;
  });
}

void settings_ask_and_save(const lineinput::ExpressionHistory& history) {
  platform::console_printf(" Save settings to file \"%s\" before leaving? ", SETTINGS_FILE);
  char answer[256] = {};
  lineinput::edit_line(lineinput::LINE_EDIT_TEXT, answer, "No", 0.0);
  if (answer[0] != 'y' && answer[0] != 'Y') return;
  if (!settings_write_file(SETTINGS_FILE, expressions_of(history))) {
    platform::console_printf("\n Error while creating/replacing file \"%s\".", SETTINGS_FILE);
    return;
  }
  platform::console_print(" Settings correctly saved.");
}

}  // namespace plotter
