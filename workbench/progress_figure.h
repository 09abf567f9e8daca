#pragma once
// The percentage a long timed run shows in a terminal, on the row where "Result:" will
// stand, erased before that is printed so the screen ends as it would without it.
#include <chrono>
#include <cstddef>

#include "workbench/timed_run.h"

namespace workbench {

class ProgressFigure : public RunWatcher {
 public:
  using Clock = std::chrono::steady_clock;
  using ClockReader = Clock::time_point (*)();
  // Notes the cursor, where the figure goes, and the start of the run.
  explicit ProgressFigure(ClockReader now = Clock::now);
  void between_chunks(std::uint32_t done, std::uint32_t count) override;
  // Blanks the figure and puts the cursor back where the run began.
  void erase();

 private:
  ClockReader now_;
  Clock::time_point start_;
  Clock::time_point shown_at_;
  int column_;
  int row_;
  std::size_t width_ = 0;  // characters written, 0 while nothing is shown
};

}  // namespace workbench
