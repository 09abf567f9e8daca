// The Python module calcolith: libcalcolith on numbers and numpy arrays. An expression is
// called like a ufunc of two operands (broadcasting, out=), gives NaN where there is no
// value, works with the GIL released, and pickles as the text it was compiled from and the
// derivatives taken of it.
#define PY_SSIZE_T_CLEAN
#include <Python.h>
// Has to stand before the numpy header, which reads it to hide the interfaces deprecated as of the
// named API version.
#define NPY_NO_DEPRECATED_API NPY_1_7_API_VERSION
#include <numpy/arrayobject.h>

#include <cmath>
#include <cstring>
#include <limits>

#include "library/calcolith.h"

namespace {

// Created once in PyInit_calcolith and kept for the life of the process; the module holds a
// reference of its own.
PyObject* refused_error = nullptr;

// The object behind calcolith.Expression. It owns expr and one reference to each of the two
// strings, all given up in expression_dealloc. The methods shown here do not change the fields
// after new_expression has set them: derive makes a new object instead.
struct Expression {
  // Must stay first, since the code casts between PyObject* and Expression*.
  PyObject_HEAD
  calcolith_expr* expr;
  PyObject* source;  // the text as given, which pickling sends
  int smart_decimal;
  PyObject* derivation;  // the variables of the derivatives taken, in order: "" for none, "xy"
};

PyTypeObject* expression_type = nullptr;

// RefusedError(message) with the fields of the refusal as attributes.
void raise_refusal(const calcolith_error& error) {
  // The exception is made by hand rather than with PyErr_SetString, so that the attributes can be
  // set on it before it is raised.
  PyObject* exception = PyObject_CallFunction(refused_error, "s", error.message);
  if (exception == nullptr) return;
  PyObject* code = PyLong_FromLong(error.code);
  PyObject* position = PyLong_FromLong(error.position);
  PyObject* message = PyUnicode_FromString(error.message);
  // If one of the values or attributes cannot be made, the chain stops and the error Python set
  // for that failure is raised in place of the refusal.
  if (code && position && message && PyObject_SetAttrString(exception, "code", code) == 0 &&
      PyObject_SetAttrString(exception, "position", position) == 0 &&
      PyObject_SetAttrString(exception, "message", message) == 0)
    PyErr_SetObject(refused_error, exception);
  Py_XDECREF(code);
  Py_XDECREF(position);
  Py_XDECREF(message);
  Py_DECREF(exception);
}

// The new expression owns expr (freed if it cannot be made).
PyObject* new_expression(calcolith_expr* expr, PyObject* source, int smart_decimal, PyObject* derivation) {
  Expression* self = PyObject_New(Expression, expression_type);
  if (self == nullptr) {
    calcolith_free(expr);
    return nullptr;
  }
  self->expr = expr;
  // The callers pass borrowed references or drop their own afterwards, so the object takes its own
  // to both strings.
  Py_INCREF(source);
  self->source = source;
  self->smart_decimal = smart_decimal;
  Py_INCREF(derivation);
  self->derivation = derivation;
  return reinterpret_cast<PyObject*>(self);
}

PyObject* compile(PyObject*, PyObject* args, PyObject* kwargs) {
  static const char* keywords[] = {"text", "smart_decimal", nullptr};
  PyObject* source = nullptr;
  int smart_decimal = 0;
  // The format U accepts a str and nothing else, and p takes the truth value of any object into an
  // int, which is why smart_decimal is not a bool. source is borrowed from the arguments.
  if (!PyArg_ParseTupleAndKeywords(args, kwargs, "U|p:compile", const_cast<char**>(keywords), &source,
                                   &smart_decimal))
    return nullptr;
  Py_ssize_t length = 0;
  const char* text = PyUnicode_AsUTF8AndSize(source, &length);
  if (text == nullptr) return nullptr;
  if (std::strlen(text) != static_cast<std::size_t>(length)) {  // C would read only the part before it
    PyErr_SetString(PyExc_ValueError, "the text holds a NUL character");
    return nullptr;
  }
  calcolith_error error;
  calcolith_expr* expr = calcolith_compile_options(text, smart_decimal ? CALCOLITH_SMART_DECIMAL : 0, &error);
  if (expr == nullptr) {
    raise_refusal(error);
    return nullptr;
  }
  PyObject* none = PyUnicode_FromString("");
  PyObject* self = none ? new_expression(expr, source, smart_decimal, none) : nullptr;
  // new_expression frees expr itself when it fails, so it is freed here just for the case where
  // that call was never made; freeing it in both cases would free it twice.
  if (none == nullptr) calcolith_free(expr);
  Py_XDECREF(none);
  return self;
}

// The derivative with respect to "x" or "y", as a new expression.
PyObject* expression_derive(PyObject* object, PyObject* variable) {
  Expression* self = reinterpret_cast<Expression*>(object);
  if (!PyUnicode_Check(variable)) {
    PyErr_Format(PyExc_TypeError, "derive takes 'x' or 'y', not %.200s", Py_TYPE(variable)->tp_name);
    return nullptr;
  }
  const char* name = PyUnicode_AsUTF8(variable);
  if (name == nullptr) return nullptr;
  if (std::strcmp(name, "x") != 0 && std::strcmp(name, "y") != 0) {
    PyErr_Format(PyExc_ValueError, "derive takes 'x' or 'y', not %R", variable);
    return nullptr;
  }
  // The comparison above leaves exactly "x" or "y", so the first character is the whole name. The
  // derivative is taken of self's expression, which may itself be a derivative.
  calcolith_expr* expr = calcolith_derive(self->expr, name[0]);
  if (expr == nullptr) {
    PyErr_Format(PyExc_ValueError, "the derivative of %R by %s has a constant part without a value", self->source,
                 name);
    return nullptr;
  }
  // The source stays the original text and the variable is added at the end: deriving an
  // expression with derivation "x" by y gives "xy", the order in which rebuild repeats the steps.
  PyObject* derivation = PyUnicode_Concat(self->derivation, variable);
  PyObject* derived = derivation ? new_expression(expr, self->source, self->smart_decimal, derivation) : nullptr;
  if (derivation == nullptr) calcolith_free(expr);
  Py_XDECREF(derivation);
  return derived;
}

// What pickling calls: the text compiled again and every derivative taken again.
PyObject* rebuild(PyObject* module, PyObject* args) {
  PyObject *source = nullptr, *smart_decimal = nullptr, *derivation = nullptr;
  if (!PyArg_ParseTuple(args, "UOU:_rebuild", &source, &smart_decimal, &derivation)) return nullptr;
  // compile parses a tuple of arguments, so the first two values are packed into one, and pickled
  // text passes through the same checks as text from a caller.
  PyObject* compile_args = PyTuple_Pack(2, source, smart_decimal);
  PyObject* expression = compile_args ? compile(module, compile_args, nullptr) : nullptr;
  Py_XDECREF(compile_args);
  const Py_ssize_t count = PyUnicode_GetLength(derivation);
  for (Py_ssize_t i = 0; expression != nullptr && i < count; ++i) {
    PyObject* variable = PyUnicode_Substring(derivation, i, i + 1);
    PyObject* next = variable ? expression_derive(expression, variable) : nullptr;
    Py_XDECREF(variable);
    // Each step replaces the expression by its derivative and drops the earlier one, which the new
    // object does not refer to. A failed step leaves next null, which ends the loop and returns
    // null with that step's error set.
    Py_DECREF(expression);
    expression = next;
  }
  return expression;
}

void expression_dealloc(PyObject* object) {
  Expression* self = reinterpret_cast<Expression*>(object);
  calcolith_free(self->expr);
  Py_XDECREF(self->source);
  Py_XDECREF(self->derivation);
  // The type is read before the object's memory is given back. An instance of a type made by
  // PyType_FromSpec holds a reference to that type, which is dropped last.
  PyTypeObject* type = Py_TYPE(object);
  PyObject_Free(object);
  Py_DECREF(type);
}

// One operand seen in the result's shape: its first element and one stride in doubles
// over the result's elements in C order, when its layout allows one.
struct Operand {
  const double* base;
  npy_intp stride;
};

// The byte strides of a, broadcast to the result's nd dimensions (0 along a repeated one),
// read as one stride over the result's elements in C order; false when no single stride
// walks them. The innermost dimension longer than 1 sets the stride, the others must follow.
bool single_stride(PyArrayObject* a, int nd, const npy_intp* shape, npy_intp& stride) {
  const int own = PyArray_NDIM(a);
  bool found = false;
  npy_intp step = 0, span = 1;  // span: the result's elements below dimension d
  for (int d = nd - 1; d >= 0; --d) {
    // Shapes are aligned at their last dimensions: with nd = 2 and own = 1, d = 1 is the array's
    // dimension 0, and d = 0 gives k = -1, a dimension the array lacks and repeats along.
    const int k = d - (nd - own);
    const npy_intp bytes = k < 0 || PyArray_DIM(a, k) == 1 ? 0 : PyArray_STRIDE(a, k);
    if (shape[d] != 1) {
      if (!found) step = bytes, found = true;
      // A dense 2 by 3 array has byte strides 24 and 8: step becomes 8, span 3, and 24 = 8 * 3
      // passes. A row of 3 repeated over 2 rows has 0 where 24 is needed and fails. A single
      // number has 0 throughout and passes with stride 0.
      if (bytes != step * span) return false;
    }
    span *= shape[d];
  }
  // The stride is handed on in whole doubles, so a byte step such as 12 cannot be expressed.
  if (step % static_cast<npy_intp>(sizeof(double)) != 0) return false;
  stride = step / static_cast<npy_intp>(sizeof(double));
  return true;
}

// The operand as a double array that a single stride walks, copied when it must be.
PyArrayObject* as_operand(PyObject* object, int nd, npy_intp* shape, Operand& operand) {
  PyArrayObject* a = reinterpret_cast<PyArrayObject*>(PyArray_FROM_OTF(object, NPY_DOUBLE, NPY_ARRAY_ALIGNED));
  if (a == nullptr) return nullptr;
  npy_intp stride = 0;
  // No single stride fits, so the operand is written out in the full result shape; numpy's copy
  // does the broadcasting, and the fresh array is dense in C order, hence stride 1.
  if (!single_stride(a, nd, shape, stride)) {
    PyArrayObject* dense = reinterpret_cast<PyArrayObject*>(PyArray_SimpleNew(nd, shape, NPY_DOUBLE));
    if (dense == nullptr || PyArray_CopyInto(dense, a) != 0) {
      Py_XDECREF(dense);
      Py_DECREF(a);
      return nullptr;
    }
    Py_DECREF(a);
    a = dense;
    stride = 1;
  }
  // base points into the returned array, so the caller must hold that array for as long as it
  // reads through operand.
  operand = {static_cast<const double*>(PyArray_DATA(a)), stride};
  return a;
}

bool read_threads(PyObject* threads, int& count) {
  // A count of 0 stands for None, one thread per processor; a caller cannot ask for it with a
  // number, since anything below 1 is refused.
  count = 0;
  if (threads == nullptr || threads == Py_None) return true;
  const long wanted = PyLong_AsLong(threads);
  // PyLong_AsLong returns -1 both for a failure and for the number -1; the latter goes on to the
  // ValueError below.
  if (wanted == -1 && PyErr_Occurred()) return false;
  if (wanted < 1) {
    PyErr_SetString(PyExc_ValueError, "threads must be at least 1, or None for one per processor");
    return false;
  }
  count = wanted > 1024 ? 1024 : static_cast<int>(wanted);
  return true;
}

// The first and one past the last byte an array's elements take.
struct Bytes {
  const char* low;
  const char* high;
};
Bytes bytes_of(PyArrayObject* a) {
  const char* low = static_cast<const char*>(PyArray_DATA(a));
  // With all strides positive the first element is the lowest one, so the range starts out as that
  // element's own bytes and grows by the reach of each dimension.
  const char* high = low + PyArray_ITEMSIZE(a);
  for (int d = 0; d < PyArray_NDIM(a); ++d) {
    if (PyArray_DIM(a, d) == 0) return {low, low};
    // A negative stride moves the low end instead: four doubles read backwards start at the last
    // one, with reach 3 * -8 = -24, so low goes down 24 bytes and high stays 8 above the start.
    const npy_intp reach = (PyArray_DIM(a, d) - 1) * PyArray_STRIDE(a, d);
    (reach < 0 ? low : high) += reach;
  }
  return {low, high};
}

// Writing the result straight into out is safe where out shares no byte with the operand,
// or walks it exactly as the operand is read (each point read before it is written).
bool safe_in_place(PyArrayObject* out, npy_intp out_stride, PyArrayObject* operand, const Operand& read) {
  const Bytes o = bytes_of(out), a = bytes_of(operand);
  // Whole ranges are compared, so two interleaved views such as a[::2] and a[1::2] count as
  // overlapping although they share no element. That costs a temporary array but never changes a
  // result.
  const bool disjoint = o.high <= a.low || a.high <= o.low;
  return disjoint || (static_cast<const void*>(PyArray_DATA(out)) == read.base && out_stride == read.stride);
}

// Numbers only, as numpy's ufuncs take them: None, texts and other objects raise TypeError
// rather than becoming NaN or being read as numbers.
PyArrayObject* numbers(PyObject* object, const char* name) {
  // Converted first without a wished type, so that the type numpy finds can be judged before
  // anything becomes a double.
  PyArrayObject* any = reinterpret_cast<PyArrayObject*>(PyArray_FROM_O(object));
  if (any == nullptr) return nullptr;
  const int type = PyArray_TYPE(any);
  PyArrayObject* a = nullptr;
  if (PyTypeNum_ISBOOL(type) || PyTypeNum_ISNUMBER(type)) {
    // No forced cast is asked for, so numpy itself raises TypeError for numbers it does not count
    // as convertible to double, such as complex ones.
    a = reinterpret_cast<PyArrayObject*>(PyArray_FROM_OTF(reinterpret_cast<PyObject*>(any), NPY_DOUBLE, 0));
  } else {
    PyErr_Format(PyExc_TypeError, "%s must be numbers, not %s", name,
                 object == Py_None ? "None" : PyArray_DESCR(any)->typeobj->tp_name);
  }
  Py_DECREF(any);
  return a;
}

// Broadcasts the operands, picks where to write, evaluates with the GIL released and returns out,
// a float or a new array. Each step runs only if the one before it succeeded, and all paths meet
// at the releases at the end, for which the pointers start as null.
PyObject* evaluate_arrays(Expression* self, PyObject* x, PyObject* y, PyObject* out, int threads) {
  PyArrayObject* xa = numbers(x, "x");
  PyArrayObject* ya = xa ? numbers(y, "y") : nullptr;
  // The iterator is used for the broadcast shape and size alone, not for walking the elements; it
  // raises the error when the shapes do not fit together.
  PyArrayMultiIterObject* both =
      ya ? reinterpret_cast<PyArrayMultiIterObject*>(PyArray_MultiIterNew(2, xa, ya)) : nullptr;
  PyObject* result = nullptr;
  PyArrayObject *xs = nullptr, *ys = nullptr, *target = nullptr;
  if (both != nullptr) {
    const int nd = both->nd;
    npy_intp shape[NPY_MAXDIMS];
    for (int d = 0; d < nd; ++d) shape[d] = both->dimensions[d];
    const npy_intp n = both->size;
    Operand xo{}, yo{};
    xs = as_operand(reinterpret_cast<PyObject*>(xa), nd, shape, xo);
    ys = xs ? as_operand(reinterpret_cast<PyObject*>(ya), nd, shape, yo) : nullptr;
    bool ready = ys != nullptr;
    if (ready && out != nullptr && out != Py_None) {
      // out is never converted, since a converted copy would receive the results in place of the
      // caller's array. The number of dimensions is compared before their lengths, because the
      // comparison of lengths reads nd entries from both lists.
      if (!PyArray_Check(out) || PyArray_TYPE(reinterpret_cast<PyArrayObject*>(out)) != NPY_DOUBLE ||
          !PyArray_ISWRITEABLE(reinterpret_cast<PyArrayObject*>(out))) {
        PyErr_SetString(PyExc_TypeError, "out must be a writeable float64 numpy array");
        ready = false;
      } else if (PyArray_NDIM(reinterpret_cast<PyArrayObject*>(out)) != nd ||
                 !PyArray_CompareLists(PyArray_DIMS(reinterpret_cast<PyArrayObject*>(out)), shape, nd)) {
        PyErr_SetString(PyExc_ValueError, "out does not have the shape the operands broadcast to");
        ready = false;
      }
    }
    npy_intp out_stride = 1;
    if (ready) {
      PyArrayObject* given = out != nullptr && out != Py_None ? reinterpret_cast<PyArrayObject*>(out) : nullptr;
      // Stride 0 would put every result into the same element, so it is accepted for at most one
      // point. Both operands have to pass the overlap test, because writing a point must not
      // change one still to be read from either.
      if (given && single_stride(given, nd, shape, out_stride) && (out_stride != 0 || n <= 1) &&
          safe_in_place(given, out_stride, xs, xo) && safe_in_place(given, out_stride, ys, yo)) {
        Py_INCREF(given);
        target = given;
      } else {
        // Reached without out, and also with an out that cannot be written directly; in that case
        // the results are copied into it after the evaluation.
        target = reinterpret_cast<PyArrayObject*>(PyArray_SimpleNew(nd, shape, NPY_DOUBLE));
        out_stride = 1;
      }
      ready = target != nullptr;
    }
    if (ready) {
      double* data = static_cast<double*>(PyArray_DATA(target));
      // Other Python threads run from here on, so no Python object may be touched until the GIL is
      // back. The references held to xs, ys and target keep those arrays alive meanwhile.
      Py_BEGIN_ALLOW_THREADS
      calcolith_eval_strided(self->expr, xo.base, xo.stride, yo.base, yo.stride, data, out_stride,
                             static_cast<size_t>(n), threads);
      Py_END_ALLOW_THREADS
      if (out != nullptr && out != Py_None) {
        // A target other than out is the temporary array. CopyInto spreads it over whatever layout
        // out has, and a failure there leaves result null.
        if (target != reinterpret_cast<PyArrayObject*>(out) &&
            PyArray_CopyInto(reinterpret_cast<PyArrayObject*>(out), target) != 0)
          ready = false;
        if (ready) {
          Py_INCREF(out);
          result = out;
        }
      } else if (nd == 0) {
        // Operands without dimensions, such as a numpy scalar of an integer type, give a Python
        // float, as plain numbers do.
        result = PyFloat_FromDouble(*data);
      } else {
        Py_INCREF(target);
        result = reinterpret_cast<PyObject*>(target);
      }
    }
  }
  Py_XDECREF(target);
  Py_XDECREF(ys);
  Py_XDECREF(xs);
  Py_XDECREF(reinterpret_cast<PyObject*>(both));
  Py_XDECREF(ya);
  Py_XDECREF(xa);
  return result;
}

// Subclasses pass too, so a bool and numpy's float64 scalar count as plain numbers.
bool plain_number(PyObject* object) { return PyFloat_Check(object) || PyLong_Check(object); }

PyObject* expression_call(PyObject* object, PyObject* args, PyObject* kwargs) {
  static const char* keywords[] = {"x", "y", "out", "threads", nullptr};
  Expression* self = reinterpret_cast<Expression*>(object);
  PyObject *x = nullptr, *y = nullptr, *out = nullptr, *threads = nullptr;
  // The $ makes out and threads keyword-only; y may be left out and is then 0.0.
  if (!PyArg_ParseTupleAndKeywords(args, kwargs, "O|O$OO:__call__", const_cast<char**>(keywords), &x, &y, &out,
                                   &threads))
    return nullptr;
  int count = 0;
  // Checked before the paths divide, so a wrong thread count is an error for single numbers too,
  // although it has no effect on them.
  if (!read_threads(threads, count)) return nullptr;
  PyObject* zero = nullptr;
  if (y == nullptr) y = zero = PyFloat_FromDouble(0.0);
  PyObject* result = nullptr;
  // Two plain numbers skip the arrays altogether, and the GIL stays held for the one evaluation.
  // As soon as either operand is something else, or out is given, both go through evaluate_arrays.
  if ((out == nullptr || out == Py_None) && plain_number(x) && plain_number(y)) {
    const double xv = PyFloat_AsDouble(x), yv = PyFloat_AsDouble(y);
    // An int too large for a double sets OverflowError in the conversion; result then stays null
    // and the error reaches the caller.
    if (!PyErr_Occurred()) {
      double value = std::numeric_limits<double>::quiet_NaN();
      calcolith_eval(self->expr, xv, yv, &value);
      result = PyFloat_FromDouble(value);
    }
  } else {
    result = evaluate_arrays(self, x, y, out, count);
  }
  Py_XDECREF(zero);
  return result;
}

// The call that makes it again: calcolith.compile('x^3').derive('x').
PyObject* expression_repr(PyObject* object) {
  Expression* self = reinterpret_cast<Expression*>(object);
  PyObject* text = self->smart_decimal ? PyUnicode_FromFormat("calcolith.compile(%R, smart_decimal=True)", self->source)
                                       : PyUnicode_FromFormat("calcolith.compile(%R)", self->source);
  const Py_ssize_t count = PyUnicode_GetLength(self->derivation);
  for (Py_ssize_t i = 0; text != nullptr && i < count; ++i) {
    const Py_UCS4 variable = PyUnicode_ReadChar(self->derivation, i);
    // A derivation "xy" adds .derive('x') and then .derive('y') to the text, in the order they
    // were taken.
    PyObject* longer = PyUnicode_FromFormat("%U.derive('%c')", text, static_cast<int>(variable));
    Py_DECREF(text);
    text = longer;
  }
  return text;
}

// An expression without derivatives pickles as compile(text, smart_decimal), as it always has.
PyObject* expression_reduce(PyObject* object, PyObject*) {
  Expression* self = reinterpret_cast<Expression*>(object);
  const bool derived = PyUnicode_GetLength(self->derivation) > 0;
  PyObject* module = PyImport_ImportModule("calcolith");
  // Pickle stores a function by its module and name, so renaming compile or _rebuild would leave
  // existing pickles unreadable.
  PyObject* function = module ? PyObject_GetAttrString(module, derived ? "_rebuild" : "compile") : nullptr;
  Py_XDECREF(module);
  if (function == nullptr) return nullptr;
  PyObject* smart_decimal = self->smart_decimal ? Py_True : Py_False;
  // N hands over the reference to function, while O takes new ones to the rest, so nothing is left
  // to release here.
  if (derived) return Py_BuildValue("N(OOO)", function, self->source, smart_decimal, self->derivation);
  return Py_BuildValue("N(OO)", function, self->source, smart_decimal);
}

PyObject* expression_text(PyObject* object, void*) {
  return PyUnicode_FromString(calcolith_text(reinterpret_cast<Expression*>(object)->expr));
}

PyObject* expression_typeset(PyObject* object, void*) {
  return PyUnicode_FromString(calcolith_typeset(reinterpret_cast<Expression*>(object)->expr));
}

PyObject* expression_source(PyObject* object, void*) {
  PyObject* source = reinterpret_cast<Expression*>(object)->source;
  // The getter must return a reference the caller owns; the object keeps its own.
  Py_INCREF(source);
  return source;
}

PyMethodDef expression_methods[] = {
    {"__reduce__", expression_reduce, METH_NOARGS, "Pickled as the text it was compiled from and its derivatives."},
    {"derive", expression_derive, METH_O,
     "derive(variable): the derivative with respect to 'x' or 'y' as a new expression, as calcolith --derive "
     "gives it: NaN wherever this expression has no value. ValueError for another variable, or where a "
     "constant part of the derivative has no value."},
    {nullptr, nullptr, 0, nullptr},
};

PyGetSetDef expression_properties[] = {
    {"text", expression_text, nullptr, "The expression as the workbench writes it back.", nullptr},
    {"typeset", expression_typeset, nullptr, "The typeset formula, as calcolith --typeset prints it.", nullptr},
    {"source", expression_source, nullptr, "The text it was compiled from.", nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

PyType_Slot expression_slots[] = {
    {Py_tp_dealloc, reinterpret_cast<void*>(expression_dealloc)},
    {Py_tp_call, reinterpret_cast<void*>(expression_call)},
    {Py_tp_repr, reinterpret_cast<void*>(expression_repr)},
    {Py_tp_methods, expression_methods},
    {Py_tp_getset, expression_properties},
    {Py_tp_doc,
     const_cast<char*>("f(x, y=0.0, *, out=None, threads=None): the value at x and y. Numbers give a float, "
                       "arrays a float64 array by numpy's broadcasting; NaN where there is no value. threads: "
                       "how many threads work on arrays, None for one per processor.")},
    {0, nullptr},
};

// The type has no garbage collection flag, which fits PyObject_New and PyObject_Free above; adding
// the flag would require the GC versions of both.
PyType_Spec expression_spec = {"calcolith.Expression", sizeof(Expression), 0, Py_TPFLAGS_DEFAULT, expression_slots};

PyMethodDef module_functions[] = {
    {"compile", reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(compile)), METH_VARARGS | METH_KEYWORDS,
     "compile(text, smart_decimal=False): the expression read as the command line reads it. A refusal "
     "raises RefusedError."},
    {"_rebuild", rebuild, METH_VARARGS, "_rebuild(text, smart_decimal, derivation): what pickling calls."},
    {nullptr, nullptr, 0, nullptr},
};

// The size -1 says that the module keeps its state in globals, here the type and the exception,
// and so does not support several interpreters.
PyModuleDef module_definition = {
    PyModuleDef_HEAD_INIT, "calcolith",
    "Calcolith's expression engine on numbers and numpy arrays: compile a formula of x and y once, "
    "evaluate it on arrays with every processor.",
    -1, module_functions, nullptr, nullptr, nullptr, nullptr,
};

}  // namespace

PyMODINIT_FUNC PyInit_calcolith(void) {
  // Loads numpy's function table, which the PyArray calls go through; the macro returns from this
  // function with an error set when numpy cannot be imported.
  import_array();
  PyObject* module = PyModule_Create(&module_definition);
  if (module == nullptr) return nullptr;
  expression_type = reinterpret_cast<PyTypeObject*>(PyType_FromSpec(&expression_spec));
  refused_error = PyErr_NewExceptionWithDoc(
      "calcolith.RefusedError", "A text the engine refuses: .code, .position (-1 where it has no place), .message.",
      PyExc_ValueError, nullptr);
  // PyModule_AddObjectRef takes its own reference, so the two globals keep theirs and stay usable
  // even if a script deletes the names from the module.
  if (expression_type == nullptr || refused_error == nullptr ||
      PyModule_AddObjectRef(module, "Expression", reinterpret_cast<PyObject*>(expression_type)) != 0 ||
      PyModule_AddObjectRef(module, "RefusedError", refused_error) != 0 ||
      PyModule_AddStringConstant(module, "__version__", calcolith_version()) != 0) {
    Py_DECREF(module);
    return nullptr;
  }
  return module;
}
