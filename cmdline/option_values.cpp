#include "cmdline/option_values.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace cmdline {
namespace {

// from_chars takes no leading "+"; people type one.
const char* skip_plus(const char* first, const char* last) {
  return first + (last - first > 1 && first[0] == '+' && first[1] != '-' ? 1 : 0);
}

const char* skip_plus(const std::string& text) { return skip_plus(text.c_str(), text.c_str() + text.size()); }

// Up to 15 digits, any integer of them and its power of ten are doubles exactly. Numbers with
// more (awk's %.17g rows have 17) go to from_chars at once.
constexpr int MOST_DIGITS = 15;
constexpr double EXACT_POWERS[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
static_assert(std::size(EXACT_POWERS) == MOST_DIGITS + 1 && 1e15 < double(std::uint64_t{1} << 53));

bool is_digit(char c) { return c >= '0' && c <= '9'; }

// A plain decimal ("-12.375") whose digits make an integer a double holds exactly: that
// integer divided by an exact power of ten, one correctly rounded division, is the double
// from_chars gives. nullptr for anything else (an exponent, many digits), which from_chars
// then reads. Most rows of data are such numbers, and this is several times faster.
const char* scan_plain_decimal(const char* first, const char* last, double& value) {
  const char* at = first + (first < last && *first == '-' ? 1 : 0);
  std::uint64_t digits = 0;
  int count = 0, fraction = 0;
  for (; at < last && is_digit(*at); ++at, ++count) {
    if (count == MOST_DIGITS) return nullptr;
    digits = digits * 10 + static_cast<unsigned>(*at - '0');
  }
  if (count == 0) return nullptr;
  if (at < last && *at == '.') {
    for (++at; at < last && is_digit(*at); ++at, ++count, ++fraction) {
      if (count == MOST_DIGITS) return nullptr;
      digits = digits * 10 + static_cast<unsigned>(*at - '0');
    }
    if (fraction == 0) return nullptr;
  }
  if (at < last && (*at == 'e' || *at == 'E')) return nullptr;
  const double magnitude = static_cast<double>(digits) / EXACT_POWERS[fraction];
  value = *first == '-' ? -magnitude : magnitude;
  return at;
}

}  // namespace

const char* scan_real(const char* first, const char* last, double& value) {
  first = skip_plus(first, last);
  if (const char* end = scan_plain_decimal(first, last, value)) return end;
  const auto [end, error] = std::from_chars(first, last, value);
  return error == std::errc() ? end : nullptr;
}

bool written_as_number(const char* first, const char* last) {
  first = skip_plus(first, last);
  double value = 0.0;
  const auto [end, error] = std::from_chars(first, last, value);
  return end == last && first != last && (error == std::errc() || error == std::errc::result_out_of_range);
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
