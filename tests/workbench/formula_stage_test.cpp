// The formula stage: what the screen showed (page dumps) and what went into the history.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <cstdlib>
#include <memory>
#include <string>

#include "engine/engine_error.h"
#include "engine/line_limits.h"
#include "engine/parse_node.h"
#include "engine/variant.h"
#include "lineinput/history.h"
#include "prompt/expression_stages.h"
#include "session_fixture.h"
#include "tests/tools/scratch_folder.h"
#include "typeset/typeset.h"
#include "workbench/formula_stage.h"

namespace workbench_test {
namespace {

namespace fs = std::filesystem;

constexpr int WIDTH = 800, HEIGHT = 600, PIXELS_AT = 1078;
constexpr std::uint8_t HIGHLIGHT = 1;

struct Bounds {
  int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
  bool operator==(const Bounds&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Bounds& b) {
  return out << "(" << b.left << "," << b.top << ")-(" << b.right << "," << b.bottom << ")";
}

// Where the highlight colour lies on a dumped 800 x 600 page (rows stored bottom up).
Bounds highlight_bounds(const std::string& bmp) {
  Bounds b;
  if (bmp.size() != PIXELS_AT + std::size_t{WIDTH} * HEIGHT) return b;
  for (int y = 0; y < HEIGHT; ++y) {
    for (int x = 0; x < WIDTH; ++x) {
      if (static_cast<std::uint8_t>(bmp[PIXELS_AT + (HEIGHT - 1 - y) * WIDTH + x]) != HIGHLIGHT) continue;
      b.left = std::min(b.left, x);
      b.right = std::max(b.right, x);
      b.top = std::min(b.top, y);
      b.bottom = std::max(b.bottom, y);
    }
  }
  return b;
}

// The highlight of a block of cells of the box at text cell (5, 1): the cells' area and one
// more pixel column and row.
Bounds cells(int box_col, int width) {
  return Bounds{(5 + box_col) * 8, 16, (5 + box_col + width) * 8 + 1, 32};
}

class FormulaStageSession : public Session {
 protected:
  void SetUp() override {
    Session::SetUp();
    setenv("GFX_DUMP_DIR", dumps.path().c_str(), 1);
  }
  void TearDown() override {
    unsetenv("GFX_DUMP_DIR");
    Session::TearDown();
  }
  std::string dump(int number) {
    char name[16];
    std::snprintf(name, sizeof name, "%04d.bmp", number);
    return read_file(dumps / name);
  }
  test_tools::ScratchFolder dumps{"workbench-dumps"};
};

TEST_F(FormulaStageSession, ShowsTheWholeFormulaFirstAndThePickComesBackWithUp) {
  const SessionResult result = run("x+y\n1\n2\n1\n {D}q{U}");
  EXPECT_EQ(result.status, 3);
  EXPECT_EQ(highlight_bounds(dump(1)), cells(0, 5));  // x + y
  EXPECT_EQ(highlight_bounds(dump(2)), cells(0, 1));  // Down: x
  EXPECT_TRUE(dump(3).empty());

  const std::string prompt_row = platform::console_row_text(platform::console_where_y());
  EXPECT_EQ(prompt_row, std::string(workbench::PROMPT) + "x" + std::string(45, ' '));
}

// With every key typed ahead the screen is never waited on, so never presented, and yet
// the page that q answers is dumped.
TEST_F(FormulaStageSession, TypedAheadQStillDumpsTheFormulaScreen) {
  const SessionResult result = run("x+y\n1\n2\n1\n q");
  EXPECT_EQ(result.status, 3);
  EXPECT_EQ(highlight_bounds(dump(1)), cells(0, 5));  // x + y
  EXPECT_TRUE(dump(2).empty());
}

// One line through the pipeline up to the formula stage, as the main loop does it.
struct Prepared {
  char line[engine::LINE_BUFFER_SIZE] = {};
  prompt::PreparedExpression expression;
  std::unique_ptr<typeset::OutputNode>& tree = expression.tree;
  typeset::OutputBox box;
  lineinput::ExpressionHistory history;

