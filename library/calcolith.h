/* calcolith.h: the Calcolith expression engine for C and C++ programs.
 *
 * A formula of x and y, as a user types it, is compiled once into a handle and then
 * evaluated at any number of points, from any number of threads. Every value is bit for
 * bit what `calcolith --eval` prints for the same text, x and y. Nothing here prints,
 * aborts or exits: a refusal fills a calcolith_error and returns NULL.
 *
 *   calcolith_error error;
 *   calcolith_expr* f = calcolith_compile("sin(x)*y^2", &error);
 *   if (!f) { fprintf(stderr, "%s (at %d)\n", error.message, error.position); return 1; }
 *   double value;
 *   if (calcolith_eval(f, 1.0, 2.0, &value)) printf("%.17g\n", value);
 *   calcolith_free(f);
 *
 * Link with `pkg-config --cflags --libs calcolith`.
 */
#ifndef CALCOLITH_H
#define CALCOLITH_H

#include <stddef.h>

#if defined(__GNUC__)
#define CALCOLITH_API __attribute__((visibility("default")))
#else
#define CALCOLITH_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef struct calcolith_expr calcolith_expr;

typedef struct {
  int code;          /* the error number the programs use; 0 when there is none */
  int position;      /* 0-based index of the fault in the text; -1 where it has no place */
  char message[128]; /* the programs' own text, such as "Syntax Error." */
} calcolith_error;

/* The error numbers: the programs' own, then the library's. */
enum {
  CALCOLITH_ERR_SYNTAX = 1,
  CALCOLITH_ERR_PERMANENT_COMPUTING = 2, /* a constant part has no value, as in 1/0+x */
  CALCOLITH_ERR_UNBALANCED_PARENTHESES = 3,
  CALCOLITH_ERR_NO_INPUT = 4, /* an empty text, or NULL */
  CALCOLITH_ERR_UNRECOGNIZED_SYMBOL = 6,
  CALCOLITH_ERR_TOO_LONG = 64, /* longer than the workbench's line */
  CALCOLITH_ERR_NO_MEMORY = 65,
  CALCOLITH_ERR_FOREIGN_BYTE = 66 /* a control byte (the tab aside) or one above 127 */
};

/* Options of calcolith_compile_options, or-ed together. */
enum {
  CALCOLITH_SMART_DECIMAL = 1 /* decimals read by the Smart Decimal Handler, as the workbench can */
};

/* The text read as the command line reads it, without Smart Decimal. NULL if refused, with
 * error filled in (error may be NULL). On success error holds code 0. */
CALCOLITH_API calcolith_expr* calcolith_compile(const char* text, calcolith_error* error);
CALCOLITH_API calcolith_expr* calcolith_compile_options(const char* text, unsigned options,
                                                       calcolith_error* error);
/* Releases the handle and its code pages; NULL does nothing. */
CALCOLITH_API void calcolith_free(calcolith_expr* e);

/* 1 with the value, 0 where the point has none (value untouched). */
CALCOLITH_API int calcolith_eval(const calcolith_expr* e, double x, double y, double* value);

/* out[i] = f(x[i], y[i]) for i < n, NaN where a point has no value, on all processors. */
CALCOLITH_API void calcolith_eval_array(const calcolith_expr* e, const double* x, const double* y,
                                        double* out, size_t n);
/* The same with strides counted in doubles: a stride of 0 reads one value for every point
 * (a scalar x or y). threads: how many threads work, 0 for one per processor. The values
 * are the same for any count. out may be x or y itself. */
CALCOLITH_API void calcolith_eval_strided(const calcolith_expr* e, const double* x, ptrdiff_t x_stride,
                                          const double* y, ptrdiff_t y_stride, double* out,
                                          ptrdiff_t out_stride, size_t n, int threads);

/* The derivative with respect to variable, 'x' or 'y', as a new handle, freed as any other
 * (the handle given stays as it was). Its values are those of `calcolith --derive x --eval`:
 * a derivative has a value only where its function, and every derivative taken before it,
 * has one, so the derivative of ln(x), 1/x, has none at -1. Its texts are the derivative's,
 * as --derive with --text and --typeset print them. Derivatives of a derivative are taken
 * in order: deriving by x, then by y, gives the mixed second derivative. NULL for another
 * variable, a NULL handle, or a derivative refused because a constant part of it has no
 * value (ln(-2) in the derivative of (0-2)^x). */
CALCOLITH_API calcolith_expr* calcolith_derive(const calcolith_expr* e, char variable);

/* The expression as the workbench writes it back, and its typeset formula as the lines
 * `calcolith --typeset` prints. Owned by the handle, valid until it is freed. */
CALCOLITH_API const char* calcolith_text(const calcolith_expr* e);
CALCOLITH_API const char* calcolith_typeset(const calcolith_expr* e);

/* The release, such as "2.0.0". */
CALCOLITH_API const char* calcolith_version(void);

#ifdef __cplusplus
}
#endif

#endif
