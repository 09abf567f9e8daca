#pragma once
// Settings.DAT on disk, apart from the history it fills: reading it line by line, and
// replacing it whole so that a failed save never damages the old file.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace plotter {

constexpr const char* SETTINGS_FILE = "Settings.DAT";

// 0 when the file was read to its end; 1 when it cannot be opened, is not a regular file,
// fails while being read, or add_expression refused an entry (the fields read until then
// stay in settings).
std::int16_t settings_read_file(const char* path,
                                const std::function<bool(const std::string&)>& add_expression);

// Replaces path with settings and the expressions (a link of this user's is written
// through). False, with path untouched, when any step fails.
bool settings_write_file(const char* path, const std::vector<std::string>& expressions);

}  // namespace plotter
