#pragma once
// Machine code generated from a register program (x86-64, through asmjit). The code is
// written while its pages are read-write and only then made read-execute: it is never
// writable and executable at once.
#include <cstddef>
#include <memory>
#include <string>

#include "engine/register_program.h"

namespace engine {

// The signature of every compiled entry: 1 and *result, or 0 with *result untouched.
using CompiledEntry = int (*)(const void* context, double x, double y, double* result);

class MachineCode {
 public:
  MachineCode(void* pages, std::size_t size, CompiledEntry entry) : pages_(pages), size_(size), entry_(entry) {}
  ~MachineCode();
  MachineCode(const MachineCode&) = delete;
  MachineCode& operator=(const MachineCode&) = delete;
  CompiledEntry entry() const { return entry_; }

 private:
  void* pages_;
  std::size_t size_;
  CompiledEntry entry_;
};

// Empty on a processor the generator does not know, or when the code cannot be made
// or cannot be made executable; the caller then runs the register program. Given a
// listing, the generator appends the assembly it emitted, one instruction a line.
std::unique_ptr<MachineCode> generate_machine_code(const RegisterProgram& program, std::string* listing = nullptr);

}  // namespace engine
