/*
 * Checks both directions of the settings text: single lines parsed into a PlotSettings, and a
 * whole record written out as a file. Parsed numbers go into the record, while fn values go to a
 * callback that can refuse them. A KeysRead collects the keys that held a usable number, and
 * default_fields_not_read then fills in the rest. Some tests compare two records through their
 * written text, which covers each field the file stores.
 */
#include "plotter/settings/plot_settings.h"
#include "plotter/settings/settings_format.h"

#include <gtest/gtest.h>

#include <clocale>
#include <functional>
#include <string>
#include <vector>

#include "plotter/settings/settings_file.h"

namespace plotter {
namespace {

// Reads the lines into a record whose fields all hold 99, collecting the fn values.
struct Reading {
  PlotSettings read;
  std::vector<std::string> expressions;
};
Reading read_lines(const std::vector<std::string>& lines) {
  Reading r;
  // 99 differs from the values the rows expect, so a field still holding it was not touched. Just
  // these eight fields are marked; a row about another field needs it set here first.
  r.read.length = r.read.eyePitch = r.read.multiplier = 99;
  r.read.grid = r.read.eyeYaw = r.read.eyeRoll = r.read.style = 99;
  r.read.hide = 99;
  for (const std::string& line : lines)
    settings_read_line(line, r.read, [&r](const std::string& text) {
      r.expressions.push_back(text);
      // True accepts the expression, so reading goes on.
      return true;
    });
  return r;
}

TEST(SettingsLines, KeysAndValues) {
  struct Case { const char* line; std::function<bool(const PlotSettings&)> check; };
  // Integers keep the low bits of their field: 70000 - 65536 = 4464 for Grid, 257 - 256 = 1 for
  // Hide. Parsing stops at the first character that does not fit, so 0x10 reads as 0, and text
  // without digits gives 0 too, whereas inf, NaN or an overflow gives the field's default. VPYaw
  // fills eyeRoll and VPRoll fills eyeYaw.
  const Case cases[] = {
      {"LENGTH=2.5", [](auto& s) { return s.length == 2.5; }},
      {"Length = 2.5", [](auto& s) { return s.length == 99; }},  // the key is "length "
      {"Length=2.5\r\n", [](auto& s) { return s.length == 2.5; }},
      {"Length= 2.5", [](auto& s) { return s.length == 2.5; }},   // leading blanks are skipped
      {"Length=2,5", [](auto& s) { return s.length == 2; }},      // a decimal point only
      {"# Length=2.5", [](auto& s) { return s.length == 99; }},
      {"[Limits]", [](auto& s) { return s.length == 99; }},
      {"Hide=257", [](auto& s) { return s.hide == 1; }},
      {"VPYaw=70", [](auto& s) { return s.eyeRoll == 70 && s.eyeYaw == 99; }},
      {"VPRoll=70", [](auto& s) { return s.eyeYaw == 70 && s.eyeRoll == 99; }},
      {"Grid=-12abc", [](auto& s) { return s.grid == -12; }},
      {"Grid=+7", [](auto& s) { return s.grid == 7; }},
      {"Grid=70000", [](auto& s) { return s.grid == 4464; }},  // low 16 bits
      {"Grid=", [](auto& s) { return s.grid == 0; }},
      {"Grid=x", [](auto& s) { return s.grid == 0; }},
      {"Style=3 ", [](auto& s) { return s.style == 3; }},
      {"Multiplier=1e-1x", [](auto& s) { return s.multiplier == 0.1; }},
      {"Multiplier=-.5", [](auto& s) { return s.multiplier == -0.5; }},
      {"Multiplier=2.e", [](auto& s) { return s.multiplier == 2; }},
      {"Multiplier=.", [](auto& s) { return s.multiplier == 0; }},
      // A number a double cannot hold takes the default.
      {"Multiplier=inf", [](auto& s) { return s.multiplier == 1; }},
      {"Multiplier=NaN", [](auto& s) { return s.multiplier == 1; }},
      {"Length=1e999", [](auto& s) { return s.length == 4; }},
      {"VPPitch=-infinity", [](auto& s) { return s.eyePitch == 20; }},
      {"Multiplier=0x10", [](auto& s) { return s.multiplier == 0; }},
      {"VPPitch=25", [](auto& s) { return s.eyePitch == 25; }},
  };
  for (const Case& c : cases) EXPECT_TRUE(c.check(read_lines({c.line}).read)) << c.line;
}

TEST(SettingsLines, ExpressionLines) {
  // Values are lowercased and split off at the first equals sign, so a=b survives whole. Repeats
  // and empty expressions are kept, but (null), which the writer puts for an empty list, is
  // skipped in any case. A blank before the equals sign makes a different key.
  Reading r = read_lines({"Fn=(NULL)", "Fn=Sin(X)", "Fn=sin(x)", "Fn=", "Fn=a=b", "fn =x"});
  EXPECT_EQ(r.expressions, (std::vector<std::string>{"sin(x)", "sin(x)", "", "a=b"}));
}

// Only keys whose value was a number count as read, the last line of a key deciding; the
// others take their defaults, named as the file writes them and in its order.
TEST(SettingsLines, FieldsNotReadTakeTheirDefaults) {
  PlotSettings s;
  KeysRead read;
  for (const char* line : {"GRID=80", "Length=abc", "vproll=+12", "Axis=3", "Axis=", "Multiplier=.5", "Hide= 1",
                           "VPPitch=1e999", "Style=x", "Fn=x"})
    settings_read_line(line, s, [](const std::string&) { return true; }, &read);
  // Axis is absent because its last line was empty, although Axis=3 came earlier. VPPitch=1e999
  // does not count either, and vproll is recorded under the file's spelling.
  EXPECT_EQ(read, (KeysRead{"Grid", "VPRoll", "Multiplier", "Hide"}));
  // Besides returning the names, this call writes the defaults into s: Length=abc had left no
  // usable length, yet the text compared below needs 4.
  const std::vector<std::string> defaulted = default_fields_not_read(read, s);
  EXPECT_EQ(defaulted, (std::vector<std::string>{"Length", "VPPitch", "VPYaw", "XCenter", "YCenter", "VMode",
                                                 "Shadow", "Style", "OnScreenInfos", "OnScreenFunction", "OSFx",
                                                 "OSFy", "OnScreenSettings", "Back", "Reticle", "Under", "Tiles",
                                                 "Axis"}));
  PlotSettings expected = default_settings();
  expected.grid = 80;
  // The vproll line sets eyeYaw, since the file's names for these two angles are crossed with the
  // fields'.
  expected.eyeYaw = 12;
  expected.multiplier = 0.5;
  expected.hide = 1;
  EXPECT_EQ(settings_file_text(s, {}), settings_file_text(expected, {}));
}

TEST(SettingsLines, RefusedExpressionStopsTheReading) {
  PlotSettings s;
  EXPECT_FALSE(settings_read_line("Fn=x", s, [](const std::string&) { return false; }));
  // A line without an expression does not reach the callback, so its refusal has no effect here.
  EXPECT_TRUE(settings_read_line("Grid=8", s, [](const std::string&) { return false; }));
}

TEST(SettingsLines, LocaleWithDecimalCommaChangesNothing) {
  const char* previous = std::setlocale(LC_ALL, nullptr);
  // Copied because a later setlocale call may overwrite the string the pointer refers to.
  std::string saved = previous ? previous : "C";
  // A failed setlocale leaves the locale as it was, so skipping here needs no restore.
  if (std::setlocale(LC_ALL, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no de_DE locale";
  Reading r = read_lines({"Length=2.5"});
  PlotSettings settings = default_settings();
  std::string text = settings_file_text(settings, {});
  // Reading and writing are both done by now; restoring before the checks keeps the comma locale
  // from reaching later tests.
  std::setlocale(LC_ALL, saved.c_str());
  EXPECT_EQ(r.read.length, 2.5);
  EXPECT_NE(text.find("Length=4.000000\r\n"), std::string::npos);
}

// Compared byte for byte, so section order, blank lines, CRLF ends and the six decimals are all
// part of the format. The crossed names show here too: VPYaw=50 is eyeRoll and VPRoll=30 is
// eyeYaw.
const char* const DEFAULT_FILE =
    "# Surflux by Tewellan.\r\n"
    "# Default Settings File - Do NOT modify it.\r\n"
    "# File generated with Version 3.58bE.\r\n"
    "\r\n"
    "\r\n"
    "[Last expressions saved]\r\n"
    "Fn=(null)\r\n"
    "\r\n"
    "[Limits]\r\n"
    "Length=4.000000\r\n"
    "Grid=40\r\n"
    "\r\n"
    "[View Point Position]\r\n"
    "VPPitch=20.000000\r\n"
    "VPYaw=50\r\n"
    "VPRoll=30\r\n"
    "\r\n"
    "[Screen Center]\r\n"
    "XCenter=0\r\n"
    "YCenter=0\r\n"
    "\r\n"
    "[Plot Settings]\r\n"
    "VMode=2\r\n"
    "Hide=0\r\n"
    "Shadow=0\r\n"
    "Style=0\r\n"
    "\r\n"
    "[3D Window Settings]\r\n"
    "OnScreenInfos=1\r\n"
    "OnScreenFunction=1\r\n"
    "OSFx=1\r\n"
    "OSFy=4\r\n"
    "OnScreenSettings=1\r\n"
    "\r\n"
    "[Lights Parameters]\r\n"
    "Multiplier=1.000000\r\n"
    "\r\n"
    "[Colors]\r\n"
    "Back=16\r\n"
    "Reticle=7\r\n"
    "Under=8\r\n"
    "Tiles=1\r\n"
    "Axis=4\r\n";

TEST(SettingsText, DefaultsAsWritten) {
  PlotSettings settings = default_settings();
  // An empty expression list is written as the single line Fn=(null).
  EXPECT_EQ(settings_file_text(settings, {}), DEFAULT_FILE);
}

TEST(SettingsText, ExpressionsAndFlags) {
  PlotSettings settings = default_settings();
  settings.hide = 2;  // flags are written as 1 only when exactly 1
  settings.shadow = 1;
  std::string text = settings_file_text(settings, {"sin(x)", "", "x^2"});
  // An empty expression inside a list becomes a bare Fn= line, distinct from the (null) of an
  // empty list, so it can be read back. List order is kept.
  EXPECT_NE(text.find("[Last expressions saved]\r\nFn=sin(x)\r\nFn=\r\nFn=x^2\r\n\r\n[Limits]"),
            std::string::npos);
  EXPECT_NE(text.find("Hide=0\r\nShadow=1\r\n"), std::string::npos);
}

}  // namespace
}  // namespace plotter
