// What the workbench writes on the console, cell by cell where colours matter.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "tests/tools/console_testing.h"
#include "prompt/fault_line.h"
#include "workbench/banner.h"
#include "workbench/run_workbench.h"
#include "workbench/timed_run.h"

namespace workbench_test {
namespace {

// Each test opens a fresh scripted console, runs the printing code and reads the result back. The
// banner and the fault line are checked by row text and by the colour attribute of single cells,
// the elapsed time by the transcript alone. Rows and columns count from 1. In an attribute the
// high four bits are the background and the low four the text colour, so 0x71 is 0x17 with the two
// swapped.
constexpr std::uint8_t PLAIN = 0x07;      // light grey on black
constexpr std::uint8_t BANNER = 0x17;     // light grey on blue
constexpr std::uint8_t HIGHLIGHT = 0x71;  // blue on light grey

std::uint8_t attribute(int column, int row) { return platform::console_cell(column, row).attribute; }

TEST(Banner, FramesItsLinesInLightGreyOnBlueAndLeavesBlackBehind) {
  platform::console_open_scripted("");
  platform::console_set_text_color(14);  // the banner chooses its own text colour
  workbench::show_banner();
  // Printed after the banner so that row 12 shows which colours and which cursor position the
  // banner leaves for the text that follows.
  platform::console_print(workbench::PROMPT);

  const std::string top = platform::console_row_text(1);
  EXPECT_EQ(top, "\xC9" + std::string(78, '\xCD') + "\xBB");
  // The text has 44 characters, and 34 blanks bring it to the 78 columns between the two border
  // characters.
  EXPECT_EQ(platform::console_row_text(2),
            "\xBA   Calcolith, Beta Version 4.43 by Tewellan." + std::string(34, ' ') + "\xBA");
  EXPECT_EQ(platform::console_row_text(4), "\xBA" + std::string(78, ' ') + "\xBA");
  EXPECT_EQ(platform::console_row_text(10), "\xC8" + std::string(78, '\xCD') + "\xBC");
  for (int row = 1; row <= 10; ++row) {
    EXPECT_EQ(attribute(1, row), BANNER) << row;
    EXPECT_EQ(attribute(80, row), BANNER) << row;
  }
  EXPECT_EQ(platform::console_row_text(11), std::string(80, ' '));
  EXPECT_EQ(platform::console_row_text(12).substr(0, 34), workbench::PROMPT);
  EXPECT_EQ(attribute(1, 12), PLAIN);
  EXPECT_EQ(platform::console_where_x(), 35);
  EXPECT_EQ(platform::console_where_y(), 12);
}

struct FaultCase {
  const char* line;
  int fault;              // index of the fault in the line
  const char* highlight;  // the run shown in blue on light grey
};

class FaultLine : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FaultLine, HighlightsTheRunFromTheFaultToTheNextDelimiter) {
  const FaultCase& c = GetParam();
  platform::console_open_scripted("");
  prompt::print_fault_line(c.line, c.line + c.fault, engine::Variant::Workbench);

  const std::string prefix = "Not expected: ";
  EXPECT_EQ(platform::console_row_text(1).substr(0, prefix.size() + std::strlen(c.line) + 1),
            prefix + c.line + ".");
  // For 3+4qz*2 with the fault at 3, the prefix takes 14 columns, so the run starts in column 18
  // and covers 18 and 19; the closing period stands in column 22.
  const int first = static_cast<int>(prefix.size()) + c.fault + 1;
  const int length = static_cast<int>(std::strlen(c.highlight));
  const int end = static_cast<int>(prefix.size() + std::strlen(c.line)) + 1;  // the closing "."
  for (int column = 1; column <= end; ++column) {
    const bool lit = column >= first && column < first + length;
    EXPECT_EQ(attribute(column, 1), lit ? HIGHLIGHT : PLAIN) << "column " << column;
  }
}

// The character at the fault belongs to the run even when it would otherwise end one: the star
// stops qz in the first case but is lit itself in 3+*4.
INSTANTIATE_TEST_SUITE_P(Workbench, FaultLine,
                         ::testing::Values(FaultCase{"3+4qz*2", 3, "qz"},     //
                                           FaultCase{"3+*(4)", 2, "*"},       // a delimiter next
                                           FaultCase{"3+*4", 2, "*4"},        // the end of the line
                                           FaultCase{"x*#", 2, "#"},          //
                                           FaultCase{"2^ab,c", 2, "ab"},      // comma and caret end it
                                           FaultCase{"ab.c", 0, "ab"}));      // the fault at the start

// A reading is hour, minute, second and hundredths, in that order.
struct ElapsedCase {
  platform::ClockReading start, end;
  const char* shown;
};

class ElapsedTime : public ::testing::TestWithParam<ElapsedCase> {};

TEST_P(ElapsedTime, PrintsMinutesSecondsAndHundredthsWithinAnHour) {
  platform::console_open_scripted("");
  workbench::print_elapsed_time(GetParam().start, GetParam().end);
  EXPECT_EQ(platform::console_transcript(), GetParam().shown);
}

// Each part is padded with a blank to two places, so 3. 5 is three seconds and five hundredths.
// Differences borrow across the units: from 9:58:30.50 to 10:01:10.20 is 2:39.70.
INSTANTIATE_TEST_SUITE_P(
    Workbench, ElapsedTime,
    ::testing::Values(
        ElapsedCase{{12, 0, 0, 0}, {12, 0, 3, 5}, "Elapsed time:  0: 3. 5 seconds."},
        ElapsedCase{{10, 59, 59, 90}, {11, 0, 0, 10}, "Elapsed time:  0: 0.20 seconds."},
        ElapsedCase{{8, 10, 20, 30}, {8, 10, 20, 30}, "Elapsed time:  0: 0. 0 seconds."},
        ElapsedCase{{9, 58, 30, 50}, {10, 1, 10, 20}, "Elapsed time:  2:39.70 seconds."},
        ElapsedCase{{9, 0, 0, 0}, {10, 0, 0, 0}, "Elapsed time:  0: 0. 0 seconds."},  // hours not shown
        ElapsedCase{{9, 59, 0, 1}, {10, 58, 59, 99}, "Elapsed time: 59:59.98 seconds."}));

}  // namespace
}  // namespace workbench_test
