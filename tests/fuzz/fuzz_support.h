#pragma once
// What the fuzz targets share: the entry point libFuzzer calls, a check that stops the run
// on a broken promise, and a scratch folder for the readers of files.
#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace fuzz {

// Aborts with the promise that failed: libFuzzer then keeps the input that broke it, and
// the replay driver prints it.
void check(bool condition, const char* promise);

// The process moves into a new empty folder of its own (once; later calls do nothing).
// The folder is removed when the process exits normally.
void enter_scratch_folder();

// Creates or replaces the file in the current folder with exactly these bytes.
void write_file(const char* name, const std::uint8_t* data, std::size_t size);
void write_file(const char* name, const std::string& bytes);

// Called by the replay driver before each input, so that a failure can show it.
void set_current_input(const std::uint8_t* data, std::size_t size, const std::string& origin);
void report_current_input();

}  // namespace fuzz
