#include "engine/machine_code.h"

#include <math.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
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
  void handleError(Error, const char*, BaseEmitter*) override { failed = true; }
  bool failed = false;
};

bool reads_right(Op op) { return op == Op::Add || op == Op::Sub || op == Op::Mul || op == Op::Div || op == Op::Pow; }

// The processor's own square root is the library's, without the call.
bool calls_library(const Instruction& in) {
  return in.op == Op::Pow || in.op == Op::Sign || (in.op == Op::Call && OPERATIONS[in.kind].function.call != SQUARE_ROOT);
}

// The order of evaluation: every operand before its use, and of two operands the one with
// more library calls first, so that fewer values wait across a call. Any order computes
// the same values and finds the same "no value": every instruction runs, and any failure
// is the answer's.
std::vector<std::uint32_t> scheduled(const RegisterProgram& program) {
  const std::uint32_t first_target = FIRST_CONSTANT + static_cast<std::uint32_t>(program.constants.size());
  std::vector<std::uint32_t> calls(program.register_count, 0);  // in the value's cone, capped
  for (const Instruction& in : program.code) {
    const std::uint32_t below = calls[in.left] + (reads_right(in.op) ? calls[in.right] : 0);
    calls[in.target] = std::min<std::uint32_t>(below + calls_library(in), 1u << 20);
  }
  std::vector<std::uint32_t> order;
  std::vector<bool> placed(program.code.size(), false);
  auto visit = [&](auto& self, std::uint32_t value) -> void {
    if (value < first_target || placed[value - first_target]) return;
    const Instruction& in = program.code[value - first_target];
    const bool right_first = reads_right(in.op) && calls[in.right] > calls[in.left];
    self(self, right_first ? in.right : in.left);
    if (reads_right(in.op)) self(self, right_first ? in.left : in.right);
    placed[value - first_target] = true;
    order.push_back(value - first_target);
  };
  visit(visit, program.result);
  return order;
}

// One instruction form in both encodings, on one double and on several (packed). IEEE
// rounds each lane of a packed instruction as the scalar one rounds its double, and keeps
// the same NaN, so every lane's answer is the scalar turn's.
struct Form {
  InstId sse;
  InstId vex;
  InstId sse_packed;
  InstId vex_packed;
};
namespace I = x86::Inst;
constexpr Form ADD{I::kIdAddsd, I::kIdVaddsd, I::kIdAddpd, I::kIdVaddpd};
constexpr Form SUB{I::kIdSubsd, I::kIdVsubsd, I::kIdSubpd, I::kIdVsubpd};
constexpr Form MUL{I::kIdMulsd, I::kIdVmulsd, I::kIdMulpd, I::kIdVmulpd};
constexpr Form DIV{I::kIdDivsd, I::kIdVdivsd, I::kIdDivpd, I::kIdVdivpd};
constexpr Form XOR{I::kIdXorpd, I::kIdVxorpd, I::kIdXorpd, I::kIdVxorpd};
constexpr Form AND{I::kIdAndpd, I::kIdVandpd, I::kIdAndpd, I::kIdVandpd};
constexpr Form SQRT{I::kIdSqrtsd, I::kIdVsqrtsd, I::kIdSqrtpd, I::kIdVsqrtpd};  // vsqrtpd takes one source
constexpr Form COPY{I::kIdMovapd, I::kIdVmovapd, I::kIdMovapd, I::kIdVmovapd};
constexpr Form MOVE{I::kIdMovsd, I::kIdVmovsd, I::kIdMovupd, I::kIdVmovupd};
constexpr Form COMPARE{I::kIdUcomisd, I::kIdVucomisd, I::kIdNone, I::kIdNone};  // pairs compare with cmppd

// cmppd's predicates: the SSE forms know 0 to 7, the VEX forms more.
constexpr std::uint32_t LESS = 1;             // ordered and below
constexpr std::uint32_t UNORDERED = 3;        // either is NaN
constexpr std::uint32_t EQUAL = 0;            // ordered and equal
constexpr std::uint32_t EQUAL_OR_NAN = 8;     // VEX only

constexpr int XMM_COUNT = 16;
constexpr int NONE = -1;
constexpr std::uint32_t NEVER = UINT32_MAX;
// The bytes below the stack pointer that code without calls may use as they are (the
// SysV red zone): no frame to make then.
constexpr std::uint32_t RED_ZONE = 128;

