// The expression prompt: its commands, its error boxes and the " Not expected: " line.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "lineinput/history.h"
#include "platform/console/console.h"
#include "plotter/shell/expression_prompt.h"
#include "shell_fixture.h"

namespace plotter::testing {
namespace {

class PromptSessionTest : public ShellTest {};

// Every command and every refusal once, then "quit"; nothing was accepted, so nothing is
// asked and no Settings.DAT appears.
TEST_F(PromptSessionTest, CommandsAndErrorBoxes) {
  const std::string keys = UP +                    // empty history: the bell
                           "   \r" + "k" +         // blank line
                           "x+\r" + "k" +          // fault at the end: no " Not expected: "
                           UP + "\b\b2**x+1\r" + "k" +  // recalled x+, then an unknown symbol
                           "1/0+x\r" + "k" +       // a constant that cannot be computed
                           "sin(x\r" + "k" +       // unbalanced
                           "switchdecimal\r" + "k" + "SwitchDecimal\r" + "k" +
                           "BLAST\r" + "k" + UP +  // cleared history: the bell again
                           "quit\r";
  EXPECT_EQ(run(keys), 0);
  expect_golden("commands_and_error_boxes");
  EXPECT_FALSE(fs::exists("Settings.DAT"));
}

// The run from the fault up to the next operator is blue on light grey; the rest of the
// line stays light grey on black.
TEST_F(PromptSessionTest, NotExpectedLineHighlightsTheFaultyRun) {
  EXPECT_EQ(run("2**x+1\r"), 3);  // stops at the key wait, with the screen as shown
  const int row = platform::console_where_y();
  EXPECT_EQ(platform::console_row_text(row).substr(0, 22), " Not expected: 2**x+1.");
  const std::string expected_attributes = "07 07 71 71 07 07 07";  // 2 * * x + 1 .
  std::string attributes;
  for (int column = 16; column <= 22; ++column) {
    char cell[4];
    std::snprintf(cell, sizeof cell, "%02x ", platform::console_cell(column, row).attribute);
    attributes += cell;
  }
  attributes.pop_back();
  EXPECT_EQ(attributes, expected_attributes);
  // The box above it is red; the help box at the top blue with light grey text.
  EXPECT_EQ(platform::console_cell(1, row - 1).attribute, 0x47);
  EXPECT_EQ(platform::console_cell(1, 1).attribute, 0x17);
  EXPECT_EQ(platform::console_cell(80, 13).attribute, 0x17);
  EXPECT_EQ(platform::console_cell(1, 15).attribute, 0x07);
}

// A line equal to the newest entry is not recorded again; a rejected line is recorded.
TEST_F(PromptSessionTest, RecordsEachNewLineOnce) {
  PlotterRun prompt_run;
  ASSERT_EQ(lineinput::history_create(prompt_run.history), 0);
  platform::console_open_scripted("x+\rkx+\rksin(x*y)\r");
  EXPECT_EQ(expression_prompt(prompt_run), 0);
  const std::vector<std::string> texts(prompt_run.history.entries.begin(), prompt_run.history.entries.end());
  EXPECT_EQ(texts, (std::vector<std::string>{"x+", "sin(x*y)"}));
  ASSERT_TRUE(prompt_run.parser_tree && prompt_run.output_tree);
  EXPECT_EQ(prompt_run.output_box.rows, (std::vector<std::string>{"SIN(X?Y)"}));  // ? is the dot
  release_function(prompt_run);
  lineinput::history_destroy(prompt_run.history);
}

}  // namespace
}  // namespace plotter::testing
