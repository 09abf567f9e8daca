#pragma once
// The timed run: its repetitions, in chunks, so that a long run can show that it is
// working without slowing the evaluations down, and the time it took.
#include <cstdint>

#include "engine/compiled_tree.h"
#include "platform/console/console.h"

namespace workbench {

// What the validating evaluation reports when the point has no value; no run follows.
constexpr const char* NO_VALUE_TEXT =
    "UNABLE TO VALIDATE (NOT PERMANENT DOMAIN ERROR OR PERMANENT DIVISION BY 0).\n";

// Evaluations between two looks at the clock: a few milliseconds for most lines.
constexpr std::uint32_t RUN_CHUNK = 1u << 16;

class RunWatcher {
 public:
  virtual ~RunWatcher() = default;
  // After each chunk: done evaluations of count, the validating one counted.
  virtual void between_chunks(std::uint32_t done, std::uint32_t count) = 0;
};

// count - 1 evaluations at current_x, current_y (the validating evaluation was the first;
// none for a count of 0 or 1); result holds the last one. watcher may be null. A chunk of
// the count or more is one plain loop, which is what the benchmark compares with.
void run_repetitions(const engine::CompiledTree& tree, std::uint32_t count, double& result, RunWatcher* watcher,
                     std::uint32_t chunk = RUN_CHUNK);

// "Elapsed time: mm:ss.hh seconds." within one hour, without a line break.
void print_elapsed_time(const platform::ClockReading& start, const platform::ClockReading& end);

}  // namespace workbench