// The program three times: as one straight turn (the single entry), as a loop of `times`
// turns (the repeated entry) and as a loop over an array of points (the array entry). Values are given the sixteen xmm registers as they are computed
// and give them back at their last use; a register is taken from the value needed last
// when none is free. No xmm register survives a call, so a value that waits across one is
// stored once in its stack slot and read from there afterwards, as a memory operand where
// the instruction takes one. The array's code without calls is written again for two or
// four lanes: the same allocation, on packed instructions. x and y stay in xmm0 and xmm1 through a loop without calls;
// a loop with calls stores them before its first turn. Each failure test jumps to the
// cold exit, which answers "no value".
class Translation {
 public:
  Translation(x86::Assembler& a, const RegisterProgram& program, Encoding encoding)
      : a_(a),
        program_(program),
        order_(scheduled(program)),
        uses_(program.register_count),
        held_in_(program.register_count, NONE),
        stored_(program.register_count, false),
        vex_(encoding == Encoding::Vex),
        pool_(a.newLabel()),
        single_(a.newLabel()),
        repeated_(a.newLabel()),
        array_(a.newLabel()) {
    holds_.fill(NONE);
    for (std::uint32_t p = 0; p < order_.size(); ++p) {
      const Instruction& in = program.code[order_[p]];
      uses_[in.left].push_back(p);
      if (reads_right(in.op)) uses_[in.right].push_back(p);
      calls_ = calls_ || calls_library(in);
    }
    uses_[program.result].push_back(static_cast<std::uint32_t>(order_.size()));
    slots_ = program.register_count - static_cast<std::uint32_t>(program.constants.size());
    in_red_zone_ = !calls_ && 8 * slots_ <= RED_ZONE;
    if (!in_red_zone_) frame_ = (8 * slots_ + 15) / 16 * 16;
    widest_ = encoding == Encoding::Vex ? 4 : 2;
    wide_in_red_zone_ = 8 * widest_ * slots_ + 8 <= RED_ZONE;
  }

  // False when a value found no register, which two operands, x and y never cause.
  bool function() {
    once();
    turns();
    points();
    constant_pool();
    return !failed_;
  }

  // Where each entry begins in the code.
  Label single_entry() const { return single_; }
  Label repeated_entry() const { return repeated_; }
  Label array_entry() const { return array_; }

 private:
  // The slots, and a call's stack pointer on a 16-byte boundary: a loop with calls keeps
  // its counter and pointers in registers that calls keep, saved here, and pads the frame
  // when their count leaves it off the boundary.
  void prologue(std::vector<x86::Gp> saved) { prologue(std::move(saved), frame_); }
  void prologue(std::vector<x86::Gp> saved, std::uint32_t frame) {
    saved_ = std::move(saved);
    adjustment_ = frame + (calls_ && saved_.size() % 2 == 0 ? 8 : 0);
    for (const x86::Gp& reg : saved_) a_.push(reg);
    if (adjustment_) a_.sub(x86::rsp, adjustment_);
  }
  // Where the caller's stack arguments are, numbered from 0, between prologue and epilogue.
  x86::Mem stack_argument(std::uint32_t n) const {
    return x86::qword_ptr(x86::rsp, static_cast<std::int32_t>(adjustment_ + 8 * saved_.size() + 8 + 8 * n));
  }

  void epilogue() {
    if (adjustment_) a_.add(x86::rsp, adjustment_);
    for (auto reg = saved_.rbegin(); reg != saved_.rend(); ++reg) a_.pop(*reg);
    a_.ret();
  }

  // The single turn: x and y stored only where a call makes them wait, as compiled code
  // keeps its arguments.
  void once() {
    a_.bind(single_);
    prologue({});
    no_value_ = a_.newLabel();
    begin(false, false);
    body();
    answer();
  }

  // The loop: the counter in a register that calls keep, if there are calls, and x and y
  // where every turn finds them: in xmm0 and xmm1 throughout, or, with calls, in their slots.
  void turns() {
    a_.bind(repeated_);
    prologue(calls_ ? std::vector<x86::Gp>{x86::rbx} : std::vector<x86::Gp>{});
    no_value_ = a_.newLabel();
    const x86::Gp counter = calls_ ? x86::ebx : x86::esi;
    if (calls_) a_.mov(counter, x86::esi);
    begin(true, calls_);
    const Label turn = a_.newLabel();
    a_.align(AlignMode::kCode, 32);  // a loop head on a fetch line's start runs faster
    a_.bind(turn);
    body();
    a_.dec(counter);
    a_.jnz(turn);
    answer();
  }

