#include "library/engine_calls.h"

#include <cctype>
#include <cmath>
#include <limits>
#include <mutex>

#include "engine/compiled_tree.h"
#include "engine/engine_error.h"
#include "engine/line_limits.h"
#include "engine/prepared_line.h"
#include "engine/variant.h"
#include "library/calcolith.h"
#include "prompt/expression_stages.h"
#include "typeset/back_builder.h"
#include "typeset/output_box_text.h"
#include "typeset/output_tree.h"

namespace calcolith_library {
namespace {

constexpr engine::Variant VARIANT = engine::Variant::Workbench;  // the text is read as calcolith reads it

class EngineLine : public Formula {
 public:
  EngineLine(engine::PreparedLine prepared, const char* source, const engine::ParseOptions& options)
      : prepared_(std::move(prepared)), source_(source), options_(options) {}

  bool evaluate(double x, double y, double& value) const override {
    return prepared_.compiled->evaluate(x, y, value) == 1 && !std::isnan(value);
  }
  void evaluate_points(Strided<const double> x, Strided<const double> y, Strided<double> out, std::size_t begin,
                       std::size_t end) const override {
    constexpr double NO_VALUE = std::numeric_limits<double>::quiet_NaN();
    const engine::CompiledTree& compiled = *prepared_.compiled;
    for (std::size_t i = begin; i < end; ++i) {
      double value;
      out[i] = compiled.evaluate(x[i], y[i], value) == 1 && !std::isnan(value) ? value : NO_VALUE;
    }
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
    typeset::OutputBox box;
    prompt::typeset_expression(expression.tree.get(), box, VARIANT);
    typeset_ = typeset::output_box_text(box);
    typeset::free_output_box(box);
    typeset::strip_parentheses(expression.tree);
    typeset::build_back(expression.tree.get(), text_);
    prompt::release_prepared(expression);
  }

  engine::PreparedLine prepared_;
  std::string source_;
  engine::ParseOptions options_;
  mutable std::once_flag written_;
  mutable std::string text_;     // written back as the workbench writes a selection
  mutable std::string typeset_;  // the lines --typeset prints
};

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
  if (refused.code == 0) return {CALCOLITH_ERR_TOO_LONG, -1, refused.message};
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
