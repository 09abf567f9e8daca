#include "engine/machine_code.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/evaluation_rules.h"

#if defined(__x86_64__)
#include <asmjit/x86.h>
#endif

namespace engine {

#if defined(__x86_64__)
namespace {

using namespace asmjit;

// The generated code calls exactly the functions the tree walk calls, on the same operands.
using Library = double (*)(double);
double call_acos(double l) { return std::acos(l); }
double call_asin(double l) { return std::asin(l); }
double call_atan(double l) { return std::atan(l); }
double call_cosh(double l) { return std::cosh(l); }
double call_cos(double l) { return std::cos(l); }
double call_exp(double l) { return std::exp(l); }
double call_ln(double l) { return std::log(l); }
double call_log(double l) { return std::log10(l); }
double call_sinh(double l) { return std::sinh(l); }
double call_sin(double l) { return std::sin(l); }
double call_tanh(double l) { return std::tanh(l); }
double call_tan(double l) { return std::tan(l); }
double call_ceil(double l) { return std::ceil(l); }
double call_floor(double l) { return std::floor(l); }
double call_sign(double l) { return sign_value(l); }
double call_pow(double l, double r) { return std::pow(l, r); }

Library library_function(Op op) {
  switch (op) {
    case Op::Acos: return call_acos;
    case Op::Asin: return call_asin;
    case Op::Atan: return call_atan;
    case Op::Cosh: return call_cosh;
    case Op::Cos: return call_cos;
    case Op::Exp: return call_exp;
    case Op::Ln: return call_ln;
    case Op::Log: return call_log;
    case Op::Sinh: return call_sinh;
    case Op::Sin: return call_sin;
    case Op::Tanh: return call_tanh;
    case Op::Tan: return call_tan;
    case Op::Ceil: return call_ceil;
    case Op::Floor: return call_floor;
    case Op::Sign: return call_sign;
    default: return nullptr;
  }
}

constexpr std::uint64_t SIGN_BIT = 0x8000000000000000ull;

// Any error while emitting makes the whole translation void.
class ErrorFlag : public ErrorHandler {
 public:
  void handleError(Error, const char*, BaseEmitter*) override { failed = true; }
  bool failed = false;
};

// One instruction after the other; the register allocator keeps the values, spilling
// them around the library calls.
class Translation {
 public:
  Translation(x86::Compiler& cc, const RegisterProgram& program)
      : cc_(cc), program_(program), registers_(program.register_count), no_value_(cc.newLabel()) {}

  void function() {
    FuncNode* entry = cc_.addFunc(FuncSignatureT<int, const void*, double, double, double*>(CallConvId::kHost));
    registers_[REGISTER_X] = cc_.newXmmSd();
    registers_[REGISTER_Y] = cc_.newXmmSd();
    x86::Gp result = cc_.newIntPtr();
    entry->setArg(1, registers_[REGISTER_X]);
    entry->setArg(2, registers_[REGISTER_Y]);
    entry->setArg(3, result);
    for (const Instruction& in : program_.code) instruction(in);
    cc_.movsd(x86::ptr(result), operand(program_.result));
    x86::Gp flag = cc_.newInt32();
    cc_.mov(flag, 1);
    cc_.ret(flag);
    cc_.bind(no_value_);
    x86::Gp none = cc_.newInt32();
    cc_.xor_(none, none);
    cc_.ret(none);
    cc_.endFunc();
  }

 private:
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

  x86::Xmm copy_of(const x86::Xmm& value) {
    x86::Xmm reg = cc_.newXmmSd();
    cc_.movapd(reg, value);
    return reg;
  }

  x86::Xmm call(const void* function, const x86::Xmm& l) {
    x86::Xmm t = cc_.newXmmSd();
    InvokeNode* invoke = nullptr;
    cc_.invoke(&invoke, Imm(reinterpret_cast<std::uintptr_t>(function)), FuncSignatureT<double, double>(CallConvId::kHost));
    invoke->setArg(0, l);
    invoke->setRet(0, t);
    return t;
  }

  x86::Xmm call(const void* function, const x86::Xmm& l, const x86::Xmm& r) {
    x86::Xmm t = cc_.newXmmSd();
    InvokeNode* invoke = nullptr;
    cc_.invoke(&invoke, Imm(reinterpret_cast<std::uintptr_t>(function)),
               FuncSignatureT<double, double, double>(CallConvId::kHost));
    invoke->setArg(0, l);
    invoke->setArg(1, r);
    invoke->setRet(0, t);
    return t;
  }

  // The failure tests, written for ucomisd: an unordered comparison sets ZF, PF and CF.
  void fail_on_division(const x86::Xmm& r) {
    cc_.ucomisd(r, constant(0.0));
    cc_.jp(no_value_);  // NaN
    cc_.je(no_value_);  // 0 or -0
  }
  void fail_on_arc(const x86::Xmm& l) {
    x86::Xmm magnitude = copy_of(l);
    cc_.andpd(magnitude, mask(~SIGN_BIT));
    cc_.ucomisd(loaded(1.0), magnitude);
    cc_.jb(no_value_);  // 1 < |l|, or NaN
  }
  void fail_on_logarithm(const x86::Xmm& l) {
    cc_.ucomisd(loaded(0.0), l);
    cc_.jae(no_value_);  // 0 >= l; NaN passes
  }
  void fail_on_root(const x86::Xmm& l) {
    cc_.ucomisd(loaded(0.0), l);
    cc_.ja(no_value_);  // 0 > l; NaN and -0 pass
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
        fail_on_division(r);
        t = copy_of(l);
        cc_.divsd(t, r);
        break;
      }
      case Op::Pow: t = call(reinterpret_cast<const void*>(call_pow), l, operand(in.right)); break;
      case Op::Square: t = copy_of(l); cc_.mulsd(t, l); break;
      case Op::Neg: t = copy_of(l); cc_.xorpd(t, mask(SIGN_BIT)); break;
      case Op::Abs: t = copy_of(l); cc_.andpd(t, mask(~SIGN_BIT)); break;
      case Op::Sqrt:
        fail_on_root(l);
        t = cc_.newXmmSd();
        cc_.sqrtsd(t, l);
        break;
      case Op::Acos:
      case Op::Asin:
        fail_on_arc(l);
        t = call(reinterpret_cast<const void*>(library_function(in.op)), l);
        break;
      case Op::Ln:
      case Op::Log:
        fail_on_logarithm(l);
        t = call(reinterpret_cast<const void*>(library_function(in.op)), l);
        break;
      default:
        t = call(reinterpret_cast<const void*>(library_function(in.op)), l);
        break;
    }
    registers_[in.target] = t;
  }

  x86::Compiler& cc_;
  const RegisterProgram& program_;
  std::vector<x86::Xmm> registers_;
  Label no_value_;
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

std::unique_ptr<MachineCode> generate_machine_code(const RegisterProgram& program) {
  CodeHolder code;
  ErrorFlag errors;
  if (code.init(Environment::host()) != kErrorOk) return nullptr;
  code.setErrorHandler(&errors);
  x86::Compiler cc(&code);
  Translation(cc, program).function();
  if (cc.finalize() != kErrorOk || errors.failed) return nullptr;
  return place(code);
}

#else

MachineCode::~MachineCode() = default;

// No generator for this processor: the register program runs instead.
std::unique_ptr<MachineCode> generate_machine_code(const RegisterProgram&) { return nullptr; }

#endif

}  // namespace engine
