#pragma once
// Standard input for the script modes, read as it comes: what a read returns now, and
// whether a read would return at once, so that lines can be answered before more arrive.
#include <cstddef>

namespace platform {

struct InputRead {
  std::size_t count;  // bytes read; 0 at the end of the input or on a failure
  int error;          // errno of a failed read; 0 otherwise
};

// One read of at most size bytes, waiting only until some are there.
InputRead read_standard_input(void* bytes, std::size_t size);

// Whether a read would return without waiting (bytes are there, the input has ended or
// failed), waiting up to wait_ms milliseconds for that.
bool standard_input_ready(int wait_ms);

}  // namespace platform
