#pragma once
// Every call the library makes into the engine goes through here: a line prepared as the
// command line prepares it, and the compiled form that evaluates it, from any number of
// threads. Nothing of the engine's own types shows, so the rest of the library does not
// follow its changes.
#include <cstddef>
#include <memory>
#include <string>

namespace calcolith_library {

// One operand or the result: element i is at base[i * stride] (a stride of 0 repeats it).
template <typename T>
struct Strided {
  T* base;
  std::ptrdiff_t stride;
  T& operator[](std::size_t i) const { return base[static_cast<std::ptrdiff_t>(i) * stride]; }
};

struct Refusal {
  int code = 0;       // the engine's error number, or one of the library's own
  int position = -1;  // index into the caller's text, -1 where the fault has no place
  std::string message;
};

class Formula {
 public:
  virtual ~Formula() = default;
  // true with the value, false where the point has none (NaN counts as none).
  virtual bool evaluate(double x, double y, double& value) const = 0;
  // out[i] = the value at x[i], y[i] for begin <= i < end, NaN where there is none.
  virtual void evaluate_points(Strided<const double> x, Strided<const double> y, Strided<double> out,
                               std::size_t begin, std::size_t end) const = 0;
  // As the workbench writes the expression back, and the lines --typeset prints.
  virtual const std::string& text() const = 0;
  virtual const std::string& typeset() const = 0;
  // The derivative with respect to 'x' or 'y' as --derive gives it, with a value only where
  // this formula has one; null for another variable or a derivative refused.
  virtual std::unique_ptr<Formula> derive(char variable) const = 0;
};

// The line read as the command line reads it; null with refusal filled in when refused.
std::unique_ptr<Formula> prepare_line(const char* text, bool smart_decimal, Refusal& refusal);

}  // namespace calcolith_library
