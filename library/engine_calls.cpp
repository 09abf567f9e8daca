#include "library/engine_calls.h"

#include <cctype>
#include <cmath>
#include <mutex>
#include <optional>

#include "engine/compiled_tree.h"
#include "engine/engine_error.h"
#include "engine/line_limits.h"
#include "engine/prepared_line.h"
#include "engine/variant.h"
#include "library/calcolith.h"
#include "prompt/derived_stages.h"
#include "prompt/expression_stages.h"
#include "typeset/back_builder.h"
#include "typeset/output_box_text.h"
#include "typeset/output_tree.h"

namespace calcolith_library {
namespace {

constexpr engine::Variant VARIANT = engine::Variant::Workbench;  // the text is read as calcolith reads it

// The texts of a prepared expression: its typeset formula, then (the layout's parentheses
// gone, since the Back Builder writes its own) the text written back.
void texts_of(prompt::PreparedExpression& expression, std::string& text, std::string& typeset) {
  typeset::OutputBox box;
  prompt::typeset_expression(expression.tree.get(), box, VARIANT);
  typeset = typeset::output_box_text(box);
  typeset::free_output_box(box);
  typeset::strip_parentheses(expression.tree);
  typeset::build_back(expression.tree.get(), text);
}

std::unique_ptr<Formula> derived(const std::string& source, const engine::ParseOptions& options,
                                 prompt::Derivation derivation, char variable);

class EngineLine : public Formula {
 public:
  EngineLine(engine::PreparedLine prepared, const char* source, const engine::ParseOptions& options)
      : prepared_(std::move(prepared)), source_(source), options_(options) {}

  std::unique_ptr<Formula> derive(char variable) const override { return derived(source_, options_, {}, variable); }

  bool evaluate(double x, double y, double& value) const override {
    return prepared_.compiled->evaluate(x, y, value) == 1 && !std::isnan(value);
  }
  void evaluate_points(Strided<const double> x, Strided<const double> y, Strided<double> out, std::size_t begin,
                       std::size_t end) const override {
    prepared_.compiled->evaluate_array(&x[begin], x.stride, &y[begin], y.stride, &out[begin], out.stride, end - begin);
  }
  const std::string& text() const override {
    std::call_once(written_, [this] { write_texts(); });
    return text_;
  }
  const std::string& typeset() const override {
    std::call_once(written_, [this] { write_texts(); });
    return typeset_;
  }

 private:
  // The formula keeps the constants as typed, so the texts come from the Output Tree of the
  // line as the command line prepares it, made when first asked for.
  void write_texts() const {
    char line[engine::LINE_BUFFER_SIZE];
    prompt::PreparedExpression expression;
    std::string refusal;
    if (prompt::prepare_script_line(source_, options_, line, expression, refusal) != prompt::ScriptLine::Ready)
      return;
    texts_of(expression, text_, typeset_);
    prompt::release_prepared(expression);
  }

  engine::PreparedLine prepared_;
  std::string source_;
  engine::ParseOptions options_;
  mutable std::once_flag written_;
  mutable std::string text_;     // written back as the workbench writes a selection
  mutable std::string typeset_;  // the lines --typeset prints
};

// A line and its derivatives as the command line's --derive makes them, the guard of the
// stages included; the texts are the last stage's, written when first asked for.
class DerivedFormula : public Formula {
 public:
  DerivedFormula(prompt::DerivedLine line, std::string source, const engine::ParseOptions& options,
                 prompt::Derivation derivation)
      : line_(std::move(line)),
        compiled_(std::in_place, line_),
        source_(std::move(source)),
        options_(options),
        derivation_(std::move(derivation)) {}
  ~DerivedFormula() override {
    compiled_.reset();  // the tree walk form reads the trees
    prompt::release_derived(line_);
  }
  DerivedFormula(const DerivedFormula&) = delete;
  DerivedFormula& operator=(const DerivedFormula&) = delete;

