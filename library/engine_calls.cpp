#include "library/engine_calls.h"

#include <cmath>
#include <cstring>
#include <limits>
#include <mutex>

#include "engine/compiled_tree.h"
#include "engine/error_messages.h"
#include "engine/globals.h"
#include "engine/line_limits.h"
#include "engine/variant.h"
#include "library/calcolith.h"
#include "prompt/expression_stages.h"
#include "typeset/back_builder.h"
#include "typeset/output_box_text.h"
#include "typeset/output_tree.h"

namespace calcolith_library {
namespace {

// The engine reads its switches and leaves its error in globals, and two of its compiled
// forms keep their state there too: whatever touches them goes one at a time.
std::mutex& engine_globals() {
  static std::mutex lock;
  return lock;
}

class EngineLine : public PreparedLine {
 public:
  explicit EngineLine(prompt::PreparedExpression& expression) : root_(std::move(expression.root)) {
    typeset::OutputBox box;
    prompt::typeset_expression(expression.tree.get(), box);
    typeset_ = typeset::output_box_text(box);
    typeset::free_output_box(box);
    typeset::strip_parentheses(expression.tree);
    typeset::build_back(expression.tree.get(), text_);
    typeset::free_output_tree(expression.tree);
    compiled_ = engine::compile_tree(root_.get());
  }
  ~EngineLine() override {
    compiled_.reset();  // the tree walk form reads the tree
    engine::free_parse_tree(root_);
  }

  bool evaluate(double x, double y, double& value) const override {
    std::unique_lock<std::mutex> hold(engine_globals(), std::defer_lock);
    if (!reentrant()) hold.lock();
    return compiled_->evaluate(x, y, value) == 1 && !std::isnan(value);
  }
  void evaluate_points(Strided<const double> x, Strided<const double> y, Strided<double> out, std::size_t begin,
                       std::size_t end) const override {
    constexpr double NO_VALUE = std::numeric_limits<double>::quiet_NaN();
    std::unique_lock<std::mutex> hold(engine_globals(), std::defer_lock);
    if (!reentrant()) hold.lock();
    const engine::CompiledTree& compiled = *compiled_;
    for (std::size_t i = begin; i < end; ++i) {
      double value;
      out[i] = compiled.evaluate(x[i], y[i], value) == 1 && !std::isnan(value) ? value : NO_VALUE;
    }
  }
  bool reentrant() const override { return compiled_->reentrant(); }

 private:
  std::unique_ptr<engine::ParseNode> root_;
  std::unique_ptr<engine::CompiledTree> compiled_;
};

// The parser lengthens the line with the signs of implicit multiplication, and the editor
// drops what cannot be typed: walk both to find the fault's place in the caller's text.
int position_in_text(const char* text, const char* line, const char* fault) {
  std::size_t t = 0;
  for (const char* c = line; c < fault; ++c) {
    while (text[t] != '\0' && text[t] != *c && !(*c == '*' && text[t] != '*')) ++t;
    if (text[t] == *c) ++t;  // else a sign the parser put in
  }
  while (text[t] != '\0' && text[t] != *fault) ++t;
  return text[t] == '\0' && *fault != '\0' ? -1 : static_cast<int>(t);
}

void refuse(Refusal& refusal, int code, int position, std::string message) {
  refusal.code = code;
  refusal.position = position;
  refusal.message = std::move(message);
}

void refuse_line(Refusal& refusal, const char* text, const char* line, const char* fault) {
  const engine::ErrorMessage* message = engine::error_message(engine::engine_error);
  const bool placed = fault != nullptr && engine::engine_error != engine::ERR_PERMANENT_COMPUTING &&
                      engine::engine_error != engine::ERR_NO_INPUT;
  refuse(refusal, engine::engine_error, placed ? position_in_text(text, line, fault) : -1,
         message ? message->text : "");
}

}  // namespace

std::unique_ptr<PreparedLine> prepare_line(const char* text, bool smart_decimal, Refusal& refusal) {
  const std::lock_guard<std::mutex> hold(engine_globals());
  engine::set_program_variant(engine::Variant::Workbench);
  engine::smart_decimal = smart_decimal ? 1 : 0;
  char line[engine::LINE_BUFFER_SIZE];
  prompt::PreparedExpression expression;
  std::string refusal_lines;
  switch (prompt::prepare_script_line(text, line, expression, refusal_lines)) {
    case prompt::ScriptLine::Ready: return std::make_unique<EngineLine>(expression);
    case prompt::ScriptLine::TooLong:
      refuse(refusal, CALCOLITH_ERR_TOO_LONG, -1,
             "The expression is longer than a line (" + std::to_string(engine::longest_input_line()) +
                 " characters).");
      return nullptr;
    case prompt::ScriptLine::Refused: refuse_line(refusal, text, line, expression.fault); return nullptr;
  }
  return nullptr;
}

}  // namespace calcolith_library
