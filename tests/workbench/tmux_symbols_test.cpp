// The formula screen in a terminal that shows pictures in symbols, as over SSH or in tmux:
// the formula and the help line are there as text, the formula as --typeset prints it, and
// the selection is the part in reverse video, and a click selects the part under it.
// Skipped without tmux.
#include <sstream>
#include <string>
#include <vector>

#include "tests/console/tmux_pane.h"

namespace workbench_test {
namespace {

using tmux_testing::TmuxPane;

const std::string EXPRESSION = "sqrt(x^2+1)/(y+2)";
const std::string HELP_LINE = "Cursor keys select, x or y derives, q exits. On exit selection is buffered.";

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line.substr(0, line.find_last_not_of(' ') + 1));
  return lines;
}

// The characters shown in reverse video, row by row, from capture-pane -e: the attribute
// as SGR sequences set and clear it, colour parameters skipped.
std::vector<std::string> reversed_rows(const std::string& screen) {
  std::vector<std::string> rows(1);
  bool reverse = false;
  for (std::size_t i = 0; i < screen.size(); ++i) {
    if (screen.compare(i, 2, "\033[") == 0) {
      const std::size_t end = screen.find_first_of("@ABCDEFGHJKSTXfhlmr", i + 2);
      if (end == std::string::npos) break;
      if (screen[end] == 'm') {
        std::vector<int> parameters;
        std::istringstream in(screen.substr(i + 2, end - i - 2));
        for (std::string p; std::getline(in, p, ';');) parameters.push_back(p.empty() ? 0 : std::stoi(p));
        if (parameters.empty()) parameters.push_back(0);
        for (std::size_t k = 0; k < parameters.size(); ++k) {
          const int p = parameters[k];
          if (p == 0 || p == 27) reverse = false;
          if (p == 7) reverse = true;
          if ((p == 38 || p == 48) && k + 1 < parameters.size()) k += parameters[k + 1] == 5 ? 2 : 4;
        }
      }
      i = end;
    } else if (screen[i] == '\n') {
      rows.emplace_back();
    } else if (reverse) {
      rows.back() += screen[i];
    }
  }
  return rows;
}

bool reversed(const std::string& screen, const std::string& part) {
  for (const std::string& row : reversed_rows(screen))
    if (row.find(part) != std::string::npos) return true;
  return false;
}

// The rows of the formula one below the other, each starting in the same column.
bool shows_formula(const std::vector<std::string>& pane, const std::vector<std::string>& formula) {
  for (std::size_t top = 0; top + formula.size() <= pane.size(); ++top) {
    const std::string& first = pane[top];
    if (first.size() < formula[0].size() || first.compare(first.size() - formula[0].size(), std::string::npos, formula[0]) != 0)
      continue;
    const std::size_t indent = first.size() - formula[0].size();
    bool all = true;
    for (std::size_t k = 0; k < formula.size() && all; ++k)
      all = pane[top + k] == std::string(indent, ' ') + formula[k];
    if (all) return true;
  }
  return false;
}

