// calcolith --eval and the command line of both programs, through the binaries.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>

#include "program_run.h"

namespace batch_test {
namespace {

// Each row starts the binary afresh and must match on exit status, standard output and standard
// error. The rows keep to three statuses: 0 with a value, 1 when the expression is refused or has
// no value, 2 when the command line itself is at fault. In the two latter cases standard output
// must stay empty.
TEST(Eval, ValuesRefusalsAndStatuses) {
  const fs::path folder = test_folder("eval");
  // Both texts are compared whole and literally, not as patterns, so the parentheses and dots in
  // the messages need no escaping and a missing final newline fails the row.
  struct Case {
    std::vector<std::string> arguments;
    int status;
    const char* out;
    const char* err;
  };
  // Carets are counted from the start of the message line: "Not expected: " takes 14 columns, and
  // in 3+4*qz*2 the letters qz stand at offset 4, hence 18 blanks before ^^. The echoed line is
  // the repaired one, with the sign already put in between 4 and qz. 2^3^2 groups from the left:
  // 8^2 is 64, not 2^9.
  const Case cases[] = {
      {{"--eval", "2+3"}, 0, "5\n", ""},
      {{"--eval", "1/10"}, 0, "0.1\n", ""},  // the shortest text that reads back
      {{"--eval", "10^-9"}, 0, "1e-09\n", ""},
      {{"--eval", "1/3"}, 0, "0.3333333333333333\n", ""},
      {{"--eval", "-x^2", "--x", "3"}, 0, "9\n", ""},  // the sign binds first
      {{"--eval", "2^3^2"}, 0, "64\n", ""},
      {{"--eval", "1,000+log(100)"}, 0, "1002\n", ""},
      {{"--eval", "2 X Y", "--x=1.5", "--y", "-2"}, 0, "-6\n", ""},  // blanks and case as typed
      {{"--eval", "x+y"}, 0, "0\n", ""},                              // x and y are 0 unless given
      {{"--eval", "atan(x)*2", "--x", "inf"}, 0, "3.141592653589793\n", ""},
      {{"--eval", "3+4qz*2"}, 1, "",
       "Misplaced or Unrecognized Symbol(s).\nNot expected: 3+4*qz*2.\n                  ^^\n"},
      {{"--eval", "3+*4"}, 1, "", "Misplaced or Unrecognized Symbol(s).\nNot expected: 3+*4.\n                ^^\n"},
      {{"--eval", "(2"}, 1, "", "Unbalanced Parentheses Error.\n"},
      {{"--eval", "2+"}, 1, "", "Syntax Error.\n"},
      {{"--eval", "   "}, 1, "", "Input Any Valid Expression, Please.\n"},
      {{"--eval", "1/0"}, 1, "", "Permanent Computing Error.\n"},
      {{"--eval", "1/x"}, 1, "",
       "UNABLE TO VALIDATE (NOT PERMANENT DOMAIN ERROR OR PERMANENT DIVISION BY 0).\n"},
      {{"--eval", "sqrt(x)", "--x", "-1"}, 1, "",
       "UNABLE TO VALIDATE (NOT PERMANENT DOMAIN ERROR OR PERMANENT DIVISION BY 0).\n"},
      {{"--eval", "x", "--x", "abc"}, 2, "",
       "calcolith: invalid value 'abc' for '--x'; it takes a number, inf or -inf; try 'calcolith --help'\n"},
      {{"--eval", "x", "--times", "0"}, 2, "",
       "calcolith: invalid value '0' for '--times'; it takes 1 to 4294967295; try 'calcolith --help'\n"},
      {{"--x", "1"}, 2, "", "calcolith: option '--x' needs --eval; try 'calcolith --help'\n"},
      // The longest line holds 254 characters as typed, blanks included.
      {{"--eval", std::string(253, ' ') + "7"}, 0, "7\n", ""},
      {{"--eval", std::string(254, ' ') + "7"}, 1, "", "calcolith: the expression is longer than a line (254 characters)\n"},
  };
  // The index printed on failure is the row's place in the table, counted from 0.
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Outcome outcome = run_program(folder, "calcolith", cases[i].arguments);
    EXPECT_EQ(outcome.status, cases[i].status) << i;
    EXPECT_EQ(outcome.out, cases[i].out) << i;
    EXPECT_EQ(outcome.err, cases[i].err) << i;
  }
}

// Script lines read decimals exactly; --smart-decimal asks for the workbench's handler.
// A missing sign is put in only while the line is shorter than 245 characters, so 123
// x's are a product and 124 are not, in both programs.
TEST(Eval, DecimalsAndTheRepairLimit) {
  const fs::path folder = test_folder("eval_decimals");
  const std::string xs123(123, 'x'), xs124(124, 'x');
  // The line starts with 124 characters and grows by one for each sign put in. After 121 signs it
  // holds 245, so the repair stops and the last three x's stay joined. With 123 x's the last sign
  // needed, the 122nd, goes in at 244 characters, just under the limit. The carets follow 14
  // columns of message and 243 of formula, so they mark the last two x's.
  const std::string refused124 = "Syntax Error.\nNot expected: " + [] {
    std::string product;
    for (int i = 0; i < 121; ++i) product += "x*";
    return product + "xxx";
  }() + ".\n" + std::string(14 + 243, ' ') + "^^\n";
  // The expected texts are strings here, not character pointers, because refused124 is built at
  // run time.
  struct Case {
    std::vector<std::string> arguments;
    const char* rows;  // standard input
    int status;
    std::string out;
    std::string err;
  };
  // Most settings appear in pairs, with and without --smart-decimal, so a row shows what the
  // option changes: 2.0000001 is kept as it is or becomes 2. The long products take x as 1, which
  // keeps the value at 1 whatever the number of factors.
  const Case cases[] = {
      {{"3.14159265358979"}, "", 0, "3.14159265358979\n", ""},
      {{"--smart-decimal", "3.14159265358979"}, "", 0, "3.141593\n", ""},
      {{"-e", "0.0000001"}, "", 0, "1e-07\n", ""},
      {{"-e", "-"}, "2.0000001\n", 0, "2.0000001\n", ""},
      {{"-e", "-", "--smart-decimal"}, "2.0000001\n", 0, "2\n", ""},
      {{"--typeset", "--smart-decimal", "2.5"}, "", 0, "     1\n2 + \u2500\u2500\u2500\n     2\n2.5\n", ""},
      {{"--table", "x+0.0000001"}, "1\n", 0, "1.0000001\n", ""},
      {{"--table", "x+0.0000001", "--smart-decimal"}, "1\n", 0, "1\n", ""},
      {{"-e", xs123, "--x", "1"}, "", 0, "1\n", ""},
      {{"-e", xs124, "--x", "1"}, "", 1, "", refused124},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Outcome outcome = run_program(folder, "calcolith", cases[i].arguments, cases[i].rows);
    EXPECT_EQ(outcome.status, cases[i].status) << i;
    EXPECT_EQ(outcome.out, cases[i].out) << i;
    EXPECT_EQ(outcome.err, cases[i].err) << i;
  }
  EXPECT_EQ(run_program(folder, "surflux", {"--render", xs123, "--output", "p.bmp"}).status, 0);
  // The refusal carries no program name, so one expected text serves both programs and holds them
  // to the same limit and wording.
  const Outcome plotter = run_program(folder, "surflux", {"--render", xs124, "--output", "p.bmp"});
  EXPECT_EQ(plotter.status, 1);
  EXPECT_EQ(plotter.err, refused124);
}

TEST(Eval, TimedRunAndTypesetFormula) {
  const fs::path folder = test_folder("eval_timed");
  // The timing goes to standard error, so standard output still holds the value alone, printed
  // once. For 1000 times the report counts 999 evaluations.
  const Outcome timed = run_program(folder, "calcolith", {"--eval", "x*y", "--x", "2", "--y", "3", "--times", "1000"});
  EXPECT_EQ(timed.status, 0);
  EXPECT_EQ(timed.out, "6\n");
  // The figures differ from run to run, so only the fixed words around them are looked for.
  EXPECT_NE(timed.err.find(" seconds for 999 evaluations, "), std::string::npos) << timed.err;
  EXPECT_NE(timed.err.find(" ns per evaluation.\n"), std::string::npos) << timed.err;

  // The formula comes first and the value on the last line: sqrt(8/2) + (8+1)*2 = 2 + 18 = 20.
  const Outcome typeset = run_program(folder, "calcolith", {"--eval", "sqrt(x/2)+(x+1)*2", "--x", "8", "--typeset"});
  EXPECT_EQ(typeset.status, 0);
  EXPECT_EQ(typeset.out,
            "┌───\n"
            "│ X\n"
            "│─── + (X + 1)·2\n"
            "⎷ 2\n"
            "20\n");
}

// Help, version and faults end before anything starts: no keys are read.
TEST(CommandLine, HelpVersionAndFaultsOfBothPrograms) {
  const fs::path folder = test_folder("command_line");
  for (const char* program : {"calcolith", "surflux"}) {
    const Outcome help = run_program(folder, program, {"--help"}, "quit\r");
    EXPECT_EQ(help.status, 0) << program;
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the help begins with the usage heading.
    EXPECT_EQ(help.out.rfind("Usage:\n", 0), 0u) << program;
    EXPECT_NE(help.out.find(" --version "), std::string::npos) << program;
    EXPECT_EQ(help.err, "");

    const Outcome version = run_program(folder, program, {"--version"}, "quit\r");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, std::string(program) + " 2.0.0\n");

    const Outcome bogus = run_program(folder, program, {"--bogus"}, "quit\r");
    EXPECT_EQ(bogus.status, 2);
    EXPECT_EQ(bogus.out, "");
    EXPECT_EQ(bogus.err, std::string(program) + ": unknown option '--bogus'; try '" + program + " --help'\n");
  }
  // The blanks on both sides make the whole option name match, so --x is not found inside a longer
  // name.
  for (const char* option : {"--eval", "--x", "--y", "--times", "--typeset"})
    EXPECT_NE(run_program(folder, "calcolith", {"--help"}).out.find(std::string(" ") + option + " "), std::string::npos)
        << option;
}

