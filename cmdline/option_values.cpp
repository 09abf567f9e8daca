#include "cmdline/option_values.h"

#include <charconv>
#include <cmath>

namespace cmdline {
namespace {

// from_chars takes no leading "+"; people type one.
const char* skip_plus(const char* first, const char* last) {
  return first + (last - first > 1 && first[0] == '+' && first[1] != '-' ? 1 : 0);
}

const char* skip_plus(const std::string& text) { return skip_plus(text.c_str(), text.c_str() + text.size()); }

}  // namespace

const char* scan_real(const char* first, const char* last, double& value) {
  const auto [end, error] = std::from_chars(skip_plus(first, last), last, value);
  return error == std::errc() ? end : nullptr;
}

bool read_real(const std::string& text, double& value, bool finite_only) {
  const char* last = text.c_str() + text.size();
  double read = 0.0;
  if (scan_real(text.c_str(), last, read) != last || (finite_only && !std::isfinite(read))) return false;
  value = read;
  return true;
}

bool read_integer(const std::string& text, long low, long high, long& value) {
  const char* first = skip_plus(text);
  const char* last = text.c_str() + text.size();
  long read = 0;
  const auto [end, error] = std::from_chars(first, last, read);
  if (error != std::errc() || end != last || first == last || read < low || read > high) return false;
  value = read;
  return true;
}

}  // namespace cmdline
