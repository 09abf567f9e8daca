#include "engine/machine_code.h"

#include <math.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/evaluation_rules.h"
#include "engine/operations.h"

#if defined(__x86_64__) && defined(ENGINE_HAS_ASMJIT)
#include <asmjit/x86.h>
#endif

namespace engine {

#if defined(__x86_64__) && defined(ENGINE_HAS_ASMJIT)
namespace {

using namespace asmjit;

// The generated code calls the very functions the tree walk calls, on the same operands:
// those of the operation table's rows, and these two written by hand.
double call_sign(double l) { return sign_value(l); }

using Power = double (*)(double, double);
const Power POWER = static_cast<Power>(::pow);
const Library SQUARE_ROOT = static_cast<Library>(::sqrt);

constexpr std::uint64_t SIGN_BIT = 0x8000000000000000ull;

// Any error while emitting makes the whole translation void.
class ErrorFlag : public ErrorHandler {
 public:
  void handleError(Error error, const char*, BaseEmitter*) override {
    failed = true;
    if (error == kErrorOutOfMemory) out_of_memory = true;
  }
  bool failed = false;
  bool out_of_memory = false;
};

// One instruction after the other; the register allocator keeps the values, spilling
// them around the library calls. The failure tests only collect a flag, tested once at
// the end: the body stays one straight block, which the allocator handles far better than
// one branch per test. A failed test lets the rest compute harmless NaNs and infinities.
class Translation {
 public:
  Translation(x86::Compiler& cc, const RegisterProgram& program)
      : cc_(cc), program_(program), registers_(program.register_count), no_value_(cc.newLabel()) {}

  // False when asmjit could not even begin the function (out of memory); any later error
  // reaches the error handler.
  bool function() {
    FuncNode* entry = cc_.addFunc(FuncSignatureT<int, const void*, double, double, double*>(CallConvId::kHost));
    if (!entry) return false;
    registers_[REGISTER_X] = cc_.newXmmSd();
    registers_[REGISTER_Y] = cc_.newXmmSd();
    x86::Gp result = cc_.newIntPtr();
    entry->setArg(1, registers_[REGISTER_X]);
    entry->setArg(2, registers_[REGISTER_Y]);
    entry->setArg(3, result);
    const bool tests = has_failure_tests();
    if (tests) {
      failed_ = cc_.newUInt8();
      cc_.xor_(failed_, failed_);
    }
    for (const Instruction& in : program_.code) instruction(in);
    if (tests) {
      cc_.test(failed_, failed_);
      cc_.jnz(no_value_);
    }
    cc_.movsd(x86::ptr(result), operand(program_.result));
    x86::Gp flag = cc_.newInt32();
    cc_.mov(flag, 1);
    cc_.ret(flag);
    cc_.bind(no_value_);
    x86::Gp none = cc_.newInt32();
    cc_.xor_(none, none);
    cc_.ret(none);
    cc_.endFunc();
    return true;
  }

 private:
  bool has_failure_tests() const {
    for (const Instruction& in : program_.code) {
      if (in.op == Op::Div && !divides_safely(in.right)) return true;
      if (in.op == Op::Call && OPERATIONS[in.kind].no_value != NoValue::Never) return true;
    }
    return false;
  }

  x86::Mem constant(double value) { return cc_.newDoubleConst(ConstPoolScope::kLocal, value); }

  x86::Xmm loaded(double value) {
    x86::Xmm reg = cc_.newXmmSd();
    cc_.movsd(reg, constant(value));
    return reg;
  }

  x86::Xmm mask(std::uint64_t bits) {
    x86::Xmm reg = cc_.newXmmSd();
    cc_.movsd(reg, cc_.newUInt64Const(ConstPoolScope::kLocal, bits));
    return reg;
  }

  // Constants are loaded where they are used rather than kept alive across calls.
  x86::Xmm operand(std::uint32_t reg) {
    if (program_.is_constant(reg)) return loaded(program_.constants[reg - FIRST_CONSTANT]);
    return registers_[reg];
  }