// Every option of both programs that takes a value names what it takes when it refuses one,
// found from the help, so that a new option is held to it too.
TEST(CommandLine, EveryRefusedValueNamesWhatItTakes) {
  const fs::path folder = test_folder("refusals");
  // One blank and then a capital or digit, perhaps after a bracket, must follow the name. A switch
  // without a value, followed by wider spacing or lower-case text, is passed over.
  const std::regex option_line(R"(^ +(?:-\w, )?--([a-z-]+) \[?[A-Z0-9])");  // "--name VALUE" or "--name [VALUE]"
  // These take free text such as an expression, so "?" would not be refused as an option value
  // with status 2.
  const std::vector<std::string> any_text = {"eval", "table", "render"};
  // The element type turns the literals into strings, so the == below compares text and not
  // pointers.
  for (const std::string program : {"calcolith", "surflux"}) {
    std::istringstream help(run_program(folder, program, {"--help"}).out);
    int checked = 0;
    for (std::string line; std::getline(help, line);) {
      std::smatch match;
      if (!std::regex_search(line, match, option_line)) continue;
      const std::string option = match[1];
      if (std::find(any_text.begin(), any_text.end(), option) != any_text.end()) continue;
      // The rest of the command line is complete, since an option such as --x without --eval is
      // refused for that reason instead. For --output the "?" takes the place of the file name, so
      // the option is not given twice.
      const std::vector<std::string> arguments =
          program == "calcolith" ? std::vector<std::string>{"--" + option, "?", "-e", "1"}
          : option == "output"   ? std::vector<std::string>{"--render", "x", "--output", "?"}
                                 : std::vector<std::string>{"--" + option, "?", "--render", "x", "--output", "o.png"};
      const Outcome refused = run_program(folder, program, arguments);
      EXPECT_EQ(refused.status, 2) << option;
      // The text between the wording and "; try" must not be empty: "it takes x or y; try" passes.
      EXPECT_TRUE(std::regex_search(refused.err, std::regex("(it takes|end it in) [^;]+; try"))) << refused.err;
      ++checked;
    }
    // If the help's layout changed and no line matched the pattern, the loop would check nothing
    // and still pass; this count makes that fail.
    EXPECT_GE(checked, 3) << program;  // the help was read
  }
}

}  // namespace
}  // namespace batch_test