  explicit Prepared(const std::string& text) {
    EXPECT_EQ(lineinput::history_create(history), 0);
    EXPECT_EQ(lineinput::history_add(history, text.c_str()), 0);
    text.copy(line, sizeof line - 1);
    EXPECT_EQ(prompt::prepare_expression(line, {true, engine::Variant::Workbench}, expression),
              prompt::Preparation::Ready);
    prompt::typeset_expression(tree.get(), box, engine::Variant::Workbench);
    typeset::strip_parentheses(tree);
  }
  ~Prepared() {
    typeset::free_output_box(box);
    typeset::free_output_tree(tree);
    engine::free_parse_tree(expression.root);
    lineinput::history_destroy(history);
  }
  std::string newest() const { return history.entries.empty() ? "" : history.entries.back(); }
};

class FormulaStage : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("GFX_DISPLAY", "none", 1);
    unsetenv("GFX_DUMP_DIR");
  }
  void TearDown() override { setenv("GFX_DISPLAY", "none", 1); }
};

TEST_F(FormulaStage, RecordsTheRebuiltPickUnlessItIsTheNewestEntry) {
  struct Case {
    const char* line;
    const char* moves;
    const char* newest;
  } cases[] = {{"sinx+1", "q", "sin(x)+1"},   // rebuilt in source names
               {"x+1", "q", "x+1"},           // equal to the newest: nothing added
               {"(x+y)*2", "{D}q", "x+y"},    // no parentheses around the pick
               // x and y: the derivative of the selection is shown, then picked from
               {"x^3*sin(y)", "xq", "3*x^2*sin(y)"},
               {"x^3*sin(y)", "{D}{R}yq", "cos(y)"},
               {"x^2*y^3", "xyq", "6*x*y^2"},
               {"x^2*y^3", "x{D}{R}{R}yq", "3*y^2"}};
  for (const Case& c : cases) {
    Prepared p(c.line);
    platform::console_open_scripted(keys(c.moves));
    EXPECT_EQ(workbench::formula_stage(p.box, p.tree.get(), p.line, p.history), 0);
    EXPECT_EQ(p.newest(), c.newest) << c.line;
    EXPECT_STREQ(p.line, c.newest);
    EXPECT_EQ(p.history.entries.size() == 1, std::string(c.line) == c.newest) << c.line;
  }
}

TEST_F(FormulaStage, APickTooLongForALineRingsTheBellAndIsNotRecorded) {
  // Every 1.1 comes back as 1+1/10 with the Smart Decimal Handler on.
  std::string line = "1.1";
  while (line.size() + 4 <= 254) line += "+1.1";
  Prepared p(line);
  platform::console_open_scripted("q");
  EXPECT_EQ(workbench::formula_stage(p.box, p.tree.get(), p.line, p.history), 0);
  EXPECT_EQ(p.newest(), line);
  EXPECT_EQ(platform::console_transcript(), "\a");
}

TEST_F(FormulaStage, WithoutAGraphicsModeShowsTheMessagesWaitsForAKeyAndRecordsNothing) {
  setenv("GFX_DISPLAY", "no-such-display", 1);
  Prepared p("x+1");
  platform::console_open_scripted(" ");
  EXPECT_EQ(workbench::formula_stage(p.box, p.tree.get(), p.line, p.history), 0);
  EXPECT_EQ(platform::console_transcript().rfind("Error Initializing Requested Video Mode!\n", 0), 0u);
  EXPECT_EQ(platform::console_remaining_keys(), "");
  EXPECT_EQ(p.newest(), "x+1");
  EXPECT_EQ(p.history.entries.size(), 1u);
}

// x shows the derivative of the selection in place of the formula, laid out and selectable
// like any formula, and q buffers from it. (The dumps are numbered on through the run.)
TEST_F(FormulaStageSession, XShowsTheDerivativeOfTheSelection) {
  const SessionResult result = run("x^3+y\n1\n2\n1\n {D}x{D}q{U}");
  EXPECT_EQ(result.status, 3);
  std::vector<std::string> pages;
  for (const auto& file : fs::directory_iterator(dumps.path())) pages.push_back(file.path().string());
  std::sort(pages.begin(), pages.end());
  ASSERT_EQ(pages.size(), 4u);
  const Bounds two_rows{40, 16, 0, 48};
  auto spans = [&](int page, int width) {
    Bounds b = two_rows;
    b.right = (5 + width) * 8 + 1;
    return highlight_bounds(read_file(pages[static_cast<std::size_t>(page)])) == b;
  };
  EXPECT_TRUE(spans(0, 6));  // x^3 + y, the exponent a row above
  EXPECT_TRUE(spans(1, 2));  // Down: x^3
  EXPECT_TRUE(spans(2, 4));  // x: 3·x^2, wholly selected
  EXPECT_EQ(highlight_bounds(read_file(pages[3])), (Bounds{40, 32, 49, 48}));  // Down: 3, on the main row
  const std::string prompt_row = platform::console_row_text(platform::console_where_y());
  EXPECT_EQ(prompt_row.rfind(std::string(workbench::PROMPT) + "3", 0), 0u) << prompt_row;
}

}  // namespace
}  // namespace workbench_test
