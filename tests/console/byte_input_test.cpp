#include "platform/console/byte_input.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <thread>

namespace platform {
namespace {

struct PipeInput {
  int ends[2] = {-1, -1};
  ByteInput input;
  std::deque<std::uint8_t> codes;

  PipeInput() {
    EXPECT_EQ(pipe(ends), 0);
    input.fd = ends[0];
  }
  ~PipeInput() {
    close(ends[0]);
    close(ends[1]);
  }
  void send(const std::string& bytes) { (void)!write(ends[1], bytes.data(), bytes.size()); }
  std::string keys() const { return std::string(codes.begin(), codes.end()); }
};

void pause_ms(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

// A terminal sends a report in one go: its rest may lag a little, but one broken off for
// good must not swallow the keys typed after it.
TEST(ByteInput, AReportNeverCompletedIsDroppedHalfASecondAfterItsLastBytes) {
  PipeInput in;
  in.send("\x1b[<0;10");
  EXPECT_EQ(input_wait(in.input, in.codes, 100), InputWait::Timeout);
  pause_ms(150);
  in.send("4");  // more of it: the half second starts again
  EXPECT_EQ(input_wait(in.input, in.codes, 300), InputWait::Timeout);
  in.send(";5M");  // it did come whole after all
  EXPECT_EQ(input_wait(in.input, in.codes, 50), InputWait::Timeout);
  EXPECT_EQ(in.input.decoder.pointer.size(), 1u);
  EXPECT_EQ(in.input.decoder.pointer.back().column, 104);

  // Broken off: given up while the program waits, in one long wait or in many short ones.
  for (const int wait_ms : {800, 10}) {
    in.codes.clear();
    in.send("\x1b[<0;10");
    for (int waited = 0; waited < 800; waited += wait_ms)
      EXPECT_EQ(input_wait(in.input, in.codes, wait_ms), InputWait::Timeout);
    in.send("12q");
    EXPECT_EQ(input_wait(in.input, in.codes, 100), InputWait::Keys);
    EXPECT_EQ(in.keys(), "12q") << "waits of " << wait_ms << " ms";
  }
}

}  // namespace
}  // namespace platform