  // A stride register holds the stride in doubles times `doubled`: the address of the next
  // point is then (at, stride, 3 - doubled), and of the next pair (at, stride, 3).
  struct ArrayRegisters {
    x86::Gp x, x_stride, y, y_stride, out, count, out_stride;
    std::uint32_t doubled = 0;
    x86::Mem next(const x86::Gp& at, const x86::Gp& stride) const { return x86::ptr(at, stride, 3 - doubled); }
  };

  // The array: a turn a point, each the single turn's code between the loads of x and y and
  // the store of its answer (ARRAY_NO_VALUE from the cold exit), then the three pointers a
  // stride on. The arguments come in rsi, rdx, rcx, r8, r9 and on the stack (out's stride,
  // then n). With calls the pointers, strides and count move to registers calls keep, and
  // out's stride is read from the stack each turn; without calls, the points go by pairs.
  void points() {
    a_.bind(array_);
    if (!calls_) return packed_points();
    const ArrayRegisters r{x86::rbx, x86::rbp, x86::r12, x86::r13, x86::r14, x86::r15, x86::rax};
    prologue({x86::rbx, x86::rbp, x86::r12, x86::r13, x86::r14, x86::r15});
    a_.mov(r.x, x86::rsi);
    a_.mov(r.x_stride, x86::rdx);
    a_.mov(r.y, x86::rcx);
    a_.mov(r.y_stride, x86::r8);
    a_.mov(r.out, x86::r9);
    a_.mov(r.count, stack_argument(1));
    const Label done = a_.newLabel(), turn = a_.newLabel();
    a_.test(r.count, r.count);
    a_.jz(done);
    a_.align(AlignMode::kCode, 32);
    a_.bind(turn);
    one_point(r);
    a_.dec(r.count);
    a_.jnz(turn);
    a_.bind(done);
    epilogue();
    point_without_value(r);
  }

  // Without calls the arguments stay where they come, and several points go at once in the
  // lanes of packed instructions: two read and written by halves; two written at once where
  // out's stride is 1 (a grid's row, a scalar x or y); where every stride is 1, as many as
  // a register holds (four with VEX), read and written at once. Each is its own loop.
  void packed_points() {
    const ArrayRegisters r{x86::rsi, x86::rdx, x86::rcx, x86::r8, x86::r9, x86::r11, x86::r10, 1};
    prologue({}, wide_in_red_zone_ ? 0 : 8 * widest_ * slots_ + 8);  // the slots on 16-byte boundaries
    a_.mov(r.count, stack_argument(1));
    a_.mov(r.out_stride, stack_argument(0));
    const Label strided = a_.newLabel(), row = a_.newLabel(), unit = a_.newLabel();
    a_.cmp(r.out_stride, 1);
    a_.jne(strided);
    for (const x86::Gp& stride : {r.x_stride, r.y_stride}) {
      a_.cmp(stride, 1);
      a_.jne(row);
    }
    a_.jmp(unit);
    a_.bind(strided);
    packed_loop(r, {false, false, 2});
    a_.bind(row);
    packed_loop(r, {false, true, 2});
    a_.bind(unit);
    packed_loop(r, {true, true, widest_});
  }

  struct Lanes {
    bool whole_in;   // x and y read at once, else by halves
    bool whole_out;  // the answers written at once
    int count;
  };

  // Where a lane fails a rule, all the turn's points go again by the scalar turn, which also
  // takes the last points, fewer than the lanes: `single` counts the points it has yet to
  // take before the packed turns go on.
  void packed_loop(const ArrayRegisters& r, Lanes how) {
    const int lanes = how.count;
    const x86::Gp single = x86::rdi;
    for (const x86::Gp& stride : {r.x_stride, r.y_stride, r.out_stride}) a_.add(stride, stride);
    const Label pairs = a_.newLabel(), pair = a_.newLabel(), rest = a_.newLabel(), turn = a_.newLabel(),
                done = a_.newLabel(), again = a_.newLabel();
    a_.bind(pairs);
    a_.cmp(r.count, lanes);
    a_.jb(rest);
    a_.align(AlignMode::kCode, 32);
    a_.bind(pair);
    lanes_ = lanes;
    no_value_ = again;
    load_lanes(x86::xmm0, r, r.x, r.x_stride, how.whole_in);
    load_lanes(x86::xmm1, r, r.y, r.y_stride, how.whole_in);
    begin(false, false);
    body();
    if (held_in_[program_.result] == NONE) place(program_.result, 0);
    store_lanes(x86::xmm(std::max(held_in_[program_.result], 0)), r, how.whole_out);
    for (const auto& [at, stride] : {std::pair{r.x, r.x_stride}, std::pair{r.y, r.y_stride}, std::pair{r.out, r.out_stride}}) {
      if (lanes == 2) {
        a_.lea(at, x86::ptr(at, stride, 3));
      } else {  // every stride is 1
        a_.add(at, 8 * lanes);
      }
    }
    a_.sub(r.count, lanes);
    a_.cmp(r.count, lanes);
    a_.jae(pair);
    a_.bind(rest);
    lanes_ = 1;
    a_.mov(single, r.count);
    a_.test(single, single);
    a_.jz(done);
    a_.bind(turn);
    one_point(r);
    a_.dec(r.count);
    a_.dec(single);
    a_.jnz(turn);
    a_.jmp(pairs);
    a_.bind(done);
    if (vex_) a_.vzeroupper();  // the caller's SSE code runs at full speed
    epilogue();
    a_.bind(again);
    a_.mov(single, lanes);
    a_.jmp(turn);
    point_without_value(r);
  }

