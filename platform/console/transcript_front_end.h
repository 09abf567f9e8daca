#pragma once
// Front ends without a screen: the output is followed as a transcript. The stream front end
// reads keys from standard input and writes the transcript to standard output; the
// scripted one (for tests) gets its keys put straight into the key queue and keeps the
// transcript in memory.
#include <memory>

#include "platform/console/byte_input.h"
#include "platform/console/front_end.h"
#include "platform/console/transcript.h"

namespace platform {

class TranscriptFrontEnd : public FrontEnd {
 public:
  // input_fd -1: no input of its own; output_fd -1: the transcript stays in memory.
  TranscriptFrontEnd(int input_fd, int output_fd);
  void written(std::uint8_t ch, const PutEffect& effect) override;
  void left_row() override;
  void show(ScreenModel& model) override;
  KeyWait wait_keys(std::deque<std::uint8_t>& codes, int timeout_ms) override;
  bool discard_keys() override;  // a script types ahead: nothing is dropped

  Transcript transcript;

 private:
  ByteInput input_;
  bool has_input_;
  int output_fd_;
};

}  // namespace platform
