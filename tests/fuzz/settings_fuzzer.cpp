// Any bytes as Settings.DAT: the reader takes them without fault, and what it read written
// back and read again is written the same (the round trip of a file Surflux wrote).
#include <cmath>
#include <string>
#include <vector>

#include "engine/variant.h"
#include "lineinput/history.h"
#include "plotter/settings/plot_settings.h"
#include "plotter/settings/settings_file.h"
#include "plotter/settings/settings_format.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

using fuzz::check;

// The reader takes at most this many characters of a line at a time.
constexpr std::size_t LINE_PIECE = 254;

std::vector<std::string> entries(const lineinput::ExpressionHistory& history) {
  return {history.entries.begin(), history.entries.end()};
}

// The text Surflux would write after reading the file in the current folder.
std::string read_and_write_back(plotter::PlotSettings& settings) {
  settings = plotter::PlotSettings{};
  lineinput::ExpressionHistory history;
  check(lineinput::history_create(history) == 0, "a history can be made");
  check(plotter::settings_read(settings, history) == 0, "an existing file is read to its end");
  std::string text = plotter::settings_file_text(settings, entries(history));
  lineinput::history_destroy(history);
  return text;
}

// Two limits of the format itself, not of the reader: a number too large for a line of the
// reader is cut, and an infinity is written as "inf", which reads back as 0.
bool reads_back_whole(const plotter::PlotSettings& s, const std::string& text) {
  if (!std::isfinite(s.length) || !std::isfinite(s.eyePitch) || !std::isfinite(s.multiplier)) return false;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2)
    if (end - start > LINE_PIECE) return false;
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool ready = [] {
    fuzz::enter_scratch_folder();
    return true;
  }();
  (void)ready;

  fuzz::write_file(plotter::SETTINGS_FILE, data, size);
  plotter::PlotSettings settings;
  const std::string first = read_and_write_back(settings);
  const bool whole = reads_back_whole(settings, first);
  fuzz::write_file(plotter::SETTINGS_FILE, first);
  const std::string second = read_and_write_back(settings);
  if (whole) check(second == first, "a written file reads back and writes the same");
  return 0;
}
