#include "plotter/settings/settings_storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "plotter/settings/plot_settings.h"
#include "plotter/settings/settings_text.h"

namespace plotter {

namespace {

// Lines are read in pieces of at most 254 characters, each taken as a line of its own.
constexpr int LINE_PIECE = 255;

bool write_all(int fd, const std::string& text) {
  std::size_t done = 0;
  while (done < text.size()) {
    ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0) return false;
    done += static_cast<std::size_t>(n);
  }
  return true;
}

// A new file gets the permissions a plain fopen would have given it.
mode_t creation_mode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::int16_t settings_read_file(const char* path,
                                const std::function<bool(const std::string&)>& add_expression) {
  std::FILE* file = std::fopen(path, "r");
  if (file == nullptr) return 1;
  char piece[LINE_PIECE];
  std::int16_t result = 0;
  while (std::fgets(piece, sizeof piece, file) != nullptr) {
    if (!settings_read_line(piece, settings, add_expression)) {
      result = 1;
      break;
    }
  }
  std::fclose(file);
  return result;
}

bool settings_write_file(const char* path, const std::vector<std::string>& expressions) {
  std::string text = settings_file_text(settings, expressions);
  std::string temporary = std::string(path) + ".XXXXXX";
  int fd = ::mkstemp(temporary.data());
  if (fd < 0) return false;
  bool ok = ::fchmod(fd, creation_mode()) == 0 && write_all(fd, text) && ::fsync(fd) == 0;
  ok = ::close(fd) == 0 && ok;
  ok = ok && std::rename(temporary.c_str(), path) == 0;
  if (!ok) std::remove(temporary.c_str());
  return ok;
}

}  // namespace plotter