  // The single turn's code at the pointers, which then move a stride on; no_value_ is its
  // cold exit.
  void one_point(const ArrayRegisters& r) {
    no_value_ = a_.newLabel();
    emit(MOVE, x86::xmm0, x86::qword_ptr(r.x));
    emit(MOVE, x86::xmm1, x86::qword_ptr(r.y));
    begin(false, false);
    body();
    if (held_in_[program_.result] == NONE) place(program_.result, 0);
    emit(MOVE, x86::qword_ptr(r.out), x86::xmm(std::max(held_in_[program_.result], 0)));
    point_done_ = a_.newLabel();
    a_.bind(point_done_);
    a_.lea(r.x, r.next(r.x, r.x_stride));
    a_.lea(r.y, r.next(r.y, r.y_stride));
    if (calls_) a_.mov(r.out_stride, stack_argument(0));
    a_.lea(r.out, r.next(r.out, r.out_stride));
  }

  // one_point's cold exit: "no value" stored, and the pointers moved on.
  void point_without_value(const ArrayRegisters& r) {
    a_.bind(no_value_);
    emit(MOVE, x86::xmm0, pooled(ARRAY_NO_VALUE));
    emit(MOVE, x86::qword_ptr(r.out), x86::xmm0);
    a_.jmp(point_done_);
  }

  // At once, or by halves: at[0] in the low lane and at[stride] in the high one.
  void load_lanes(const x86::Xmm& reg, const ArrayRegisters& r, const x86::Gp& at, const x86::Gp& stride, bool whole) {
    if (whole) return emit(MOVE, reg, lanes_at(at));
    x86::Mem second = r.next(at, stride);
    second.setSize(8);
    if (vex_) {
      a_.vmovsd(reg, x86::qword_ptr(at));
      a_.vmovhpd(reg, reg, second);
    } else {
      a_.movsd(reg, x86::qword_ptr(at));
      a_.movhpd(reg, second);
    }
  }
  void store_lanes(const x86::Xmm& reg, const ArrayRegisters& r, bool whole) {
    if (whole) return emit(MOVE, lanes_at(r.out), reg);
    x86::Mem second = r.next(r.out, r.out_stride);
    second.setSize(8);
    if (vex_) {
      a_.vmovsd(x86::qword_ptr(r.out), reg);
      a_.vmovhpd(second, reg);
    } else {
      a_.movsd(x86::qword_ptr(r.out), reg);
      a_.movhpd(second, reg);
    }
  }

  // x in xmm0 and y in xmm1, as the entry receives them, or in memory only.
  void begin(bool looping, bool in_memory) {
    looping_ = looping;
    for (int id = 0; id < XMM_COUNT; ++id) release(id);
    for (std::uint32_t v = 0; v < program_.register_count; ++v) stored_[v] = program_.is_constant(v);
    hold(REGISTER_X, 0);
    hold(REGISTER_Y, 1);
    if (!in_memory) return;
    for (const std::uint32_t v : {REGISTER_X, REGISTER_Y}) {
      store(v);
      release(held_in_[v]);
    }
  }

  void body() {
    for (std::uint32_t p = 0; p < order_.size(); ++p) instruction(p, program_.code[order_[p]]);
  }

  // The value in xmm0 and 1 in rax; after it, the entry's cold exit: 0 in rax.
  void answer() {
    place(program_.result, 0);
    a_.mov(x86::eax, 1);
    epilogue();
    a_.bind(no_value_);
    a_.xor_(x86::eax, x86::eax);
    epilogue();
  }

