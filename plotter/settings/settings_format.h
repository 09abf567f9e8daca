#pragma once
// The text of Settings.DAT: reading one line into the record and writing the whole file.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "plotter/settings/plot_settings.h"

namespace plotter {

// Takes one line (already cut to at most 254 characters) into settings. An "fn" value goes
// to add_expression unless it is "(null)"; false from it stops the reading (result false).
// A real value that is not finite (inf, nan, 1e999) gives the field its default. The keys
// whose value was a number go into read, as the file writes them ("VPPitch").
using KeysRead = std::set<std::string>;
bool settings_read_line(std::string line, PlotSettings& into,
                        const std::function<bool(const std::string&)>& add_expression, KeysRead* read = nullptr);

// The fields whose key is not in read take their defaults; their keys, as the file writes
// them.
std::vector<std::string> default_fields_not_read(const KeysRead& read, PlotSettings& s);

// The file as written, CR LF line ends, expressions oldest first.
std::string settings_file_text(const PlotSettings& from, const std::vector<std::string>& expressions);

// The number readers of the file: a 32-bit decimal kept to its low 16 bits, and a decimal
// floating-point number; leading blanks, an optional sign, and whatever follows the number
// is ignored; no number gives 0.
std::int16_t read_settings_integer(const char* text);
double read_settings_real(const char* text);

}  // namespace plotter
