#include "plotter/settings/settings_storage.h"

#include "platform/files/file_replace.h"
#include "platform/files/regular_file_reader.h"
#include "plotter/settings/plot_settings.h"
#include "plotter/settings/settings_text.h"

namespace plotter {

namespace {

// Lines are read in pieces of at most 254 characters, each taken as a line of its own.
constexpr int LINE_PIECE = 255;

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
  return platform::replace_file(path, settings_file_text(settings, expressions),
                                platform::LinkRule::Through);
}

}  // namespace plotter