  void instruction(std::uint32_t p, const Instruction& in) {
    switch (in.op) {
      case Op::Add: commutative(p, ADD, in); break;
      case Op::Sub: binary(p, SUB, in.target, in.left, in.right); break;
      case Op::Mul: multiplication(p, in); break;
      case Op::Div:
        if (!divides_safely(in.right)) fail_on(NoValue::Division, in.right, p);
        binary(p, DIV, in.target, in.left, in.right);
        break;
      case Op::Pow: call(p, reinterpret_cast<const void*>(POWER), in); break;
      case Op::Square: binary(p, MUL, in.target, in.left, in.left); break;
      case Op::Neg: combine(p, XOR, in.target, in.left, in_register(in.left, p), mask(SIGN_BIT)); break;
      case Op::Abs: combine(p, AND, in.target, in.left, in_register(in.left, p), mask(~SIGN_BIT)); break;
      case Op::Sign: call(p, reinterpret_cast<const void*>(call_sign), in); break;
      case Op::Call: function(p, in); break;
    }
  }

  void function(std::uint32_t p, const Instruction& in) {
    const Operation& row = OPERATIONS[in.kind];
    fail_on(row.no_value, in.left, p);
    if (row.function.call == SQUARE_ROOT) return binary(p, SQRT, in.target, in.left, in.left);
    call(p, reinterpret_cast<const void*>(row.function.call), in);
  }

  // 2 * v is v + v exactly, NaN's bits included.
  void multiplication(std::uint32_t p, const Instruction& in) {
    if (is_constant(in.left, 2.0)) return binary(p, ADD, in.target, in.right, in.right);
    if (is_constant(in.right, 2.0)) return binary(p, ADD, in.target, in.left, in.left);
    commutative(p, MUL, in);
  }

  // A constant on the left goes right, where it is a memory operand. Only with one NaN at
  // most do the operands' order not matter: of two NaNs, the processor keeps the first.
  void commutative(std::uint32_t p, Form form, const Instruction& in) {
    const bool swap = program_.is_constant(in.left) && !program_.is_constant(in.right) &&
                      !std::isnan(constant_of(in.left));
    if (swap) return binary(p, form, in.target, in.right, in.left);
    binary(p, form, in.target, in.left, in.right);
  }

  void binary(std::uint32_t p, Form form, std::uint32_t target, std::uint32_t left, std::uint32_t right) {
    const x86::Xmm l = in_register(left, p);
    combine(p, form, target, left, l, right == left ? Operand(l) : source(right));
  }

  // target = l form r. The three-operand form writes any register, freed operands' too;
  // the two-operand form writes its left operand, copied first when it is still needed.
  void combine(std::uint32_t p, Form form, std::uint32_t target, std::uint32_t left, const x86::Xmm& l,
               const Operand& r) {
    x86::Xmm t;
    if (vex_) {
      release_dead(p);
      t = x86::xmm(allocate(p));
      if (lanes_ > 1 && form.vex == SQRT.vex) {
        a_.emit(form.vex_packed, wide(t), wide(r));
      } else {
        a_.emit(id(form), wide(t), wide(l), wide(r));
      }
    } else if (dies_at(left, p)) {
      release_dead(p);
      t = l;
      a_.emit(id(form), t, r);
    } else {
      t = x86::xmm(allocate(p));
      a_.emit(id(COPY), t, l);
      a_.emit(id(form), t, r);
      release_dead(p);
    }
    hold(target, static_cast<int>(t.id()));
  }

  // The library is called with every value still needed after it in memory.
  void call(std::uint32_t p, const void* function, const Instruction& in) {
    for (int id = 0; id < XMM_COUNT; ++id)
      if (holds_[id] != NONE && next_use(holds_[id], p) != NEVER) store(holds_[id]);
    if (reads_right(in.op)) {
      arguments(in.left, in.right);
    } else {
      place(in.left, 0);
    }
    for (int id = 0; id < XMM_COUNT; ++id) release(id);
    a_.call(Imm(reinterpret_cast<std::uintptr_t>(function)));
    hold(in.target, 0);
  }

  // l into xmm0 and r into xmm1, whichever registers they are in.
  void arguments(std::uint32_t l, std::uint32_t r) {
    if (l != r && held_in_[l] == 1 && held_in_[r] == 0) {
      emit(COPY, x86::xmm2, x86::xmm0);
      emit(COPY, x86::xmm0, x86::xmm1);
      emit(COPY, x86::xmm1, x86::xmm2);
      return;
    }
    if (l != r && held_in_[r] == 0) {
      place(r, 1);
      place(l, 0);
      return;
    }
    place(l, 0);
    place(r, 1);
  }

