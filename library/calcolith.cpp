// The C interface: handles, errors and arrays over the prepared line of engine_calls.
#include "library/calcolith.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "library/array_blocks.h"
#include "library/engine_calls.h"

using calcolith_library::Formula;
using calcolith_library::Strided;

// The handle owns its prepared line. Handles are made only around a line that exists, so the
// functions below test the handle for null but not the line inside it.
struct calcolith_expr {
  std::unique_ptr<Formula> line;
};

namespace {

void fill_error(calcolith_error* error, int code, int position, const std::string& message) {
  if (error == nullptr) return;
  error->code = code;
  error->position = position;
  // One byte is kept for the closing zero, so a message longer than the field is cut to fit.
  const std::size_t length = std::min(message.size(), sizeof error->message - 1);
  std::memcpy(error->message, message.data(), length);
  error->message[length] = '\0';
}

}  // namespace

extern "C" {

calcolith_expr* calcolith_compile(const char* text, calcolith_error* error) {
  return calcolith_compile_options(text, 0, error);
}

calcolith_expr* calcolith_compile_options(const char* text, unsigned options, calcolith_error* error) {
  try {
    calcolith_library::Refusal refusal;
    // A null text is prepared as an empty line.
    std::unique_ptr<Formula> line =
        calcolith_library::prepare_line(text ? text : "", (options & CALCOLITH_SMART_DECIMAL) != 0, refusal);
    if (!line) {
      fill_error(error, refusal.code, refusal.position, refusal.message);
      return nullptr;
    }
    // Success fills the error too, with code 0 and position -1, so nothing from an earlier call
    // remains in it.
    fill_error(error, 0, -1, "");
    return new calcolith_expr{std::move(line)};
  } catch (const std::bad_alloc&) {
    // Running out of memory becomes an error code here, since a C caller cannot catch an
    // exception.
    fill_error(error, CALCOLITH_ERR_NO_MEMORY, -1, "Out of memory.");
    return nullptr;
  }
}

void calcolith_free(calcolith_expr* e) { delete e; }

int calcolith_eval(const calcolith_expr* e, double x, double y, double* value) {
  // The value goes to a local first, so the caller's variable is written only when 1 is returned.
  double result;
  if (e == nullptr || value == nullptr || !e->line->evaluate(x, y, result)) return 0;
  *value = result;
  return 1;
}

void calcolith_eval_array(const calcolith_expr* e, const double* x, const double* y, double* out, size_t n) {
  // Stride 1 means neighbouring elements, and 0 threads leaves the number to the pool.
  calcolith_eval_strided(e, x, 1, y, 1, out, 1, n, 0);
}

void calcolith_eval_strided(const calcolith_expr* e, const double* x, ptrdiff_t x_stride, const double* y,
                            ptrdiff_t y_stride, double* out, ptrdiff_t out_stride, size_t n, int threads) {
  if (e == nullptr || n == 0) return;
  const Strided<const double> xs{x, x_stride}, ys{y, y_stride};
  const Strided<double> outs{out, out_stride};
  try {
    calcolith_library::evaluate_blocks(*e->line, xs, ys, outs, n, threads);
  } catch (const std::exception&) {
    // Starts again from point 0, since some blocks may already be written; evaluating a point
    // twice gives the same value.
    e->line->evaluate_points(xs, ys, outs, 0, n);  // no threads to be had: the caller's alone
  }
}

// The derivative is a handle of its own, to be freed separately from e. Null stands for a null
// handle, a line that yields no derivative or a lack of memory alike.
calcolith_expr* calcolith_derive(const calcolith_expr* e, char variable) {
  if (e == nullptr) return nullptr;
  try {
    std::unique_ptr<Formula> line = e->line->derive(variable);
    return line ? new calcolith_expr{std::move(line)} : nullptr;
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}

// A null handle gives an empty string rather than null, so the result can be printed untested.
const char* calcolith_text(const calcolith_expr* e) { return e ? e->line->text().c_str() : ""; }

const char* calcolith_typeset(const calcolith_expr* e) { return e ? e->line->typeset().c_str() : ""; }

const char* calcolith_version(void) { return CALCOLITH_RELEASE; }

}  // extern "C"
