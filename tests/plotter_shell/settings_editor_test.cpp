// The settings review: offered values, corrections of out-of-range answers, the palette
// question and the resolution menu.
#include "plotter/shell/settings_editor.h"

#include <gtest/gtest.h>

#include "engine/variant.h"
#include "platform/console/console_testing.h"
#include "plotter/renderer/view_geometry.h"
#include "plotter/settings/plot_settings.h"
#include "shell_fixture.h"

namespace plotter::testing {
namespace {

class SettingsEditorTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    settings_defaults();
  }

  void edit(const std::string& keys) {
    platform::console_open_scripted(keys);
    settings_editor();
    EXPECT_EQ(platform::console_remaining_keys(), "");
  }
};

// The questions in order: size, grid, pitch, yaw, roll (then palette and resolution).
struct Correction {
  int question;
  const char* typed;
  double expected;
};

double answered_field(int question) {
  switch (question) {
    case 0: return settings.length;
    case 1: return settings.grid;
    case 2: return settings.eyePitch;
    case 3: return settings.eyeYaw;
    default: return settings.eyeRoll;
  }
}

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
    settings_defaults();
    std::string keys;
    for (int question = 0; question < 5; ++question) keys += question == c.question ? answer(c.typed) : "\r";
    edit(keys + "\r\r");
    EXPECT_EQ(answered_field(c.question), c.expected) << "question " << c.question << " typed " << c.typed;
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

// The defaults are offered and kept with Enter; Up does nothing at a number; the palette
// answer y asks the five colours, stored as typed; a resolution of 0, 5 or text brings the
// menu back, offering the current choice each time.
TEST_F(SettingsEditorTest, Dialogue) {
  edit(UP + DOWN + "\r\r\r\r\r" + answer("y") + answer("300") + answer("-1") + "\r\r\r" +
       answer("0") + answer("5") + answer("abc") + answer("3"));
  expect_golden("settings_dialogue");
  EXPECT_EQ(settings.length, 4.0);
  EXPECT_EQ(settings.grid, 40);
  EXPECT_EQ(settings.eyePitch, 20.0);
  EXPECT_EQ(settings.eyeYaw, 30);
  EXPECT_EQ(settings.eyeRoll, 50);
  EXPECT_EQ(settings.colorBack, 300);
  EXPECT_EQ(settings.colorTiles, -1);
  EXPECT_EQ(settings.colorReticle, 7);
  EXPECT_EQ(settings.vMode, 3);
}

// Enter keeps a value exactly: it is offered in full, not rounded for the prompt.
TEST_F(SettingsEditorTest, EnterKeepsTheValuesExactly) {
  settings.length = 1.2345678;
  settings.eyePitch = 1000.25;
  edit("\r\r\r\r\r\r\r");
  EXPECT_EQ(settings.length, 1.2345678);
  EXPECT_EQ(settings.eyePitch, 1000.25);
  const std::string transcript = platform::console_transcript();
  EXPECT_NE(transcript.find("(>=0.5 and <=8): 1.2345678\n"), std::string::npos);
  EXPECT_NE(transcript.find("(>=20.000): 1000.25\n"), std::string::npos);
}

// The palette question answered as offered ("No") asks no colour.
TEST_F(SettingsEditorTest, PaletteKeptOnNo) {
  edit("\r\r\r\r\r\r\r");
  EXPECT_EQ(platform::console_transcript().find("Background color"), std::string::npos);
  EXPECT_EQ(settings.colorBack, 16);
  EXPECT_EQ(settings.vMode, 2);
}

// A settings file that set nothing but expressions leaves every field 0: Enter then gives
// the corrected values, and the resolution 0 is asked again until it is 1 to 4.
TEST_F(SettingsEditorTest, ZeroedSettingsAreCorrected) {
  settings = PlotSettings{};
  edit("\r\r\r\r\r\r\r" + answer("1"));
  EXPECT_EQ(settings.length, 4.0);
  EXPECT_EQ(settings.grid, 40);
  EXPECT_EQ(settings.eyePitch, 20.0);
  EXPECT_EQ(settings.eyeYaw, 35);
  EXPECT_EQ(settings.eyeRoll, 50);
  EXPECT_EQ(settings.vMode, 1);
  EXPECT_EQ(settings.colorBack, 0);
}

}  // namespace
}  // namespace plotter::testing
