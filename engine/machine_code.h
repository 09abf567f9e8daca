#pragma once
// Machine code generated from a register program (x86-64, through asmjit). The code is
// written while its pages are read-write and only then made read-execute: it is never
// writable and executable at once.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/register_program.h"

namespace engine {

// The two entries of every compiled form: one evaluation at (x, y), and `times` of them
// (at least one), each run, answering as the last. All turns give the same answer, so the
// first "no value" ends the run.
using SingleEntry = Evaluation (*)(const void* context, double x, double y);
using RepeatedEntry = Evaluation (*)(const void* context, double x, double y, std::uint32_t times);
// And a third: out[i * out_stride] = the answer at (x[i * x_stride], y[i * y_stride]) for
// i < n, ARRAY_NO_VALUE where there is none, each point the single entry's answer. Strides
// count doubles (0 repeats one value); out may be x or y itself with the same stride.
using ArrayEntry = void (*)(const void* context, const double* x, std::ptrdiff_t x_stride, const double* y,
                            std::ptrdiff_t y_stride, double* out, std::ptrdiff_t out_stride, std::size_t n);

// The generated code takes no context.
class MachineCode {
 public:
  MachineCode(void* pages, std::size_t size, SingleEntry single, RepeatedEntry repeated, ArrayEntry array)
      : pages_(pages), size_(size), single_(single), repeated_(repeated), array_(array) {}
  ~MachineCode();
  MachineCode(const MachineCode&) = delete;
  MachineCode& operator=(const MachineCode&) = delete;
  SingleEntry single() const { return single_; }
  RepeatedEntry repeated() const { return repeated_; }
  ArrayEntry array() const { return array_; }

 private:
  void* pages_;
  std::size_t size_;
  SingleEntry single_;
  RepeatedEntry repeated_;
  ArrayEntry array_;
};

// The instruction forms the generator writes: the two-operand SSE forms every x86-64 has,
// or the three-operand VEX (AVX) forms, the choice on a processor that has them.
enum class Encoding : std::uint8_t { Sse, Vex };
Encoding host_encoding();

// Empty on a processor the generator does not know, or when the code cannot be made
// or cannot be made executable; the caller then runs the register program. Given a
// listing, the generator appends the assembly it emitted, one instruction a line.
std::unique_ptr<MachineCode> generate_machine_code(const RegisterProgram& program, std::string* listing = nullptr,
                                                   Encoding encoding = host_encoding());

}  // namespace engine
