#include "workbench/timed_run.h"

#include "engine/globals.h"

namespace workbench {

void run_repetitions(const engine::CompiledTree& tree, std::uint32_t count, double& result, RunWatcher* watcher,
                     std::uint32_t chunk) {
  const double x = engine::current_x;
  const double y = engine::current_y;
  std::uint32_t counter = 1;
  while (counter < count) {
    const std::uint32_t end = count - counter > chunk ? counter + chunk : count;
    for (; counter < end; ++counter) tree.evaluate(x, y, result);
    if (watcher) watcher->between_chunks(counter, count);
  }
}

}  // namespace workbench
