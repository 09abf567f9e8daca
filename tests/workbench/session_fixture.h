#pragma once
// Whole workbench sessions run in-process on the scripted console, with a clock that
// gives known readings, and their transcripts compared with golden files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine_error.h"
#include "engine/variant.h"
#include "tests/tools/console_testing.h"
#include "tests/tools/files.h"
#include "tests/tools/golden.h"
#include "workbench/run_workbench.h"

namespace workbench_test {

// Readable keys: a line break is Enter, {U} {D} {L} {R} the arrows.
inline std::string keys(const std::string& readable) {
  std::string codes;
  for (std::size_t i = 0; i < readable.size(); ++i) {
    const char c = readable[i];
    if (c == '\n') {
      codes += '\r';
    } else if (c == '{' && i + 2 < readable.size() && readable[i + 2] == '}') {
      const char arrow = readable[i + 1];
      const char code = arrow == 'U' ? 'H' : arrow == 'D' ? 'P' : arrow == 'L' ? 'K' : 'M';
      codes += '\0';
      codes += code;
      i += 2;
    } else {
      codes += c;
    }
  }
  return codes;
}

// The readings come round in turn, one per clock call.
class CyclingClock {
 public:
  explicit CyclingClock(std::vector<platform::ClockReading> readings) : readings_(std::move(readings)) {}
  platform::ClockReading operator()() { return readings_[next_++ % readings_.size()]; }

 private:
  std::vector<platform::ClockReading> readings_;
  std::size_t next_ = 0;
};

// A clock that stands still: every timed run takes no time.
inline std::vector<platform::ClockReading> steady_clock_readings() { return {{12, 0, 0, 0}}; }

struct SessionResult {
  int status;  // run_workbench's, or 3 when the keys ran out
  std::string transcript;
};

class Session : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("GFX_DISPLAY", "none", 1);
    unsetenv("GFX_DUMP_DIR");
  }
  void TearDown() override { platform::console_set_clock_for_test({}); }

  SessionResult run(const std::string& readable,
                    std::vector<platform::ClockReading> readings = steady_clock_readings()) {
    platform::console_set_clock_for_test(CyclingClock(std::move(readings)));
    platform::console_open_scripted(keys(readable));
    int status = 0;
    try {
      status = workbench::run_workbench();
    } catch (const platform::InputEnded&) {
      status = 3;
    }
    return SessionResult{status, platform::console_transcript()};
  }
};

using test_tools::read_file;

// The golden transcript of a session; with UPDATE_GOLDEN set it is written instead.
inline std::string golden(const std::string& name, const std::string& actual) {
  return test_tools::golden_text(std::string(TEST_SOURCE_DIR) + "/golden/" + name + ".txt", actual);
}

}  // namespace workbench_test