  // A divisor known before the run never fails when it is neither 0 nor NaN.
  bool divides_safely(std::uint32_t divisor) const {
    return program_.is_constant(divisor) && !division_fails(program_.constants[divisor - FIRST_CONSTANT]);
  }

  x86::Xmm copy_of(const x86::Xmm& value) {
    x86::Xmm reg = cc_.newXmmSd();
    cc_.movapd(reg, value);
    return reg;
  }

  // A library call of one operand, or of two when r is given.
  x86::Xmm call(const void* function, const x86::Xmm& l, const x86::Xmm* r = nullptr) {
    x86::Xmm t = cc_.newXmmSd();
    InvokeNode* invoke = nullptr;
    const FuncSignature signature = r ? FuncSignature(FuncSignatureT<double, double, double>(CallConvId::kHost))
                                      : FuncSignature(FuncSignatureT<double, double>(CallConvId::kHost));
    cc_.invoke(&invoke, Imm(reinterpret_cast<std::uintptr_t>(function)), signature);
    if (!invoke) return t;  // the error handler has voided the translation
    invoke->setArg(0, l);
    if (r) invoke->setArg(1, *r);
    invoke->setRet(0, t);
    return t;
  }

  // The failure tests, written for ucomisd: an unordered comparison sets ZF, PF and CF.
  void fail_when(InstId set_condition) {
    x86::Gp flag = cc_.newUInt8();
    cc_.emit(set_condition, flag);
    cc_.or_(failed_, flag);
  }
  void fail_on_division(const x86::Xmm& r) {
    cc_.ucomisd(r, constant(0.0));
    fail_when(x86::Inst::kIdSete);  // 0, -0 or NaN
  }
  void fail_on_arc(const x86::Xmm& l) {
    x86::Xmm magnitude = copy_of(l);
    cc_.andpd(magnitude, mask(~SIGN_BIT));
    cc_.ucomisd(loaded(1.0), magnitude);
    fail_when(x86::Inst::kIdSetb);  // 1 < |l|, or NaN
  }
  void fail_on_logarithm(const x86::Xmm& l) {
    cc_.ucomisd(loaded(0.0), l);
    fail_when(x86::Inst::kIdSetae);  // 0 >= l; NaN passes
  }
  void fail_on_root(const x86::Xmm& l) {
    cc_.ucomisd(loaded(0.0), l);
    fail_when(x86::Inst::kIdSeta);  // 0 > l; NaN and -0 pass
  }
  // The rule of a row whose function takes l.
  void fail_on(NoValue rule, const x86::Xmm& l) {
    switch (rule) {
      case NoValue::Never: break;
      case NoValue::Division: fail_on_division(l); break;
      case NoValue::Arc: fail_on_arc(l); break;
      case NoValue::Logarithm: fail_on_logarithm(l); break;
      case NoValue::Root: fail_on_root(l); break;
    }
  }

  // A row's function; the processor's own square root is the library's, without the call.
  x86::Xmm function(const Operation& row, const x86::Xmm& l) {
    fail_on(row.no_value, l);
    if (row.function.call == SQUARE_ROOT) {
      x86::Xmm t = cc_.newXmmSd();
      cc_.sqrtsd(t, l);
      return t;
    }
    return call(reinterpret_cast<const void*>(row.function.call), l);
  }

