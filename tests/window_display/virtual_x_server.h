#pragma once
// Starts Xvfb on a display number it picks itself, and stops it again.
#include <string>

#include "tests/tools/program_runs.h"

namespace kit_test {

class VirtualXServer {
 public:
  // False (with the reason) when Xvfb is not installed or does not start.
  bool start(std::string& why);
  void stop();
  const std::string& display() const { return display_; }

 private:
  int pid_ = -1;
  std::string display_;
};

using test_tools::have_program;

// Runs a shell command with DISPLAY set; its standard output, without the last line end.
std::string run_with_output(const std::string& command);

}  // namespace kit_test
