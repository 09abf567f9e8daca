// The timed run's chunks, and the progress figure a long run shows in a terminal.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/compiled_tree.h"
#include "engine/engine_error.h"
#include "engine/parse_node.h"
#include "engine/token_kind.h"
#include "tests/tools/console_testing.h"
#include "workbench/progress_figure.h"
#include "workbench/timed_run.h"

namespace workbench_test {
namespace {

using workbench::RUN_CHUNK;

struct RecordingWatcher : workbench::RunWatcher {
  void between_chunks(std::uint32_t done, std::uint32_t count) override {
    EXPECT_EQ(count, expected_count);
    seen.push_back(done);
  }
  std::uint32_t expected_count = 0;
  std::vector<std::uint32_t> seen;
};

TEST(TimedRun, RunsCountLessOneEvaluationsInChunks) {
  engine::ParseNode x;
  x.kind = engine::KIND_X;
  const auto compiled = engine::compile_tree(&x);
  const struct {
    std::uint32_t count;
    std::vector<std::uint32_t> seen;
  } cases[] = {
      {0, {}},
      {1, {}},
      {2, {2}},
      {RUN_CHUNK + 1, {RUN_CHUNK + 1}},
      {2 * RUN_CHUNK + 10, {RUN_CHUNK + 1, 2 * RUN_CHUNK + 1, 2 * RUN_CHUNK + 10}},
  };
  for (const auto& c : cases) {
    RecordingWatcher watcher;
    watcher.expected_count = c.count;
    double result = 0.0;
    workbench::run_repetitions(*compiled, 4.25, 0.0, c.count, result, &watcher);
    EXPECT_EQ(watcher.seen, c.seen) << c.count;
    EXPECT_EQ(result, c.count > 1 ? 4.25 : 0.0) << c.count;
  }
}

// The calls a timing sees, in order: nothing at all for a point without a value (so no
// count is asked), else the count before the clock starts and the stop after the run.
struct RecordingTiming : workbench::RunTiming {
  std::uint32_t count() override {
    calls += "count ";
    return 3;
  }
  void start() override { calls += "start "; }
  void between_chunks(std::uint32_t done, std::uint32_t) override { calls += std::to_string(done) + " "; }
  void stop(double result) override { calls += "stop " + std::to_string(static_cast<int>(result)); }
  std::string calls;
};

TEST(TimedRun, ValidatesThenTimes) {
  engine::ParseNode log_x;  // no value at x <= 0
  log_x.kind = engine::KIND_LN;
  log_x.left = std::make_unique<engine::ParseNode>();
  log_x.left->kind = engine::KIND_X;
  const struct {
    double x;
    bool valid;
    std::string calls;
  } cases[] = {{-1.0, false, ""}, {1.0, true, "count start 3 stop 0"}};
  for (const auto& c : cases) {
    double result = 0.0;
    RecordingTiming timing;
    EXPECT_EQ(workbench::validate_then_time(&log_x, c.x, 0.0, result, timing), c.valid) << c.x;
    EXPECT_EQ(timing.calls, c.calls) << c.x;
  }
}

// The fake clock of the progress figure, in milliseconds since the run began.
int clock_ms = 0;
workbench::ProgressFigure::Clock::time_point fake_now() {
  return workbench::ProgressFigure::Clock::time_point(std::chrono::milliseconds(clock_ms));
}

std::vector<platform::Cell> screen() {
  std::vector<platform::Cell> cells;
  for (int row = 1; row <= platform::CONSOLE_ROWS; ++row)
    for (int column = 1; column <= platform::CONSOLE_COLUMNS; ++column) cells.push_back(platform::console_cell(column, row));
  return cells;
}

bool same_screen(const std::vector<platform::Cell>& a, const std::vector<platform::Cell>& b) {
  for (std::size_t i = 0; i < a.size(); ++i)
    if (a[i].ch != b[i].ch || a[i].attribute != b[i].attribute) return false;
  return true;
}

TEST(ProgressFigure, ShowsAfterHalfASecondAFewTimesASecondAndErasesItself) {
  platform::console_open_scripted("");
  platform::console_print("Times to evaluate (max 2147483648): 900\n");
  const std::vector<platform::Cell> before = screen();
  clock_ms = 0;
  workbench::ProgressFigure progress(fake_now);
  const struct {
    int at_ms;
    std::uint32_t done;
    const char* shown;  // the start of row 2 afterwards
  } steps[] = {
      {100, 100, "   "},  // a quick run shows nothing
      {499, 200, "   "},
      {600, 250, "27%"},
      {700, 300, "27%"},  // too soon for the next figure
      {850, 450, "50%"},
      {1200, 899, "99%"},
  };
  for (const auto& step : steps) {
    clock_ms = step.at_ms;
    progress.between_chunks(step.done, 900);
    EXPECT_EQ(platform::console_row_text(2).substr(0, 3), step.shown) << step.at_ms;
  }
  progress.erase();
  EXPECT_TRUE(same_screen(screen(), before));
  EXPECT_EQ(platform::console_where_x(), 1);
  EXPECT_EQ(platform::console_where_y(), 2);
}

}  // namespace
}  // namespace workbench_test