  // The failure tests, written for ucomisd: an unordered comparison sets ZF, PF and CF.
  void fail_on(NoValue rule, std::uint32_t operand, std::uint32_t p) {
    if (rule == NoValue::Never) return;
    const x86::Xmm l = in_register(operand, p);
    if (lanes_ > 1) return fail_on_either(rule, l, p);
    switch (rule) {
      case NoValue::Never: break;
      case NoValue::Division:
        emit(COMPARE, l, pooled(0.0));
        a_.je(no_value_);  // 0, -0 or NaN
        break;
      case NoValue::Arc: {
        const x86::Xmm magnitude = scratch(p);
        if (vex_) {
          a_.vandpd(magnitude, l, mask(~SIGN_BIT));
        } else {
          a_.movapd(magnitude, l);
          a_.andpd(magnitude, mask(~SIGN_BIT));
        }
        emit(COMPARE, magnitude, pooled(1.0));
        a_.ja(no_value_);  // 1 < |l|
        a_.jp(no_value_);  // NaN
        break;
      }
      case NoValue::Logarithm:
        emit(COMPARE, zero(p), l);
        a_.jae(no_value_);  // 0 >= l; NaN passes
        break;
      case NoValue::Root:
        emit(COMPARE, zero(p), l);
        a_.ja(no_value_);  // 0 > l; NaN and -0 pass
        break;
    }
  }

  // The packed tests: a mask of the lanes that fail, and its sign bits to a branch. Only
  // the rules of code without calls come here: the arc functions and logarithms call.
  void fail_on_either(NoValue rule, const x86::Xmm& l, std::uint32_t p) {
    switch (rule) {
      case NoValue::Division:
        if (vex_) {
          lanes_failing(p, [&](const x86::Xmm& t) { compare_lanes(t, l, EQUAL_OR_NAN); });
        } else {
          lanes_failing(p, [&](const x86::Xmm& t) { a_.movapd(t, l), a_.cmppd(t, pooled(0.0), EQUAL); });
          lanes_failing(p, [&](const x86::Xmm& t) { a_.movapd(t, l), a_.cmppd(t, t, UNORDERED); });
        }
        break;
      case NoValue::Root:  // l < 0; NaN and -0 pass
        lanes_failing(p, [&](const x86::Xmm& t) {
          if (vex_) return compare_lanes(t, l, LESS);
          a_.movapd(t, l), a_.cmppd(t, pooled(0.0), LESS);
        });
        break;
      default: failed_ = true;
    }
  }
  template <typename Compare>
  void lanes_failing(std::uint32_t p, Compare compare) {
    const x86::Xmm t = scratch(p);
    compare(t);
    if (vex_) {
      a_.emit(I::kIdVmovmskpd, x86::eax, wide(t));
    } else {
      a_.movmskpd(x86::eax, t);
    }
    a_.test(x86::eax, x86::eax);
    a_.jnz(no_value_);
  }

  // t = the lanes of l where l predicate 0 holds, in VEX.
  void compare_lanes(const x86::Xmm& t, const x86::Xmm& l, std::uint32_t predicate) {
    a_.emit(I::kIdVcmppd, wide(t), wide(l), pooled(0.0), Imm(predicate));
  }

  bool divides_safely(std::uint32_t divisor) const {
    return program_.is_constant(divisor) && !division_fails(constant_of(divisor));
  }

  double constant_of(std::uint32_t reg) const { return program_.constants[reg - FIRST_CONSTANT]; }
  bool is_constant(std::uint32_t reg, double value) const {
    return program_.is_constant(reg) && constant_of(reg) == value;
  }

  // Where values live.
  InstId id(const Form& form) const {
    if (lanes_ > 1) return vex_ ? form.vex_packed : form.sse_packed;
    return vex_ ? form.vex : form.sse;
  }
  void emit(Form form, const Operand& a, const Operand& b) { a_.emit(id(form), wide(a), wide(b)); }
  // Four lanes are a ymm register; values are known by their xmm names throughout.
  Operand wide(const Operand& operand) const {
    if (lanes_ == 4 && operand.isReg()) return x86::ymm(operand.as<x86::Reg>().id());
    return operand;
  }
  x86::Mem lanes_at(const x86::Gp& at) const { return x86::ptr(at, 0, 8 * lanes_); }

