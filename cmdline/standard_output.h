#pragma once
// Output that is lost is an error: a script that writes into a full disk or a closed
// descriptor must not be told that all went well. Every way out of both programs passes
// through here, so a write that failed at any time (stdio keeps the error) is reported once.
#include <cstddef>
#include <string_view>

namespace cmdline {

// Flushes and closes standard output. status as it is when that works; otherwise one line
// on standard error ("calcolith: write error: No space left on device") and 1.
int finish_standard_output(const char* program, int status);

// Whether a write to standard output has failed so far: long writers stop early.
bool standard_output_failed();

// Writes bytes to standard output now (large blocks, binary pictures); false when that
// fails, whose reason finish_standard_output then gives.
bool write_standard_output(const void* bytes, std::size_t size);

// Writes text to standard output through its buffer; false when a write failed so far, whose
// reason finish_standard_output then gives.
bool put_standard_output(std::string_view text);

// Writes out what standard output holds, before a wait for more input, so that the answers
// so far are seen; false when that fails, as write_standard_output.
bool flush_standard_output();

}  // namespace cmdline
