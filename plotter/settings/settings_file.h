#pragma once
// The plot settings and the expression history in Settings.DAT: read at start-up and
// saved on leaving after a question. The file is read line by line and replaced whole, so
// that a failed save never damages the old file. Saves by runs at the same time take turns
// and keep the functions the others saved.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "plotter/settings/settings_format.h"

namespace lineinput {
struct ExpressionHistory;
}

namespace plotter {

constexpr const char* SETTINGS_FILE = "Settings.DAT";

// What a reading found besides the fields.
struct SettingsFileRead {
  bool read = false;                   // it was read to its end
  std::string unreadable;              // why a file that exists cannot be read; empty otherwise
  std::vector<std::string> functions;  // the fn values, oldest first
  KeysRead keys;                       // the keys whose value was a number
};

// 0 when the file was read to its end; 1 when it cannot be opened, is not a regular file,
// fails while being read, or add_expression refused an entry (the fields read until then
// stay in settings).
std::int16_t settings_read_file(const char* path, PlotSettings& settings,
                                const std::function<bool(const std::string&)>& add_expression,
                                SettingsFileRead* found = nullptr);

// Replaces path with settings and the expressions (a link of this user's is written
// through). False, with path untouched, when any step fails.
bool settings_write_file(const char* path, const PlotSettings& settings, const std::vector<std::string>& expressions);
// The temporaries that saves of Settings.DAT killed before they ended left behind.
void remove_abandoned_settings_temporaries();

// Fills settings and the history from Settings.DAT in the current folder. 0 when the file
// was read to its end; 1 when it cannot be opened or an entry cannot be added to the history.
std::int16_t settings_read(PlotSettings& settings, lineinput::ExpressionHistory& history,
                           SettingsFileRead* found = nullptr);

// Asks " Save settings to file "Settings.DAT" before leaving? " (initial answer No) and on
// an answer starting with y or Y replaces the file with settings and the whole history,
// oldest first, joined by the functions other runs saved since this one read the file
// (read_at_start: the functions it held then). The old file stays as it was when the new
// one cannot be written, or when it cannot be read: what it holds would be lost. False,
// after the reason is shown, when the save was asked for and failed.
bool settings_ask_and_save(const PlotSettings& settings, const lineinput::ExpressionHistory& history,
                           const std::vector<std::string>& read_at_start = {});

}  // namespace plotter
