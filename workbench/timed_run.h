#pragma once
// The evaluation of a prepared expression, the same at the prompt and for --eval: the
// validating evaluation, then the timed run, whose repetitions go in chunks so that a long
// run can show that it is working without slowing the evaluations down.
#include <cstdint>

#include "engine/compiled_tree.h"
#include "engine/parse_node.h"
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

// What the caller of a timed run says and sees: the count, asked only once the point has a
// value, and the clock read around the repetitions (between_chunks in between).
class RunTiming : public RunWatcher {
 public:
  virtual std::uint32_t count() = 0;
  virtual void start() = 0;              // just before the first repetition
  virtual void stop(double result) = 0;  // just after the last; result holds its value
};

// The validating evaluation by the tree walk at (x, y); when it has a value, the timed run:
// the compiled form, compiled before the clock starts, evaluated until the count is
// reached. false, and nothing timed, when the point has no value.
bool validate_then_time(const engine::ParseNode* root, double x, double y, double& result, RunTiming& timing);

// count - 1 evaluations at (x, y) (the validating evaluation was the first;
// none for a count of 0 or 1); result holds the last one. watcher may be null. A chunk of
// the count or more is one plain loop, which is what the benchmark compares with.
void run_repetitions(const engine::CompiledTree& tree, double x, double y, std::uint32_t count, double& result,
                     RunWatcher* watcher, std::uint32_t chunk = RUN_CHUNK);

// "Elapsed time: mm:ss.hh seconds." within one hour, without a line break.
void print_elapsed_time(const platform::ClockReading& start, const platform::ClockReading& end);

}  // namespace workbench
