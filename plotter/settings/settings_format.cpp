/*
 * Translates the plot settings and saved expressions to and from the text of Settings.DAT. Each
 * line read goes through settings_read_line, which stores a key=value pair by way of three key
 * tables, or hands an fn value to the callback, and notes the keys that held a number.
 * default_fields_not_read fills in whatever was not noted, so it belongs after the last line.
 * settings_file_text writes the same keys with CR LF line ends, and its order also sorts the list
 * of defaulted fields.
 */
#include "plotter/settings/settings_format.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "engine/versions.h"
#include "platform/console/c_format.h"

namespace plotter {

namespace {

bool is_digit(char c) { return c >= '0' && c <= '9'; }

const char* skip_blanks(const char* text) {
  while (*text != '\0' && std::isspace(static_cast<unsigned char>(*text))) ++text;
  return text;
}

void lower_case(std::string& line) {
  for (char& c : line)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
}

// The line feed has to go first, since the carriage return is the last character only after that:
// "40\r\n" becomes "40".
void cut_line_break(std::string& line) {
  if (!line.empty() && line.back() == '\n') line.pop_back();
  if (!line.empty() && line.back() == '\r') line.pop_back();
}

// Keeps the low 8 bits of the integer, so 257 is stored as 1 and 256 as 0.
std::uint8_t low_byte(const char* text) {
  return static_cast<std::uint8_t>(read_settings_integer(text));
}

// inf, nan and numbers beyond the range of a double are corrected like the settings review
// corrects values out of range: the size, the eye distance and the light multiplier then
// all take their defaults.
double real_or_default(const char* text, double fallback) {
  // Text without a number converts to 0, which is finite, so it passes here and is read as 0;
  // "1e999" overflows to infinity and takes the fallback.
  if (!std::isfinite(strtod_l(text, nullptr, platform::c_locale()))) return fallback;
  return read_settings_real(text);
}

// The fields of the key=value lines, by their key as the file writes it (matched after
// lower-casing). VPRoll and VPYaw are crossed on purpose: the files already written depend
// on it.
struct IntegerKey { const char* key; std::int16_t PlotSettings::*field; };
struct FlagKey { const char* key; std::uint8_t PlotSettings::*field; };
struct RealKey { const char* key; double PlotSettings::*field; };
constexpr IntegerKey INTEGER_KEYS[] = {
    {"VMode", &PlotSettings::vMode},         {"Grid", &PlotSettings::grid},
    {"XCenter", &PlotSettings::xCenter},     {"YCenter", &PlotSettings::yCenter},
    {"Style", &PlotSettings::style},         {"OSFx", &PlotSettings::osfX},
    {"OSFy", &PlotSettings::osfY},           {"Back", &PlotSettings::colorBack},
    {"Reticle", &PlotSettings::colorReticle}, {"Under", &PlotSettings::colorUnder},
    {"Tiles", &PlotSettings::colorTiles},    {"Axis", &PlotSettings::colorAxis},
    {"VPYaw", &PlotSettings::eyeRoll},       {"VPRoll", &PlotSettings::eyeYaw}};
constexpr FlagKey FLAG_KEYS[] = {{"Hide", &PlotSettings::hide},
                                 {"Shadow", &PlotSettings::shadow},
                                 {"OnScreenInfos", &PlotSettings::onScreenInfos},
                                 {"OnScreenFunction", &PlotSettings::onScreenFunction},
                                 {"OnScreenSettings", &PlotSettings::onScreenSettings}};
constexpr RealKey REAL_KEYS[] = {{"Length", &PlotSettings::length},
                                 {"VPPitch", &PlotSettings::eyePitch},
                                 {"Multiplier", &PlotSettings::multiplier}};

// Only the table's key is lowered here; the caller must pass the other one in lower case already.
bool same_key(const std::string& lowered, const char* key) {
  std::string written = key;
  lower_case(written);
  return lowered == written;
}

// Blanks, an optional sign, then a digit (or, for a real, a point and a digit).
bool holds_integer(const char* text) {
  text = skip_blanks(text);
  if (*text == '+' || *text == '-') ++text;
  return is_digit(*text);
}

bool holds_real(const char* text) {
  if (!std::isfinite(strtod_l(text, nullptr, platform::c_locale()))) return false;
  text = skip_blanks(text);
  if (*text == '+' || *text == '-') ++text;
  return is_digit(*text) || (*text == '.' && is_digit(text[1]));
}

// What a key=value line gave: the key as the file writes it (nullptr for none) and whether
// the value was a number.
struct Stored {
  const char* key = nullptr;
  bool readable = false;
};

// The field is written even when the value holds no number: "Grid=abc" stores 0 and reports the
// key as not readable, and default_fields_not_read later puts the default in its place. An unknown
// key changes nothing and returns a null key.
Stored store(const std::string& key, const char* value, PlotSettings& s) {
  for (const auto& k : INTEGER_KEYS)
    if (same_key(key, k.key)) {
      s.*k.field = read_settings_integer(value);
      return {k.key, holds_integer(value)};
    }
  for (const auto& k : FLAG_KEYS)
    if (same_key(key, k.key)) {
      s.*k.field = low_byte(value);
      return {k.key, holds_integer(value)};
    }
  for (const auto& k : REAL_KEYS)
    if (same_key(key, k.key)) {
      s.*k.field = real_or_default(value, default_settings().*k.field);
      return {k.key, holds_real(value)};
    }
  return {};
}

// Only an exact 1 counts as set, so a flag byte of 2 is written as 0.
int flag(std::uint8_t value) { return value == 1 ? 1 : 0; }

// Expects bare line feeds; a carriage return already in the text would be doubled.
std::string with_crlf(const std::string& text) {
  std::string out;
  out.reserve(text.size() + 64);
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace

// Reads the leading digits and ignores what follows, so "12abc" gives 12 and text without digits
// gives 0. Large values wrap instead of failing: 40000 becomes -25536 and 65536 becomes 0.
std::int16_t read_settings_integer(const char* text) {
  text = skip_blanks(text);
  bool negative = *text == '-';
  if (*text == '+' || *text == '-') ++text;
  std::uint32_t number = 0;  // wraps like a 32-bit register
  for (; is_digit(*text); ++text) number = number * 10 + static_cast<std::uint32_t>(*text - '0');
  // Unsigned subtraction keeps the negation defined for every value, where negating a signed
  // minimum would overflow.
  if (negative) number = 0u - number;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(number));
}

double read_settings_real(const char* text) {
  text = skip_blanks(text);
  const char* start = text;
  if (*text == '+' || *text == '-') ++text;
  const char* mantissa = text;
  while (is_digit(*text)) ++text;
  bool digits = text != mantissa;
  if (*text == '.') {
    ++text;
    const char* fraction = text;
    while (is_digit(*text)) ++text;
    digits = digits || text != fraction;
  }
  if (!digits) return 0.0;
  // The exponent is taken only when a digit follows it; otherwise the number ends before the e, so
  // "2.5e+" reads as 2.5.
  if (*text == 'e' || *text == 'E') {
    const char* exponent = text + 1;
    if (*exponent == '+' || *exponent == '-') ++exponent;
    if (is_digit(*exponent)) {
      text = exponent;
      while (is_digit(*text)) ++text;
    }
  }
  // Only the part that fits the pattern is converted: no hexadecimal, infinity or NaN.
  std::string number(start, text);
  return strtod_l(number.c_str(), nullptr, platform::c_locale());
}

// Returns false only when add_expression refuses an expression. Blank lines, comments, section
// headings and unknown keys count as read. The key is not trimmed, so "Grid =40" matches no field.
bool settings_read_line(std::string line, PlotSettings& into,
                        const std::function<bool(const std::string&)>& add_expression, KeysRead* read) {
  // Lowers the whole line, values included: "Fn=SIN(X)" reaches the callback as "sin(x)".
  lower_case(line);
  cut_line_break(line);
  if (line.empty() || line[0] == '#') return true;
  std::size_t equals = line.find('=');
  if (equals == std::string::npos) return true;
  std::string key = line.substr(0, equals);
  std::string value = line.substr(equals + 1);
  // "(null)" is what settings_file_text writes for an empty list, so it must not become an
  // expression.
  if (key == "fn") return value == "(null)" || add_expression(value);
  const Stored stored = store(key, value.c_str(), into);
  // The last line of a key is the one that counts.
  if (stored.key != nullptr && read != nullptr) {
    // Erasing matters when a key repeats: "Grid=80" followed by "Grid=x" leaves 0 in the field,
    // and only a missing key lets the default replace it.
    if (stored.readable) read->insert(stored.key);
    else read->erase(stored.key);
  }
  return true;
}

// Overwrites the fields whose keys are not in read and returns those keys, spelled as the file
// writes them.
std::vector<std::string> default_fields_not_read(const KeysRead& read, PlotSettings& s) {
  const PlotSettings defaults = default_settings();
  std::vector<std::string> defaulted;
  auto take_default = [&](const char* key, auto field) {
    if (read.count(key) != 0) return;
    s.*field = defaults.*field;
    defaulted.push_back(key);
  };
  for (const auto& k : REAL_KEYS) take_default(k.key, k.field);
  for (const auto& k : INTEGER_KEYS) take_default(k.key, k.field);
  for (const auto& k : FLAG_KEYS) take_default(k.key, k.field);
  // In the order the file lists them.
  const std::string file = settings_file_text(defaults, {});
  // The leading line feed and the equals sign pin the match to a whole key at the start of a line.
  // Every table key must appear in settings_file_text, or its place would be npos and it would
  // sort last.
  auto place = [&](const std::string& key) { return file.find("\n" + key + "="); };
  std::sort(defaulted.begin(), defaulted.end(),
            [&](const std::string& a, const std::string& b) { return place(a) < place(b); });
  return defaulted;
}

std::string settings_file_text(const PlotSettings& s, const std::vector<std::string>& expressions) {
  std::string text = "# Surflux by Tewellan.\n# Default Settings File - Do NOT modify it.\n";
  text += platform::c_format("# File generated with Version %s.\n\n", engine::PLOTTER_VERSION);
  text += "\n[Last expressions saved]";
  if (expressions.empty()) text += platform::c_format("\nFn=%s", "(null)");
  for (const std::string& expression : expressions) text += platform::c_format("\nFn=%s", expression.c_str());
  text += platform::c_format("\n\n[Limits]\nLength=%lf\nGrid=%d\n", s.length, s.grid);
  // The angles are crossed to match INTEGER_KEYS, where VPYaw fills eyeRoll. Changing one side
  // alone would swap them on every save and reload. Reals are written with six decimals, so
  // 0.1234567 comes back as 0.123457.
  text += platform::c_format("\n[View Point Position]\nVPPitch=%lf\nVPYaw=%d\nVPRoll=%d\n", s.eyePitch,
                   s.eyeRoll, s.eyeYaw);
  text += platform::c_format("\n[Screen Center]\nXCenter=%d\nYCenter=%d\n", s.xCenter, s.yCenter);
  text += platform::c_format("\n[Plot Settings]\nVMode=%d\nHide=%d\nShadow=%d\nStyle=%d\n", s.vMode,
                   flag(s.hide), flag(s.shadow), s.style);
  text += platform::c_format(
      "\n[3D Window Settings]\nOnScreenInfos=%d\nOnScreenFunction=%d\nOSFx=%d\nOSFy=%d\n"
      "OnScreenSettings=%d\n",
      flag(s.onScreenInfos), flag(s.onScreenFunction), s.osfX, s.osfY, flag(s.onScreenSettings));
  text += platform::c_format("\n[Lights Parameters]\nMultiplier=%lf\n", s.multiplier);
  text += platform::c_format("\n[Colors]\nBack=%d\nReticle=%d\nUnder=%d\nTiles=%d\nAxis=%d\n", s.colorBack,
                   s.colorReticle, s.colorUnder, s.colorTiles, s.colorAxis);
  // Converted once at the end, so the pieces above can use plain line feeds.
  return with_crlf(text);
}

}  // namespace plotter
