/*
 * Chooses how a parsed tree will be run and wraps that form in an object whose entry points and
 * context the base class calls. compile_tree lowers the tree to a register program first, and
 * machine code is generated from that program, so a tree that cannot be lowered is walked node by
 * node. The machine and register forms own what they run; the walking form only borrows the tree.
 */
#include "engine/compiled_tree.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/evaluator.h"
#include "engine/parse_node.h"
#include "engine/register_program.h"

namespace engine {
namespace {

// The repetitions that generated code runs itself, for the forms that evaluate once.
template <Evaluation (*once)(const void* context, double x, double y)>
Evaluation repeated(const void* context, double x, double y, std::uint32_t times) {
  // times counts this call too: 3 leaves two turns for the loop. It must be at least 1, since the
  // decrement would wrap at 0.
  Evaluation last = once(context, x, y);
  while (last.ok && --times > 0) last = once(context, x, y);
  return last;
}

// The array of points, for the forms that evaluate once.
template <Evaluation (*once)(const void* context, double x, double y)>
void array(const void* context, const double* x, std::ptrdiff_t x_stride, const double* y, std::ptrdiff_t y_stride,
           double* out, std::ptrdiff_t out_stride, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i, x += x_stride, y += y_stride, out += out_stride) {
    const Evaluation answer = once(context, *x, *y);
    *out = answer.ok ? answer.value : ARRAY_NO_VALUE;
  }
}

class MachineTree : public CompiledTree {
 public:
  // The base is initialised before code_, so the entry points are read while code still owns the
  // object.
  explicit MachineTree(std::unique_ptr<MachineCode> code)
      : CompiledTree(CompiledKind::Machine, code->single(), code->repeated(), code->array(), nullptr), code_(std::move(code)) {}

 private:
  std::unique_ptr<MachineCode> code_;
};

class ProgramTree : public CompiledTree {
 public:
  // Only the address of program_ is taken for the base, which is initialised before that member;
  // copying is deleted in the base, so the address holds.
  explicit ProgramTree(RegisterProgram program)
      : CompiledTree(CompiledKind::Program, run_register_program, repeated<run_register_program>,
                     run_register_program_array, &program_),
        program_(std::move(program)) {}

 private:
  RegisterProgram program_;
};

class WalkedTree : public CompiledTree {
 public:
  explicit WalkedTree(const ParseNode* root) : CompiledTree(CompiledKind::Tree, run, repeated<run>, array<run>, root) {}

 private:
  static Evaluation run(const void* context, double x, double y) {
    double result = 0.0;
    const std::int16_t ok = evaluate_tree(static_cast<const ParseNode*>(context), x, y, result);
    return {result, ok};
  }
};

bool generator_set_to(const char* value) {
  const char* setting = std::getenv(GENERATOR_SWITCH);
  return setting && std::strcmp(setting, value) == 0;
}

std::unique_ptr<MachineCode> generated(const RegisterProgram& program) {
  if (!generator_set_to("log")) return generate_machine_code(program);
  std::string listing;
  std::unique_ptr<MachineCode> code = generate_machine_code(program, &listing);
  std::fputs(listing.c_str(), stderr);
  return code;
}

}  // namespace

std::unique_ptr<CompiledTree> compile_tree(const ParseNode* root, CompiledKind fastest) {
  std::optional<RegisterProgram> program;
  if (fastest != CompiledKind::Tree) program = lower_tree(root);
  if (!program) return std::make_unique<WalkedTree>(root);
  if (fastest == CompiledKind::Machine && !generator_set_to("off")) {
    // A null result falls through to the register program, which is still intact because generated
    // only reads it.
    if (std::unique_ptr<MachineCode> code = generated(*program))
      return std::make_unique<MachineTree>(std::move(code));
  }
  return std::make_unique<ProgramTree>(std::move(*program));
}

std::unique_ptr<CompiledTree> compile_tree(const ParseNode* root) { return compile_tree(root, CompiledKind::Machine); }

}  // namespace engine
