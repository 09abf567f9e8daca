#include "workbench/timed_run.h"

#include <algorithm>
#include <memory>

#include "engine/evaluator.h"
#include "engine/engine_error.h"
#include "platform/console/console.h"

namespace workbench {

// Nothing but the compiled evaluations (and the timing's look between chunks) between
// start and stop; the validating evaluation counted as the first.
bool validate_then_time(const engine::ParseNode* root, double x, double y, double& result, RunTiming& timing) {
  if (engine::evaluate_tree(root, x, y, result) == 0) return false;
  const std::unique_ptr<engine::CompiledTree> compiled = engine::compile_tree(root);
  const std::uint32_t count = timing.count();
  timing.start();
  run_repetitions(*compiled, x, y, count, result, &timing);
  timing.stop(result);
  return true;
}

void run_repetitions(const engine::CompiledTree& tree, double x, double y, std::uint32_t count, double& result,
                     RunWatcher* watcher, std::uint32_t chunk) {
  std::uint32_t counter = 1;
  while (counter < count) {
    const std::uint32_t turns = std::min(chunk, count - counter);
    tree.evaluate_repeatedly(x, y, turns, result);
    counter += turns;
    if (watcher) watcher->between_chunks(counter, count);
  }
}

// Hours are not shown: the figure is the time elapsed within one hour.
void print_elapsed_time(const platform::ClockReading& start, const platform::ClockReading& end) {
  int minutes = end.minutes - start.minutes;
  int seconds = end.seconds - start.seconds;
  int hundredths = end.hundredths - start.hundredths;
  if (seconds < 0) {
    seconds += 60;
    minutes -= 1;
  }
  if (hundredths < 0) {
    hundredths += 100;
    seconds -= 1;
    if (seconds < 0) {
      seconds += 60;
      minutes -= 1;
    }
  }
  if (minutes < 0) minutes += 60;
  platform::console_printf("Elapsed time: %2.0f:%2.0f.%2.0f seconds.", static_cast<double>(minutes),
          static_cast<double>(seconds), static_cast<double>(hundredths));
}

}  // namespace workbench
