// calcolith --text and --derive through the binary: what a line was read as, and the
// derivative's text, value and refusals.
#include <gtest/gtest.h>

#include <regex>

#include "program_run.h"

namespace batch_test {
namespace {

constexpr const char* NO_VALUE = "UNABLE TO VALIDATE \\(NOT PERMANENT DOMAIN ERROR OR PERMANENT DIVISION BY 0\\)\\.\n";

TEST(Derive, TextsValuesAndRefusals) {
  const fs::path folder = test_folder("derive");
  struct Case {
    std::vector<std::string> arguments;
    const char* input;
    int status;
    const char* out;
    const char* err;  // a regular expression for the whole of standard error
  };
  const Case cases[] = {
      {{"--text", "log2(8)"}, "", 0, "log(2)*8\n", ""},  // as the line was read
      {{"--text", "1,5+sinx"}, "", 0, "15+sin(x)\n", ""},
      {{"--text", "-e", "-"}, "x/2/3\n\nsqrt(x\n", 1, "x/(2*3)\n", "calcolith: line 3: Unbalanced Parentheses Error\\.\n"},
      {{"--text", "--typeset", "x/2"}, "", 0, " X\n───\n 2\nx/2\n", ""},
      {{"--derive", "x", "--text", "x^3*sin(y)"}, "", 0, "3*x^2*sin(y)\n", ""},
      {{"--derive", "x", "-e", "x^2*y", "--x", "3", "--y", "2"}, "", 0, "12\n", ""},
      {{"--derive", "x", "--derive", "y", "--text", "x^2*y^3"}, "", 0, "6*x*y^2\n", ""},  // the mixed one
      {{"--derive", "y", "--derive", "y", "-e", "sin(y)", "--y", "0"}, "", 0, "-0\n", ""},
      {{"--derive", "x", "--typeset", "x^3", "--x", "1"}, "", 0, "   2\n3·X\n3\n", ""},
      {{"--derive", "x", "--times", "3", "x^2", "--x", "4"}, "", 0, "8\n", "Elapsed time: .*\n"},
      {{"--derive", "x", "-"}, "x^2\nx*y\n", 0, "0\n0\n", ""},
      {{"--derive", "x", "--table", "x^2*y"}, "3 2\n1\n", 0, "12\n0\n", ""},
      // The derivative exists only where its function does: 1/x has a value at -1, ln(x) none.
      {{"--derive", "x", "-e", "ln(x)", "--x", "-1"}, "", 1, "", NO_VALUE},
      {{"--derive", "x", "--table", "ln(x)"}, "-1\n2\n", 1, "\n0.5\n", "calcolith: line 1: UNABLE.*\n"},
      {{"--derive", "x", "-e", "sqrt(x)"}, "", 1, "", NO_VALUE},
      {{"--derive", "x", "-e", "(0-2)^x"}, "", 1, "", "Permanent Computing Error\\.\n"},  // ln(-2)
      {{"--derive", "x", "-e", "2+"}, "", 1, "", "Syntax Error\\.\n"},
      {{"--derive", "z", "-e", "x"}, "", 2, "",
       "calcolith: invalid value 'z' for '--derive'; it takes x or y; try 'calcolith --help'\n"},
      {{"--derive", "x"}, "", 2, "", "calcolith: option '--derive' needs --eval; try 'calcolith --help'\n"},
  };
  for (const Case& c : cases) {
    const Outcome outcome = run_program(folder, "calcolith", c.arguments, c.input);
    std::string line;
    for (const std::string& argument : c.arguments) line += argument + " ";
    EXPECT_EQ(outcome.status, c.status) << line;
    EXPECT_EQ(outcome.out, c.out) << line;
    EXPECT_TRUE(std::regex_match(outcome.err, std::regex(c.err))) << line << ": " << outcome.err;
  }
}

}  // namespace
}  // namespace batch_test
