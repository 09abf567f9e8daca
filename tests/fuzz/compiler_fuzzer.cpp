// Any line that folds, compiled into machine code and into the register program: both give
// the tree walk's answers, every value bit and every "no value", at fixed points that
// include 0, -0, the infinities and NaN, and at points the input brings after its first
// line break (16 bytes each: x, then y, as raw doubles).
#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "engine/compiled_tree.h"
#include "engine/engine.h"
#include "tests/engine/engine_test_support.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/tools/prepared_tree.h"

namespace {

using engine::CompiledKind;
using engine::ParseNode;
using fuzz::check;

constexpr double INF = std::numeric_limits<double>::infinity();
// 1e308 is close enough to the largest double that doubling it overflows, and 5e-324 is the
// smallest subnormal, so halving it rounds to zero.
constexpr double FIXED_POINTS[][2] = {
    {0.0, 0.0}, {-0.0, 1.0}, {INF, -INF}, {std::numeric_limits<double>::quiet_NaN(), 2.0},
    {1.5, 0.5}, {-1.0, 1e308}, {5e-324, -2.0}, {0.5, -0.5},
};
// The cap counts the fixed points too: with eight of those, at most eight more come from the
// input.
constexpr std::size_t MOST_POINTS = 16;

struct Point {
  double x, y;
};

// A tail shorter than 16 bytes is dropped: 40 extra bytes give two points and leave 8 unread.
std::vector<Point> points(const std::uint8_t* extra, std::size_t size) {
  std::vector<Point> all;
  for (const auto& p : FIXED_POINTS) all.push_back({p[0], p[1]});
  for (std::size_t at = 0; at + 16 <= size && all.size() < MOST_POINTS; at += 16) {
    Point p;
    // Copied bytewise because the input has no promised alignment for a double; any bit pattern is
    // accepted, NaN payloads included.
    std::memcpy(&p.x, extra + at, 8);
    std::memcpy(&p.y, extra + at + 8, 8);
    all.push_back(p);
  }
  return all;
}

// Both results start from this value, so a form that writes its output without having a value
// shows up in the bit comparison.
constexpr double UNTOUCHED = -7.5;

void check_forms(const ParseNode* root, const std::vector<Point>& at) {
  const auto machine = engine::compile_tree(root, CompiledKind::Machine);
  const auto program = engine::compile_tree(root, CompiledKind::Program);
  check(machine != nullptr && program != nullptr, "compiling always gives a form");
  for (const Point& p : at) {
    double want = UNTOUCHED;
    const std::int16_t want_ok = engine::evaluate_tree(root, p.x, p.y, want);
    for (const engine::CompiledTree* form : {machine.get(), program.get()}) {
      double got = UNTOUCHED;
      check(form->evaluate(p.x, p.y, got) == want_ok, "a compiled form has a value exactly where the tree has");
      check(engine_test::same_answer_bits(got, want), "a compiled form gives the tree's bits, and leaves a failure untouched");
    }
  }
}

// A line that yields no tree is passed over, since there is nothing to compare.
void run_line(const char* given, engine::Variant variant, const std::vector<Point>& at) {
  const std::unique_ptr<ParseNode> root = test_tools::prepared_tree(given, {false, variant});
  if (root) check_forms(root.get(), at);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::uint8_t* end = std::find(data, data + size, '\n');
  char given[engine::LINE_BUFFER_SIZE] = {};
  // Stopping one short of the buffer keeps the last zero as terminator. An overlong line is cut,
  // yet its points still start after the line break.
  const std::size_t length = std::min(static_cast<std::size_t>(end - data),
                                      static_cast<std::size_t>(engine::LINE_BUFFER_SIZE - 1));
  if (length > 0) std::memcpy(given, data, length);
  // For "x", a line break and 16 bytes, size is 18 and end is at 1, so rest is 16: one point.
  const std::size_t rest = end == data + size ? 0 : static_cast<std::size_t>(data + size - end - 1);
  const std::vector<Point> at = points(end + (rest > 0 ? 1 : 0), rest);
  for (engine::Variant variant : {engine::Variant::Workbench, engine::Variant::Plotter}) run_line(given, variant, at);
  return 0;
}