TEST(SymbolsTerminal, TheFormulaScreenIsTextAndTheSelectionReverseVideo) {
  if (!tmux_testing::tmux_installed()) GTEST_SKIP() << "tmux is not installed";
  std::vector<std::string> formula =
      lines_of(test_tools::output_of(TEST_BINARY_DIR "/bin/calcolith --typeset --eval '" + EXPRESSION + "'"));
  formula.pop_back();  // the value
  ASSERT_EQ(formula.size(), 5u);

  TmuxPane pane("GFX_DISPLAY=terminal GFX_TERMINAL=symbols " TEST_BINARY_DIR "/bin/calcolith", 80, 24);
  pane.wait_for("f(x,y):");
  pane.send("'" + EXPRESSION + "' Enter");
  for (const char* question : {"Input X:", "Input Y:", "Times to evaluate"}) {
    pane.wait_for(question);
    pane.send("1 Enter");
  }
  pane.wait_for("Press a key to continue.");
  pane.send("Space");
  std::string seen = pane.wait_for(HELP_LINE);
  EXPECT_TRUE(shows_formula(lines_of(seen), formula)) << seen;
  auto colored = [&] { return pane.tmux("capture-pane -p -e -t pane"); };
  seen = colored();
  EXPECT_TRUE(reversed(seen, "X  + 1") && reversed(seen, "Y + 2")) << seen;  // the whole formula

  pane.send("Down");  // into the numerator
  seen = pane.wait_until([&](const std::string&) { return !reversed(colored(), "Y + 2"); });
  seen = colored();
  EXPECT_TRUE(reversed(seen, "X  + 1")) << seen;
  EXPECT_FALSE(reversed(seen, "Y + 2")) << seen;
  EXPECT_TRUE(shows_formula(lines_of(pane.screen()), formula)) << pane.screen();

  // A click on the denominator's + (press and release in one cell) selects the sum there,
  // and q buffers it: Up at the prompt brings it back.
  const std::vector<std::string> rows = lines_of(pane.screen());
  std::size_t row = 0;
  while (row < rows.size() && rows[row].find("Y + 2") == std::string::npos) ++row;
  ASSERT_LT(row, rows.size());
  const std::string cell = std::to_string(rows[row].find("Y + 2") + 3) + ";" + std::to_string(row + 1);
  pane.send_bytes("\033[<0;" + cell + "M\033[<0;" + cell + "m");
  pane.wait_until([&](const std::string&) { return reversed(colored(), "Y + 2"); });
  seen = colored();
  EXPECT_TRUE(reversed(seen, "Y + 2")) << seen;
  EXPECT_FALSE(reversed(seen, "X  + 1")) << seen;

  pane.send("q");
  pane.wait_for("Deleting Parser Tree");
  seen = pane.send_until("Up", "f(x,y): y+2");
  EXPECT_NE(seen.find("f(x,y): y+2"), std::string::npos) << seen;
  pane.send("End BSpace BSpace BSpace");
  pane.send("quit Enter");
  EXPECT_EQ(pane.wait_for_exit(), "0\n");
  pane.expect_modes_restored();
}

// x and y put the derivative of the selection in place of the formula, as text like any
// formula, wholly selected; q buffers the part then selected.
TEST(SymbolsTerminal, XAndYShowTheDerivativeOfTheSelection) {
  if (!tmux_testing::tmux_installed()) GTEST_SKIP() << "tmux is not installed";
  auto typeset = [](const std::string& options) {
    std::vector<std::string> rows = lines_of(test_tools::output_of(TEST_BINARY_DIR "/bin/calcolith --typeset " +
                                                                  options + " --eval 'x^3*sin(y)'"));
    rows.pop_back();  // the value
    return rows;
  };
  const std::vector<std::string> by_x = typeset("--derive x"), by_x_y = typeset("--derive x --derive y");

  TmuxPane pane("GFX_DISPLAY=terminal GFX_TERMINAL=symbols " TEST_BINARY_DIR "/bin/calcolith", 80, 24);
  pane.wait_for("f(x,y):");
  pane.send("'x^3*sin(y)' Enter");
  for (const char* question : {"Input X:", "Input Y:", "Times to evaluate"}) {
    pane.wait_for(question);
    pane.send("1 Enter");
  }
  pane.wait_for("Press a key to continue.");
  pane.send("Space");
  pane.wait_for(HELP_LINE);
  pane.send("x");
  std::string seen = pane.wait_until([&](const std::string& screen) { return shows_formula(lines_of(screen), by_x); });
  EXPECT_TRUE(shows_formula(lines_of(seen), by_x)) << seen;
  EXPECT_TRUE(reversed(pane.tmux("capture-pane -p -e -t pane"), "SIN(Y)")) << seen;
  pane.send("y");
  seen = pane.wait_until([&](const std::string& screen) { return shows_formula(lines_of(screen), by_x_y); });
  EXPECT_TRUE(shows_formula(lines_of(seen), by_x_y)) << seen;

  pane.send("q");
  pane.wait_for("Deleting Parser Tree");
  seen = pane.send_until("Up", "f(x,y): 3*x^2*cos(y)");
  EXPECT_NE(seen.find("f(x,y): 3*x^2*cos(y)"), std::string::npos) << seen;
  pane.send("End");
  for (int n = 0; n < 12; ++n) pane.send("BSpace");
  pane.send("quit Enter");
  EXPECT_EQ(pane.wait_for_exit(), "0\n");
  pane.expect_modes_restored();
}

}  // namespace
}  // namespace workbench_test
