// The settings review: offered values, corrections of out-of-range answers, the palette
// question and the resolution menu.
#include "plotter/shell/settings_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/variant.h"
#include "tests/tools/console_testing.h"
#include "plotter/scene/view_geometry.h"
#include "plotter/settings/plot_settings.h"
#include "shell_fixture.h"

namespace plotter::testing {
namespace {

class SettingsEditorTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
  }

  void edit(const std::string& keys) {
    platform::console_open_scripted(keys);
    settings_editor(settings, view);
    EXPECT_EQ(platform::console_remaining_keys(), "");
  }

  PlotSettings settings = default_settings();
  ViewGeometry view;
};

// A field of the record, by name for the messages.
struct Field {
  const char* name;
  std::variant<double PlotSettings::*, std::int16_t PlotSettings::*> member;
};

double value_of(const PlotSettings& settings, const Field& field) {
  return std::visit([&](auto member) { return static_cast<double>(settings.*member); }, field.member);
}

const Field LENGTH{"length", &PlotSettings::length};
const Field GRID{"grid", &PlotSettings::grid};
const Field PITCH{"eyePitch", &PlotSettings::eyePitch};
const Field YAW{"eyeYaw", &PlotSettings::eyeYaw};
const Field ROLL{"eyeRoll", &PlotSettings::eyeRoll};
const Field BACK{"colorBack", &PlotSettings::colorBack};
const Field TILES{"colorTiles", &PlotSettings::colorTiles};
const Field RETICLE{"colorReticle", &PlotSettings::colorReticle};
const Field RESOLUTION{"vMode", &PlotSettings::vMode};

// The numeric questions in order (then palette and resolution).
const Field QUESTIONS[] = {LENGTH, GRID, PITCH, YAW, ROLL};

struct Correction {
  int question;
  const char* typed;
  double expected;
};

TEST_F(SettingsEditorTest, OutOfRangeAnswersAreCorrected) {
  const Correction cases[] = {
      {0, "0.5", 0.5},  {0, "8", 8},     {0, "0.49", 4},  {0, "8.01", 4},  {0, "0", 4},
      {0, "abc", 4},    {1, "41", 44},   {1, "39", 40},   {1, "37", 40},   {1, "318", 320},
      {1, "319", 320},  {1, "321", 40},  {1, "0", 40},    {1, "-3", 40},   {1, "100", 100},
      {2, "19.99", 20}, {2, "1000", 1000}, {3, "9", 35},  {3, "81", 35},   {3, "10", 10},
      {3, "80", 80},    {4, "0", 50},    {4, "180", 50},  {4, "1", 1},     {4, "179", 179},
      // No number, or one too large for a double, counts as out of range.
      {0, "inf", 4},    {0, "nan", 4},   {0, "1e999", 4}, {0, "-1e999", 4},
      {2, "inf", 20},   {2, "nan", 20},  {2, "1e999", 20}, {2, "-1e999", 20},
  };
  for (const Correction& c : cases) {
    settings = default_settings();
    std::string keys;
    for (int question = 0; question < 5; ++question) keys += question == c.question ? answer(c.typed) : "\r";
    edit(keys + "\r\r");
    EXPECT_EQ(value_of(settings, QUESTIONS[c.question]), c.expected) << "question " << c.question << " typed " << c.typed;
  }
}

// The view's range quantities follow the corrected size and grid.
TEST_F(SettingsEditorTest, DerivesTheViewFromTheConfirmedValues) {
  edit(answer("2") + answer("321") + "\r\r\r\r\r");
  EXPECT_EQ(view.halfRange, 1.0);
  EXPECT_EQ(view.halfGrid, 20);
  EXPECT_EQ(view.step, 0.05);
  EXPECT_EQ(view.minPitch, 20.0);
}

// A whole review: the record it starts from, the keys, the fields it leaves, and what the
// transcript shows.
struct Review {
  const char* name;
  void (*start)(PlotSettings& settings);  // after the defaults
  std::string keys;
  std::vector<std::pair<Field, double>> after;
  std::vector<std::string> shown;
  std::vector<std::string> not_shown;
  const char* golden = nullptr;
};

TEST_F(SettingsEditorTest, Reviews) {
  const Review reviews[] = {
      // The defaults are offered and kept with Enter; Up does nothing at a number; the
      // palette answer y asks the five colours, stored as typed; a resolution of 0, 5 or
      // text brings the menu back, offering the current choice each time.
      {"dialogue", [](PlotSettings&) {},
       UP + DOWN + "\r\r\r\r\r" + answer("y") + answer("300") + answer("-1") + "\r\r\r" + answer("0") +
           answer("5") + answer("abc") + answer("3"),
       {{LENGTH, 4.0}, {GRID, 40}, {PITCH, 20.0}, {YAW, 30}, {ROLL, 50}, {BACK, 300}, {TILES, -1},
        {RETICLE, 7}, {RESOLUTION, 3}},
       {}, {}, "settings_dialogue"},
      // Enter keeps a value exactly: it is offered in full, not rounded for the prompt.
      {"enter keeps the values exactly",
       [](PlotSettings& settings) {
         settings.length = 1.2345678;
         settings.eyePitch = 1000.25;
       },
       accept_settings(), {{LENGTH, 1.2345678}, {PITCH, 1000.25}},
       {"(>=0.5 and <=8): 1.2345678\n", "(>=20.000): 1000.25\n"}, {}},
      // The palette question answered as offered ("No") asks no colour.
      {"palette kept on No", [](PlotSettings&) {}, accept_settings(), {{BACK, 16}, {RESOLUTION, 2}}, {},
       {"Background color"}},
      // A settings file that set nothing but expressions leaves every field 0: Enter then
      // gives the corrected values, and the resolution 0 is asked again until it is 1 to 4.
      {"zeroed settings are corrected", [](PlotSettings& settings) { settings = PlotSettings{}; }, accept_settings() + answer("1"),
       {{LENGTH, 4.0}, {GRID, 40}, {PITCH, 20.0}, {YAW, 35}, {ROLL, 50}, {RESOLUTION, 1}, {BACK, 0}},
       {}, {}},
  };
  for (const Review& review : reviews) {
    SCOPED_TRACE(review.name);
    settings = default_settings();
    review.start(settings);
    edit(review.keys);
    if (review.golden != nullptr) expect_golden(review.golden);
    for (const auto& [field, value] : review.after) EXPECT_EQ(value_of(settings, field), value) << field.name;
    const std::string transcript = platform::console_transcript();
    for (const std::string& text : review.shown) EXPECT_NE(transcript.find(text), std::string::npos) << text;
    for (const std::string& text : review.not_shown) EXPECT_EQ(transcript.find(text), std::string::npos) << text;
  }
}

}  // namespace
}  // namespace plotter::testing
