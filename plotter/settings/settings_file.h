#pragma once
// The plot settings and the expression history in Settings.DAT: read at start-up, the
// defaults when there is no file, and the save question on leaving.
#include <cstdint>

namespace lineinput {
struct ExpressionHistory;
}

namespace plotter {

// Fills settings and the history from Settings.DAT in the current folder. 0 when the file
// was read to its end; 1 when it cannot be opened or an entry cannot be added to the history.
std::int16_t settings_read(lineinput::ExpressionHistory& history);

// Every field of settings to its default; the history is not touched.
void settings_defaults();

// Asks " Save settings to file "Settings.DAT" before leaving? " (initial answer No) and on
// an answer starting with y or Y replaces the file with settings and the whole history,
// oldest first. The old file stays as it was when the new one cannot be written.
void settings_ask_and_save(const lineinput::ExpressionHistory& history);

}  // namespace plotter
