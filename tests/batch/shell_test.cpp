// Both programs as shell tools: exit statuses, lost output, short options, standard input,
// --table against --eval, pictures on standard output and the corrections named.
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <random>
#include <regex>
#include <sstream>

#include "program_run.h"

namespace batch_test {
namespace {

// A regular expression, matched against the whole of standard error, hence the escaped brackets
// and full stops and the line break at the end.
constexpr const char* NO_VALUE = "UNABLE TO VALIDATE \\(NOT PERMANENT DOMAIN ERROR OR PERMANENT DIVISION BY 0\\)\\.\n";

// The program run by a shell, so that a case can redirect its output (">/dev/full").
Outcome run_in_shell(const fs::path& folder, const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& input, const std::string& redirect) {
  // With exec the program takes the place of the shell, so the status that comes back is its own.
  std::string line = "exec " + quoted(std::string(TEST_BINARY_DIR) + "/bin/" + program);
  for (const std::string& argument : arguments) line += " " + quoted(argument);
  // The arguments are quoted so the shell passes them on unchanged, while redirect stays bare so
  // the shell acts on it. An empty redirect leaves standard output to be captured as usual.
  test_tools::ProgramCall call{"/bin/sh", {"-c", line + " " + redirect}, input, folder};
  call.environment = "GFX_DISPLAY=none";
  return test_tools::run_program(call);
}

// Each row is one command line with its input, and its status and both outputs are checked
// together, so a message on the wrong stream fails even when the status is right.
TEST(ShellConventions, CommandLinesStatusesAndOutput) {
  const fs::path folder = test_folder("shell_conventions");
  struct Case {
    const char* program;
    std::vector<std::string> arguments;
    const char* input;
    const char* redirect;  // "" or a shell redirection of standard output
    int status;
    const char* out;
    // The other fields are compared as plain text; here a literal full stop, bracket, plus or
    // caret needs a backslash.
    const char* err;  // a regular expression for the whole of standard error
  };
  // [a-z]+ stands for the name of either program. The rows keep pointers into this string, so it
  // must be declared before them and outlive them.
  const std::string full = "[a-z]+: write error: No space left on device\n";
  const Case cases[] = {
      // Lost output is an error, whatever printed it.
      {"calcolith", {"--eval", "1"}, "", ">/dev/full", 1, "", full.c_str()},
      {"calcolith", {"2^10"}, "", ">/dev/full", 1, "", full.c_str()},
      {"calcolith", {"--table", "x"}, "1\n2\n", ">/dev/full", 1, "", full.c_str()},
      {"calcolith", {"--help"}, "", ">/dev/full", 1, "", full.c_str()},
      {"surflux", {"-V"}, "", ">/dev/full", 1, "", full.c_str()},
      {"surflux", {"--render", "x", "--output", "-", "--resolution", "1"}, "", ">/dev/full", 1, "", full.c_str()},
      {"calcolith", {"--eval", "1"}, "", ">&-", 1, "", "calcolith: write error: Bad file descriptor\n"},
      // Short options, an expression argument, repeated expressions.
      {"calcolith", {"-V"}, "", "", 0, "calcolith 2.0.0\n", ""},
      {"calcolith", {"2^10"}, "", "", 0, "1024\n", ""},
      {"calcolith", {"x*y", "--x", "3", "--y", "-2"}, "", "", 0, "-6\n", ""},
      {"calcolith", {"-e", "1", "--eval", "2", "-e3"}, "", "", 0, "1\n2\n3\n", ""},
      {"calcolith", {"-e", "1/0", "-e", "2"}, "", "", 1, "2\n", "Permanent Computing Error.\n"},
      {"calcolith", {"--", "-1+2"}, "", "", 0, "1\n", ""},
      {"calcolith", {"-1+2"}, "", "", 2, "", "calcolith: unknown option '-1'; try 'calcolith --help'\n"},
      {"calcolith", {"1", "+", "2"}, "", "", 2, "", "calcolith: unexpected argument '2'; try 'calcolith --help'\n"},
      {"calcolith", {"-e", "1", "2"}, "", "", 2, "", "calcolith: unexpected argument '2'; try 'calcolith --help'\n"},
      {"calcolith", {"-hV"}, "", "", 2, "", "calcolith: option '-h' takes no value; try 'calcolith --help'\n"},
      // No value is no value; an infinity is a value.
      {"calcolith", {"--eval", "x^0.5", "--x", "-1"}, "", "", 1, "", NO_VALUE},
      {"calcolith", {"--eval", "x", "--x", "nan"}, "", "", 1, "", NO_VALUE},
      {"calcolith", {"--eval", "x*2", "--x", "-inf"}, "", "", 0, "-inf\n", ""},
      {"calcolith", {"--eval", "sin(pi)"}, "", "", 0, "-4.102068570306623e-10\n", ""},
      // Lines of standard input.
      {"calcolith", {"--eval", "-", "--x", "4"}, "x+1\n\n3+*4\r\nsqrt(x)\n1/0", "", 1, "5\n2\n",
       "calcolith: line 3: Misplaced or Unrecognized Symbol\\(s\\)\\.\nNot expected: 3\\+\\*4\\.\n +\\^\\^\n"
       "calcolith: line 5: Permanent Computing Error\\.\n"},
      {"calcolith", {"-e", "1", "-"}, "", "", 2, "", "calcolith: unexpected argument '-'; try 'calcolith --help'\n"},
      {"calcolith", {"-"}, "2*3\n", "", 0, "6\n", ""},  // the lone "-" is --eval -
      // Rows of x and y.
      {"calcolith", {"--table", "x+y"}, "x,y\n1,2\n# note\n\n3 4\n 5\t6 \n7 , 8\r\nbad\n9\n1,,2\n2e308 1\ninf 1\n10 20",
       "", 1, "3\n7\n11\n15\n\n9\n\n\ninf\n30\n",
       "calcolith: line 8: cannot read 'bad' as x or x and y\n"
       "calcolith: line 10: cannot read '1,,2' as x or x and y\n"
       "calcolith: line 11: cannot read '2e308 1' as x or x and y\n"},
      {"calcolith", {"--table", "sqrt(x)"}, "4\n-1\n", "", 1, "2\n\n", "calcolith: line 2: UNABLE.*\n"},
      {"calcolith", {"--table", "3+*x"}, "1\n", "", 1, "", "Misplaced.*\nNot expected.*\n.*\n"},
      {"calcolith", {"--table", "x", "--x", "1"}, "", "", 2, "", "calcolith: option '--table' goes alone or with --derive and --smart-decimal; .*\n"},
      {"calcolith", {"--table", "x"}, "", "", 0, "", ""},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    const Outcome outcome = run_in_shell(folder, c.program, c.arguments, c.input, c.redirect);
    EXPECT_EQ(outcome.status, c.status) << i;
    EXPECT_EQ(outcome.out, c.out) << i;
    // regex_match needs the whole text to fit, so "" demands an empty standard error. A full stop
    // does not match a line break, which is why patterns for several lines spell out each \n.
    EXPECT_TRUE(std::regex_match(outcome.err, std::regex(c.err))) << i << ": " << outcome.err;
  }
}

// Random points, some without a value, give --table the text --eval gives, bit for bit.
TEST(ShellConventions, TableGivesTheValuesOfEval) {
  const fs::path folder = test_folder("table_against_eval");
  // sqrt(x) has no value for a negative x and ln(y) none for a negative y, so points in three of
  // the four quadrants come without one.
  const std::string expression = "sqrt(x)*y^3+ln(y)/x-sin(x*y)";
  // The fixed seed repeats the same points from run to run, so a failure can be reproduced.
  std::mt19937_64 random(22);
  std::uniform_real_distribution<double> spread(-8.0, 8.0);
  // Powers of two from 2^-40 to 2^40 spread x from tiny to about 9e12, which exercises many
  // lengths and exponents in the printed numbers.
  std::uniform_int_distribution<int> scale(-40, 40);
  std::string rows;
  std::vector<std::pair<std::string, std::string>> points;
  for (int i = 0; i < 60; ++i) {
    // to_chars writes no terminator, so one is stored where it stopped. Its shortest form of a
    // double takes at most 24 characters, which leaves room in 32, and reads back as exactly the
    // same number.
    char x[32], y[32];
    *std::to_chars(x, x + sizeof x, std::ldexp(spread(random), scale(random))).ptr = '\0';
    *std::to_chars(y, y + sizeof y, spread(random)).ptr = '\0';
    // The same text goes to both runs, so a difference can come from the calculation or the
    // printing but not from the input.
    points.emplace_back(x, y);
    // Even rows are separated by a comma and odd ones by a tab, so both separators are covered.
    rows += std::string(x) + (i % 2 == 0 ? "," : "\t") + y + "\n";
  }
  const Outcome table = run_program(folder, "calcolith", {"--table", expression}, rows);
  std::istringstream lines(table.out);
  int without_value = 0;
  for (const auto& [x, y] : points) {
    const Outcome eval = run_program(folder, "calcolith", {"--eval", expression, "--x", x, "--y", y});
    std::string line;
    // Stops at once if the table printed fewer lines than there are points, as the pairing would
    // be lost.
    ASSERT_TRUE(std::getline(lines, line));
    // A point without a value gives an empty table line and nothing at all from --eval, so the
    // line break is added back just when --eval succeeded.
    EXPECT_EQ(line + (eval.status == 0 ? "\n" : ""), eval.out) << x << " " << y;
    without_value += eval.status != 0;
  }
  EXPECT_GT(without_value, 5);  // the sample reaches the points without a value
  // Some rows had no value, which makes the status of the whole table 1.
  EXPECT_EQ(table.status, 1);
}

// A large input, worked on in blocks side by side, gives the lines and messages of one
// thread, in order: a header after a stretch of comments, failing rows everywhere, a
// stretch of them longer than a block, a line longer than one (refused as too long), no
// line break at the end.
TEST(ShellConventions, TableOnManyThreadsKeepsTheOrderOfOneThread) {
  const fs::path folder = test_folder("table_on_threads");
  // The input and the two expected outputs are built side by side, row for row.
  std::string rows, out, err;
  // Rows added so far; messages count from 1, hence the + 1 in add.
  long line = 0;
  // Appends one row and what it should cause. Comments and headers pass an empty value and so add
  // nothing to the output, while failing rows pass a bare line break.
  auto add = [&](const std::string& row, const std::string& value, const std::string& message) {
    rows += row + "\n";
    out += value;
    if (!message.empty()) err += "calcolith: line " + std::to_string(line + 1) + ": " + message + "\n";
    ++line;
  };
  const std::string no_value = "UNABLE TO VALIDATE (NOT PERMANENT DOMAIN ERROR OR PERMANENT DIVISION BY 0).";
  // Squares make the expected text easy to know: i = 3 gives the row "9 1" and the value 3. i = 7
  // gives "?49", which cannot be read, and i = 5 gives "-25" with a tab and 1, which has no root.
  // The unreadable case is tested first and wins where both remainders fit.
  auto add_points = [&](long count) {
    for (long i = 0; i < count; ++i) {
      const std::string square = std::to_string(i * i);
      if (i % 31 == 7)
        add("?" + square, "\n", "cannot read '?" + square + "' as x or x and y");
      else if (i % 23 == 5)
        add("-" + square + "\t1", "\n", no_value);
      else
        add(square + (i % 2 == 0 ? ",1" : " 1"), std::to_string(i) + "\n", "");
    }
  };
  for (int i = 0; i < 30000; ++i) add(i % 2 == 0 ? "# note" : "", "", "");
  add("x,y", "", "");
  add_points(40000);
  for (int i = 0; i < 150000; ++i) add("bad", "\n", "cannot read 'bad' as x or x and y");
  // The message quotes the first 40 characters, here all spaces, and the limit is 4096, so the 49
  // at the end is never reached.
  add(std::string(400000, ' ') + "49", "\n",
      "cannot read '" + std::string(40, ' ') + "...' as x or x and y: it is longer than 4096 characters");
  add_points(40000);
  // Added without add because that would end the row with a line break.
  rows += "4";
  out += "2\n";
  // One thread and many are held to the same expected text, so a block finished early must wait
  // for its turn to be printed.
  for (const char* threads : {"1", "3", "16"}) {
    const Outcome table = run_program(folder, "calcolith", {"--table", "sqrt(x)"}, rows,
                                      std::string("SURFLUX_THREADS=") + threads);
    EXPECT_EQ(table.status, 1) << threads;
    EXPECT_TRUE(table.out == out) << threads;
    EXPECT_TRUE(table.err == err) << threads;
  }
}

TEST(ShellConventions, PicturesOnStandardOutputAndCorrectionsNamed) {
  const fs::path folder = test_folder("render_to_standard_output");
  const std::vector<std::string> view = {"--resolution", "1", "--style", "lit1"};
  // Takes its arguments by value and adds the shared view to the copy, so pictures made by
  // different calls can be compared byte for byte.
  auto render = [&](std::vector<std::string> arguments) {
    arguments.insert(arguments.end(), view.begin(), view.end());
    return run_program(folder, "surflux", arguments);
  };
  // These two files are the references for the pictures on standard output, so the test stops if
  // they cannot be made.
  ASSERT_EQ(render({"--render", "sin(x*y)", "--output", "p.png", "--render", "sin(x*y)", "--output", "P.BMP"}).status, 0);
  // Without --format, standard output gets a PNG.
  const Outcome png = render({"--render", "sin(x*y)", "--output", "-"});
  EXPECT_EQ(png.status, 0);
  EXPECT_TRUE(png.out == read_file(folder / "p.png"));
  const Outcome bmp = render({"--render", "sin(x*y)", "--format", "bmp", "--output", "-"});
  EXPECT_TRUE(bmp.out == read_file(folder / "P.BMP"));
  // A name without an ending is accepted once --format says what to write.
  EXPECT_EQ(render({"--render", "x", "--format", "bmp", "--output", "picture"}).status, 0);
  EXPECT_EQ(read_file(folder / "picture").substr(0, 2), "BM");

  // 41 goes up to the next multiple of 4, 44, and a pitch of 5 up to the lowest allowed, 20. Both
  // are corrected with a message and the picture is still drawn, so the status stays 0.
  const Outcome corrected = render({"--render", "x", "--output", "c.png", "--grid", "41", "--pitch", "5"});
  EXPECT_EQ(corrected.status, 0);
  EXPECT_EQ(corrected.err,
            "surflux: --grid 41 is not a multiple of 4: drawn with 44\n"
            "surflux: --pitch 5 is below 20: drawn with 20\n");
}

}  // namespace
}  // namespace batch_test
