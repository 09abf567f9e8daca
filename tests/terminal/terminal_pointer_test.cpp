/*
 * Feeds made-up mouse reports to a TerminalPointer and compares what comes out of it: turning keys
 * in the first table, a click in the second. Every case gets a pointer of its own, so a held
 * button or a half-done drag cannot leak into the next one. All reports of a case go in before
 * anything is taken out, so keys have to queue up in order. Positions are cells, and the cell size
 * in pixels is passed along with each report.
 */
#include "platform/terminal/terminal_pointer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace platform {
namespace {

using Action = PointerReport::Action;

// Button 0, the default, is the left one; the tables pass 2 for the right button and 3 for a
// release that names none.
PointerReport at(Action action, int column, int row, int button = 0) {
  PointerReport report;
  report.action = action;
  report.button = button;
  report.column = column;
  report.row = row;
  return report;
}

// A positive wheel is expected to give "-" and a negative one "+". The cell is 1,1 for all
// notches.
PointerReport notch(int wheel) {
  PointerReport report = at(Action::Wheel, 1, 1);
  report.wheel = wheel;
  return report;
}

// take() hands out one key a call and 0 once none is left, which ends the loop.
std::string keys_of(const std::vector<PointerReport>& reports, int cell_width, int cell_height) {
  TerminalPointer pointer;
  for (const PointerReport& report : reports) pointer.report(report, cell_width, cell_height);
  std::string keys;
  while (const std::uint8_t key = pointer.take()) keys += char(key);
  return keys;
}

// Cells become pixels by the cell size the terminal tells, or one step a cell without it;
// only a drag with the left button turns, and a click alone does nothing.
TEST(TerminalPointer, DragsAndNotchesBecomeTheTurningKeys) {
  // Each character in keys is one step. With cells of 10 x 20, one cell across gives two steps,
  // while one row down, twice as many pixels, gives three and not four because of the limit. A
  // cell size of 0 x 0 means it is unknown.
  const struct {
    const char* name;
    std::vector<PointerReport> reports;
    int cell_width, cell_height;
    std::string keys;
  } cases[] = {
      {"a click", {at(Action::Press, 5, 5), at(Action::Release, 5, 5)}, 10, 20, ""},
      {"one cell right, 10 pixels", {at(Action::Press, 5, 5), at(Action::Motion, 6, 5)}, 10, 20, "77"},
      {"one cell left, no size told", {at(Action::Press, 5, 5), at(Action::Motion, 4, 5)}, 0, 0, "1"},
      {"one row down, 20 pixels: a few steps at most", {at(Action::Press, 5, 5), at(Action::Motion, 5, 6)}, 10, 20,
       "333"},
      {"a row up, no size told", {at(Action::Press, 5, 5), at(Action::Motion, 5, 4)}, 0, 0, "9"},
      {"the right button", {at(Action::Press, 5, 5, 2), at(Action::Motion, 9, 5, 2)}, 0, 0, ""},
      {"a motion with no press starts the drag",
       {at(Action::Motion, 5, 5), at(Action::Motion, 6, 5)}, 0, 0, "7"},
      {"a new press starts afresh",
       {at(Action::Press, 5, 5), at(Action::Release, 5, 5), at(Action::Press, 40, 5), at(Action::Motion, 41, 5)}, 0,
       0, "7"},
      {"after the release nothing moves", {at(Action::Press, 5, 5), at(Action::Release, 5, 5), at(Action::Motion, 9, 9)},
       0, 0, ""},
      {"the wheel", {notch(1), notch(1)}, 0, 0, "--"},
      {"the wheel toward the user", {notch(-1)}, 0, 0, "+"},
  };
  for (const auto& c : cases) EXPECT_EQ(keys_of(c.reports, c.cell_width, c.cell_height), c.keys) << c.name;
}

// A click is the left button down and up again in one cell, at the cell it went down in.
TEST(TerminalPointer, APressAndReleaseInOneCellIsAClick) {
  // Leaving the cell spoils the click for good, even when the pointer comes back before the
  // release. A motion that merely reports the button as held does not count as the press.
  const struct {
    const char* name;
    std::vector<PointerReport> reports;
    std::string click;  // "column,row", "" for none
  } cases[] = {
      {"press and release", {at(Action::Press, 5, 7), at(Action::Release, 5, 7)}, "5,7"},
      {"a motion inside the cell", {at(Action::Press, 5, 7), at(Action::Motion, 5, 7), at(Action::Release, 5, 7)},
       "5,7"},
      {"an X10 release names no button", {at(Action::Press, 5, 7), at(Action::Release, 5, 7, 3)}, "5,7"},
      {"a drag out of the cell and back",
       {at(Action::Press, 5, 7), at(Action::Motion, 6, 7), at(Action::Motion, 5, 7), at(Action::Release, 5, 7)}, ""},
      {"the right button", {at(Action::Press, 5, 7, 2), at(Action::Release, 5, 7, 2)}, ""},
      {"a release with no press", {at(Action::Release, 5, 7)}, ""},
      {"the button already down", {at(Action::Motion, 5, 7), at(Action::Release, 5, 7)}, ""},
  };
  for (const auto& c : cases) {
    TerminalPointer pointer;
    for (const PointerReport& report : c.reports) pointer.report(report, 10, 20);
    int column = 0, row = 0;
    // The call is the condition, so column and row are filled in before they are joined into the
    // text.
    const std::string click = pointer.take_click(column, row) ? std::to_string(column) + "," + std::to_string(row) : "";
    EXPECT_EQ(click, c.click) << c.name;
    // The second call must fail in all cases, with or without a click before it.
    EXPECT_FALSE(pointer.take_click(column, row)) << c.name << ": taken once";
  }
}

}  // namespace
}  // namespace platform