  bool used_at(std::uint32_t v, std::uint32_t p) const {
    return std::binary_search(uses_[v].begin(), uses_[v].end(), p);
  }
  std::uint32_t next_use(std::uint32_t v, std::uint32_t p) const {
    auto later = std::upper_bound(uses_[v].begin(), uses_[v].end(), p);
    return later == uses_[v].end() ? NEVER : *later;
  }
  bool pinned(std::uint32_t v) const { return looping_ && !calls_ && (v == REGISTER_X || v == REGISTER_Y); }
  bool dies_at(std::uint32_t v, std::uint32_t p) const { return !pinned(v) && next_use(v, p) == NEVER; }

  void hold(std::uint32_t v, int id) {
    holds_[id] = static_cast<std::int64_t>(v);
    held_in_[v] = id;
  }
  void release(int id) {
    if (id == NONE || holds_[id] == NONE) return;
    held_in_[holds_[id]] = NONE;
    holds_[id] = NONE;
  }
  void release_dead(std::uint32_t p) {
    const Instruction& in = program_.code[order_[p]];
    if (dies_at(in.left, p)) release(held_in_[in.left]);
    if (reads_right(in.op) && dies_at(in.right, p)) release(held_in_[in.right]);
  }

  // A free register, else the one whose value is needed last (stored first). The operands
  // of the instruction at p keep theirs.
  int allocate(std::uint32_t p) {
    for (int id = 0; id < XMM_COUNT; ++id)
      if (holds_[id] == NONE) return id;
    int victim = NONE;
    std::uint32_t furthest = 0;
    for (int id = 0; id < XMM_COUNT; ++id) {
      const auto v = static_cast<std::uint32_t>(holds_[id]);
      if (pinned(v) || used_at(v, p)) continue;
      if (victim == NONE || next_use(v, p) > furthest) {
        victim = id;
        furthest = next_use(v, p);
      }
    }
    if (victim == NONE) {
      failed_ = true;
      return 15;
    }
    store(static_cast<std::uint32_t>(holds_[victim]));
    release(victim);
    return victim;
  }

  // A register for a test, given back at once.
  x86::Xmm scratch(std::uint32_t p) { return x86::xmm(allocate(p)); }
  x86::Xmm zero(std::uint32_t p) {
    const x86::Xmm reg = scratch(p);
    if (vex_) {
      a_.vxorpd(reg, reg, reg);
    } else {
      a_.xorpd(reg, reg);
    }
    return reg;
  }

  x86::Mem memory(std::uint32_t v) {
    if (program_.is_constant(v)) return pooled(constant_of(v));
    const std::uint32_t slot = v < FIRST_CONSTANT ? v : v - static_cast<std::uint32_t>(program_.constants.size());
    if (lanes_ > 1) {  // below a 16-byte boundary, as the caller leaves rsp + 8
      const auto bytes = 8 * lanes_;
      const auto offset = static_cast<std::int32_t>(bytes * slot);
      return x86::ptr(x86::rsp, wide_in_red_zone_ ? -8 - bytes - offset : offset, bytes);
    }
    const auto offset = static_cast<std::int32_t>(8 * slot);
    return x86::qword_ptr(x86::rsp, in_red_zone_ ? -8 - offset : offset);
  }
  void store(std::uint32_t v) {
    if (stored_[v]) return;
    emit(MOVE, memory(v), x86::xmm(held_in_[v]));
    stored_[v] = true;
  }
  Operand source(std::uint32_t v) {
    if (held_in_[v] != NONE) return x86::xmm(held_in_[v]);
    return memory(v);
  }
  x86::Xmm in_register(std::uint32_t v, std::uint32_t p) {
    if (held_in_[v] != NONE) return x86::xmm(held_in_[v]);
    const int id = allocate(p);
    emit(MOVE, x86::xmm(id), memory(v));
    hold(v, id);
    return x86::xmm(id);
  }
  // A copy in register id for a call or the answer; what the register held is not kept.
  void place(std::uint32_t v, int id) {
    if (held_in_[v] == id) return;
    emit(held_in_[v] != NONE ? COPY : MOVE, x86::xmm(id), source(v));
  }