  bool evaluate(double x, double y, double& value) const override { return compiled_->evaluate(x, y, value) == 1; }
  void evaluate_points(Strided<const double> x, Strided<const double> y, Strided<double> out, std::size_t begin,
                       std::size_t end) const override {
    compiled_->evaluate_array(&x[begin], x.stride, &y[begin], y.stride, &out[begin], out.stride, end - begin);
  }
  const std::string& text() const override {
    std::call_once(written_, [this] { texts_of(line_.shown(), text_, typeset_); });
    return text_;
  }
  const std::string& typeset() const override {
    std::call_once(written_, [this] { texts_of(line_.shown(), text_, typeset_); });
    return typeset_;
  }
  std::unique_ptr<Formula> derive(char variable) const override {
    return derived(source_, options_, derivation_, variable);
  }

 private:
  mutable prompt::DerivedLine line_;  // the last stage's tree is stripped when the texts are written
  std::optional<prompt::CompiledStages> compiled_;
  std::string source_;
  engine::ParseOptions options_;
  prompt::Derivation derivation_;
  mutable std::once_flag written_;
  mutable std::string text_;
  mutable std::string typeset_;
};

// The source read again and every derivative taken again, as --derive does from the text.
std::unique_ptr<Formula> derived(const std::string& source, const engine::ParseOptions& options,
                                 prompt::Derivation derivation, char variable) {
  if (variable != 'x' && variable != 'y') return nullptr;
  derivation.push_back(variable == 'x' ? engine::KIND_X : engine::KIND_Y);
  char text[engine::LINE_BUFFER_SIZE];
  prompt::DerivedLine line;
  std::string refusal;
  if (prompt::prepare_script_line(source, options, text, line.stages.emplace_back(), refusal) !=
      prompt::ScriptLine::Ready) {
    prompt::release_derived(line);
    return nullptr;
  }
  if (!prompt::add_derivatives(line, derivation)) return nullptr;
  return std::make_unique<DerivedFormula>(std::move(line), source, options, std::move(derivation));
}

// The canonical line drops what cannot be typed and the blanks, is in lower case, and the
// parser lengthens it with the signs of implicit multiplication: walk it beside the
// caller's text to find the fault's place there.
int position_in_text(const char* text, const std::string& line, std::size_t fault) {
  const auto same = [](char a, char b) {
    return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
  };
  std::size_t t = 0;
  for (std::size_t i = 0; i < fault && i < line.size(); ++i) {
    const char c = line[i];
    while (text[t] != '\0' && !same(text[t], c) && !(c == '*' && text[t] != '*')) ++t;
    if (same(text[t], c)) ++t;  // else a sign the parser put in
  }
  if (fault >= line.size()) return static_cast<int>(t);  // at the line's end
  while (text[t] != '\0' && !same(text[t], line[fault])) ++t;
  return text[t] == '\0' ? -1 : static_cast<int>(t);
}

Refusal refusal_of(const engine::PreparedLine& prepared, const char* text) {
  const engine::Refusal& refused = prepared.refusal;
  if (refused.line == engine::LineText::TooLong) return {CALCOLITH_ERR_TOO_LONG, -1, refused.message};
  if (refused.line == engine::LineText::ForeignByte)
    return {CALCOLITH_ERR_FOREIGN_BYTE, static_cast<int>(refused.position), refused.message};
  const bool placed = refused.code != engine::ERR_PERMANENT_COMPUTING && refused.code != engine::ERR_NO_INPUT;
  return {refused.code, placed ? position_in_text(text, prepared.text, refused.position) : -1, refused.message};
}

}  // namespace

std::unique_ptr<Formula> prepare_line(const char* text, bool smart_decimal, Refusal& refusal) {
  const engine::ParseOptions options{smart_decimal, VARIANT};
  engine::PreparedLine prepared = engine::prepare_line(text, options);
  if (!prepared.ready()) {
    refusal = refusal_of(prepared, text);
    return nullptr;
  }
  return std::make_unique<EngineLine>(std::move(prepared), text, options);
}

}  // namespace calcolith_library
