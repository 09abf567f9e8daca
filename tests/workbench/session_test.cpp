// Scripted workbench sessions compared with golden transcripts.
#include <string>

#include "session_fixture.h"

namespace workbench_test {
namespace {

std::string times(const std::string& text, int count) {
  std::string all;
  for (int i = 0; i < count; ++i) all += text;
  return all;
}

struct SessionCase {
  const char* name;  // the golden file
  std::string script;
  int status;
  std::vector<platform::ClockReading> clock = steady_clock_readings();
};

class GoldenSession : public Session, public ::testing::WithParamInterface<SessionCase> {};

TEST_P(GoldenSession, TranscriptMatches) {
  const SessionCase& c = GetParam();
  const SessionResult result = run(c.script, c.clock);
  EXPECT_EQ(result.status, c.status);
  EXPECT_EQ(result.transcript, golden(c.name, result.transcript));
}

// Each expression: its line, the answers, a key after the result, q on the formula screen.
const SessionCase SESSIONS[] = {
    // x and y, a count of 1000, and a timed run across a minute boundary.
    {"valid_expression", "x*y+1\n2\n3\n1000\n q" "quit\n", 0,
     {{10, 59, 59, 90}, {11, 0, 0, 10}}},
    // Which variables are asked for; unreadable answers; a count of 1.
    {"variables_and_counts",
     "exp(1)\nabc\n\n1\n q"   // no variable; the count is asked again until it is a number
     "exp(x)\n1\n1\n q"       // x only
     "2*y\nabc\n1\n q"        // y only, and an unreadable y stays 0
     "x*y\n3\n2.5\n1\n q"     // x, then y
     "quit\n",
     0},
    // Every error box, with and without the fault line. Refused lines are recorded, the
    // blank line is not: Up recalls the last refused line.
    {"error_boxes",
     "3+4qz*2\n 2**3\n 3+*(4)\n .x\n (2\n 2)\n 2+\n sin\n   \n {U}", 3},
    {"permanent_computing_error", "1/0\n quit\n", 0},
    {"unable_to_validate", "1/x\n0\n q" "quit\n", 0},
    // Up and Down through the samples, the typed words in any case, the bells at both
    // ends, the switch, and the emptied buffer.
    {"commands",
     "Back\n{D}BACK\n{D}{D}FORWARD\n{U}{U}{U}{U}{U}{D}{D}{D}{D}"
     "switchdecimal\nSwitchDecimal\nblast\n{U}Quit\n",
     0},
    // The pick comes back with Up; a pick equal to the newest entry adds nothing; the
    // whole formula comes back as rebuilt.
    {"pick_comes_back",
     "(x+y)*2\n1\n2\n1\n {D}q"  // Down picks x+y
     "{U}\n5\n6\n1\n q"         // recalled and run; q at once adds nothing
     "{U}{U}{D}{D}"             // x+y, then (x+y)*2: no second x+y
     "sinx+1\n1\n1\n q"
     "{U}{U}",                  // sin(x)+1, then sinx+1
     3},
    // A signed power picked on the formula screen comes back with its parentheses and
    // keeps its value (-9, not 9); xpi asks for x.
    {"signed_power_and_xpi",
     "sin(-(x^2))\n3\n1\n {D}q"  // Down picks -(x^2)
     "{U}\n3\n1\n q"            // recalled and run
     "xpi\n2\n1\n q"
     "quit\n",
     0},
    // A recalled line that wraps past the last column is one line of the transcript, and so
    // is a typed one.
    {"long_recalled_line",
     "pi+y-pi+sign(e+pi)-floor(x-7.26107)-(e/e)\n0.25\n-0.5\n1\n q"
     "back\n\n0.25\n-0.5\n1\n q"  // the whole formula came back, rebuilt: 48 characters
     "x+x+x+x+x+x+x+x+x+x+x+x+x+x+x+x+x+x+x+x+x+x+x+x+x\n1\n1\n q"
     "quit\n",
     0},
    // An expression entered twice in a row is stored once.
    {"recording_rule", times("x+1\n1\n1\n q", 2) + "{U}{U}", 3},
    // The program ends with status 3 when the keys run out at a question.
    {"end_of_input", "x+1\n", 3},
};

INSTANTIATE_TEST_SUITE_P(Workbench, GoldenSession, ::testing::ValuesIn(SESSIONS),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace workbench_test
