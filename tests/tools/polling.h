#pragma once
// The one wait of the tests that watch another process, a terminal or a window: the
// condition asked again after each pause until it holds or the deadline passes. The
// deadline is for a machine far too busy; a condition that holds ends the wait at once.
#include <chrono>
#include <thread>

namespace test_tools {

template <typename Condition>
bool eventually(Condition condition, std::chrono::milliseconds deadline = std::chrono::seconds(15),
                std::chrono::milliseconds pause = std::chrono::milliseconds(50)) {
  const auto end = std::chrono::steady_clock::now() + deadline;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(pause);
  }
  return true;
}

}  // namespace test_tools