  // The constants after the code: the two masks first, aligned for their 16-byte reads.
  x86::Mem mask(std::uint64_t bits) { return x86::ptr(pool_, bits == SIGN_BIT ? 0 : 32, 8 * std::max(lanes_, 2)); }
  // For several lanes, the value as often, on a boundary of their size.
  x86::Mem pooled(double value) {
    std::uint64_t bits;
    std::memcpy(&bits, &value, sizeof bits);
    if (lanes_ > 1) {
      auto& at_of = lanes_ == 2 ? pair_at_ : quad_at_;
      if (!at_of.count(bits))
        while (pool_words_.size() % lanes_) pool_words_.push_back(0);
      auto [at, added] = at_of.try_emplace(bits, static_cast<std::int32_t>(8 * pool_words_.size()));
      if (added) pool_words_.insert(pool_words_.end(), static_cast<std::size_t>(lanes_), bits);
      return x86::ptr(pool_, at->second, 8 * lanes_);
    }
    auto [at, added] = pool_at_.try_emplace(bits, static_cast<std::int32_t>(8 * pool_words_.size()));
    if (added) pool_words_.push_back(bits);
    return x86::qword_ptr(pool_, at->second);
  }
  void constant_pool() {
    a_.align(AlignMode::kData, 32);
    a_.bind(pool_);
    a_.embed(pool_words_.data(), pool_words_.size() * sizeof(std::uint64_t));
  }

  x86::Assembler& a_;
  const RegisterProgram& program_;
  std::vector<std::uint32_t> order_;               // indices into program_.code
  std::vector<std::vector<std::uint32_t>> uses_;   // per value, the positions that read it
  std::vector<int> held_in_;                       // per value, its register or NONE
  std::array<std::int64_t, XMM_COUNT> holds_{};    // per register, its value or NONE
  std::vector<bool> stored_;                       // per value, whether memory holds it
  std::vector<std::uint64_t> pool_words_{SIGN_BIT, SIGN_BIT, SIGN_BIT, SIGN_BIT, ~SIGN_BIT, ~SIGN_BIT, ~SIGN_BIT, ~SIGN_BIT};
  std::map<std::uint64_t, std::int32_t> pool_at_;  // a constant's offset in the pool
  std::map<std::uint64_t, std::int32_t> pair_at_;  // and its pair's
  std::map<std::uint64_t, std::int32_t> quad_at_;  // and its four's
  bool vex_;
  bool calls_ = false;
  bool looping_ = false;  // x and y are needed again by the next turn
  std::uint32_t frame_ = 0;  // bytes of stack slots, one per value that is no constant
  bool in_red_zone_ = false;  // the slots lie below the stack pointer, without a frame
  std::uint32_t slots_ = 0;   // one per value that is no constant
  int widest_ = 2;            // the most lanes the array works at once
  bool wide_in_red_zone_ = false;  // and so do the slots of that many lanes
  int lanes_ = 1;             // the points the code being written works at once
  std::uint32_t adjustment_ = 0;  // of the stack pointer, by the entry being written
  std::vector<x86::Gp> saved_;  // the registers the entry being written saves
  bool failed_ = false;
  Label no_value_;  // the cold exit of the entry being written
  Label point_done_;  // where an array's point moves on
  Label pool_;
  Label single_;
  Label repeated_;
  Label array_;
};

// Written into read-write pages, which then become read-execute.
std::unique_ptr<MachineCode> place(CodeHolder& code, const Translation& translation) {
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
  auto* const base = static_cast<std::uint8_t*>(pages);
  const auto at = [&](Label label) { return base + code.labelOffset(label); };
  return std::make_unique<MachineCode>(pages, size, reinterpret_cast<SingleEntry>(at(translation.single_entry())),
                                       reinterpret_cast<RepeatedEntry>(at(translation.repeated_entry())),
                                       reinterpret_cast<ArrayEntry>(at(translation.array_entry())));
}

}  // namespace

MachineCode::~MachineCode() { VirtMem::release(pages_, size_); }

Encoding host_encoding() {
  return CpuInfo::host().hasFeature(CpuFeatures::X86::kAVX) ? Encoding::Vex : Encoding::Sse;
}

std::unique_ptr<MachineCode> generate_machine_code(const RegisterProgram& program, std::string* listing,
                                                   Encoding encoding) {
  CodeHolder code;
  ErrorFlag errors;
  StringLogger logger;
  if (code.init(Environment::host()) != kErrorOk) return nullptr;
  code.setErrorHandler(&errors);
  if (listing) code.setLogger(&logger);
  x86::Assembler assembler(&code);
  Translation translation(assembler, program, encoding);
  const bool translated = translation.function();
  if (listing) listing->append(logger.data(), logger.dataSize());
  if (errors.failed || !translated) return nullptr;
  return place(code, translation);
}

#else

MachineCode::~MachineCode() = default;

Encoding host_encoding() { return Encoding::Sse; }

// No generator for this processor: the register program runs instead.
std::unique_ptr<MachineCode> generate_machine_code(const RegisterProgram&, std::string*, Encoding) { return nullptr; }

#endif

}  // namespace engine