  void instruction(const Instruction& in) {
    const x86::Xmm l = operand(in.left);
    x86::Xmm t;
    switch (in.op) {
      case Op::Add: t = copy_of(l); cc_.addsd(t, operand(in.right)); break;
      case Op::Sub: t = copy_of(l); cc_.subsd(t, operand(in.right)); break;
      case Op::Mul: t = copy_of(l); cc_.mulsd(t, operand(in.right)); break;
      case Op::Div: {
        const x86::Xmm r = operand(in.right);
        if (!divides_safely(in.right)) fail_on_division(r);
        t = copy_of(l);
        cc_.divsd(t, r);
        break;
      }
      case Op::Pow: {
        const x86::Xmm r = operand(in.right);
        t = call(reinterpret_cast<const void*>(POWER), l, &r);
        break;
      }
      case Op::Square: t = copy_of(l); cc_.mulsd(t, l); break;
      case Op::Neg: t = copy_of(l); cc_.xorpd(t, mask(SIGN_BIT)); break;
      case Op::Abs: t = copy_of(l); cc_.andpd(t, mask(~SIGN_BIT)); break;
      case Op::Sign: t = call(reinterpret_cast<const void*>(call_sign), l); break;
      case Op::Call: t = function(OPERATIONS[in.kind], l); break;
    }
    registers_[in.target] = t;
  }

  x86::Compiler& cc_;
  const RegisterProgram& program_;
  std::vector<x86::Xmm> registers_;
  Label no_value_;
  x86::Gp failed_;  // nonzero once a failure test has failed
};

// Written into read-write pages, which then become read-execute.
std::unique_ptr<MachineCode> place(CodeHolder& code) {
  if (code.flatten() || code.resolveUnresolvedLinks()) return nullptr;
  const std::size_t page = VirtMem::info().pageSize;
  const std::size_t size = (code.codeSize() + page - 1) / page * page;
  void* pages = nullptr;
  if (VirtMem::alloc(&pages, size, VirtMem::MemoryFlags::kAccessRW) != kErrorOk) return nullptr;
  const bool written = code.relocateToBase(reinterpret_cast<std::uintptr_t>(pages)) == kErrorOk &&
                       code.codeSize() <= size &&
                       code.copyFlattenedData(pages, size, CopySectionFlags::kPadTargetBuffer) == kErrorOk &&
                       VirtMem::protect(pages, size, VirtMem::MemoryFlags::kAccessRX) == kErrorOk;
  if (!written) {
    VirtMem::release(pages, size);
    return nullptr;
  }
  VirtMem::flushInstructionCache(pages, size);
  const std::uint64_t start = code.textSection()->offset();
  return std::make_unique<MachineCode>(
      pages, size, reinterpret_cast<CompiledEntry>(static_cast<std::uint8_t*>(pages) + start));
}

}  // namespace

MachineCode::~MachineCode() { VirtMem::release(pages_, size_); }

std::unique_ptr<MachineCode> generate_machine_code(const RegisterProgram& program, std::string* listing) {
  auto logger = listing ? std::make_unique<StringLogger>() : nullptr;
  auto code = std::make_unique<CodeHolder>();
  auto cc = std::make_unique<x86::Compiler>();
  auto errors = std::make_unique<ErrorFlag>();
  // asmjit cannot always take back a compiler that ran out of memory half-way (its own
  // check then stops the program), so in that case the three are left for the process's end.
  auto give_up = [&]() -> std::unique_ptr<MachineCode> {
    if (errors->out_of_memory) {
      cc.release();
      code.release();
      errors.release();
      logger.release();
    }
    return nullptr;
  };
  if (code->init(Environment::host()) != kErrorOk) return nullptr;
  code->setErrorHandler(errors.get());
  if (logger) code->setLogger(logger.get());
  if (const Error attached = code->attach(cc.get())) {
    errors->handleError(attached, "attach", nullptr);
    return give_up();
  }
  if (!Translation(*cc, program).function()) return give_up();
  if (const Error finished = cc->finalize()) errors->handleError(finished, "finalize", cc.get());
  if (logger) listing->append(logger->data(), logger->dataSize());
  if (errors->failed) return give_up();
  return place(*code);
}

#else

MachineCode::~MachineCode() = default;

// No generator for this processor: the register program runs instead.
std::unique_ptr<MachineCode> generate_machine_code(const RegisterProgram&, std::string*) { return nullptr; }

#endif

}  // namespace engine
