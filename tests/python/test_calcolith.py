"""The module calcolith as a numpy user meets it."""
import os
import pickle
import struct
import subprocess
import threading
import time

import numpy as np
import pytest

import calcolith

PROGRAM = os.environ.get("CALCOLITH_PROGRAM")


def bits(v):
    return struct.pack("<d", v)


@pytest.mark.skipif(PROGRAM is None, reason="CALCOLITH_PROGRAM names the built program")
@pytest.mark.parametrize("text", ["sin(x^2+y^2)^2-3/4", "2x y+1/(x-y)", "log(abs(x^2+y^2))*3/4", "x^y"])
def test_values_are_what_the_program_prints(text):
    f = calcolith.compile(text)
    xs, ys = np.array([1.5, -2.0, 0.0, 3.0]), np.array([0.5, 2.0, 0.0, 3.0])
    on_arrays = f(xs, ys)
    for x, y, from_array in zip(xs, ys, on_arrays):
        run = subprocess.run([PROGRAM, "--eval", text, "--x", repr(x), "--y", repr(y)],
                             capture_output=True, text=True)
        value = f(float(x), float(y))
        if run.returncode == 0:
            assert bits(value) == bits(float(run.stdout)) == bits(from_array)
        else:
            assert np.isnan(value) and np.isnan(from_array)


@pytest.mark.skipif(PROGRAM is None, reason="CALCOLITH_PROGRAM names the built program")
@pytest.mark.parametrize("text,variables", [("x^3*sin(y)", "x"), ("ln(x)", "x"), ("x^2*y^3", "xy"),
                                            ("acos(x/2)*y", "yx")])
def test_derivatives_are_what_the_program_prints(text, variables):
    f = calcolith.compile(text)
    for v in variables:
        f = f.derive(v)
    derive = [a for v in variables for a in ("--derive", v)]
    shown = subprocess.run([PROGRAM, *derive, "--text", text], capture_output=True, text=True, check=True)
    assert f.text + "\n" == shown.stdout
    xs, ys = np.array([-1.0, 0.0, 0.5, 1.5]), np.array([-1.0, 2.0, 0.5, 0.5])
    for x, y, from_array in zip(xs, ys, f(xs, ys)):
        run = subprocess.run([PROGRAM, *derive, "--eval", text, "--x", repr(x), "--y", repr(y)],
                             capture_output=True, text=True)
        if run.returncode == 0:
            assert bits(f(float(x), float(y))) == bits(float(run.stdout)) == bits(from_array)
        else:
            assert np.isnan(f(float(x), float(y))) and np.isnan(from_array)


def test_derive_repr_pickling_and_refusals():
    f = calcolith.compile("x^2*ln(y)")
    d = f.derive("x").derive("y")
    assert repr(d) == "calcolith.compile('x^2*ln(y)').derive('x').derive('y')"
    assert f.text == "x^2*ln(y)" and d.source == f.source  # the function stays as it was
    again = pickle.loads(pickle.dumps(d))
    assert repr(again) == repr(d) and again.text == d.text and bits(again(3, 2)) == bits(d(3, 2)) == bits(3.0)
    assert np.isnan(d(3, -2))  # ln(y) has no value there, so neither has its derivative
    for wrong in ("z", "X", "xy", ""):
        with pytest.raises(ValueError):
            f.derive(wrong)
    with pytest.raises(TypeError):
        f.derive(1)
    with pytest.raises(ValueError):
        calcolith.compile("(0-2)^x").derive("x")  # needs ln(-2)


def test_numbers_give_floats_and_nan_for_no_value():
    f = calcolith.compile("1/x")
    assert f(4) == 0.25 and type(f(4)) is float
    assert np.isnan(f(0.0))
    assert f(np.int64(2), np.float32(1)) == 0.5
    assert calcolith.compile("x+y")(1.5) == 1.5  # y is 0 unless given
    for x, y in [(None, 0), (1, None), ([1.0, None], 0), ("1.5", 0), (np.array(["1"]), 0)]:
        with pytest.raises(TypeError):  # as numpy's ufuncs refuse them
            f(x, y)


def test_broadcasting_like_a_ufunc():
    f = calcolith.compile("x-10*y")
    x, y = np.arange(4.0), np.arange(3.0)
    grid = f(x[:, None], y[None, :])
    assert grid.shape == (4, 3) and grid.dtype == np.float64
    np.testing.assert_array_equal(grid, x[:, None] - 10 * y[None, :])
    np.testing.assert_array_equal(f([1, 2], 1), [-9.0, -8.0])  # sequences and integers
    np.testing.assert_array_equal(f(x[::-2], y[1]), x[::-2] - 10)  # a view walked backwards
    transposed = np.arange(12.0).reshape(3, 4).T  # no single stride: copied first
    np.testing.assert_array_equal(f(transposed, 0), transposed)
    assert f(np.empty((0, 3)), 1).shape == (0, 3)
    with pytest.raises(ValueError):
        f(np.zeros(3), np.zeros(4))
    with pytest.raises(TypeError):
        f(np.zeros(2, dtype=complex))


def test_out_in_place_and_overlapping():
    f = calcolith.compile("x*2+y")
    out = np.full((2, 3), -1.0)
    assert f(np.ones((2, 3)), 1, out=out) is out
    np.testing.assert_array_equal(out, 3.0)
    a = np.arange(5.0)
    f(a, a, out=a)
    np.testing.assert_array_equal(a, 3 * np.arange(5.0))
    b = np.arange(5.0)
    f(b[::-1], 0, out=b)  # reads what it writes in the other order: worked apart first
    np.testing.assert_array_equal(b, 2 * np.arange(5.0)[::-1])
    column = np.zeros((3, 2))
    f(np.arange(3.0), 0, out=column[:, 1])
    np.testing.assert_array_equal(column[:, 1], [0, 2, 4])
    with pytest.raises(ValueError):
        f(np.ones(3), 0, out=np.empty(4))
    with pytest.raises(TypeError):
        f(np.ones(3), 0, out=np.empty(3, dtype=np.float32))


def test_no_value_is_nan_in_arrays():
    f = calcolith.compile("sqrt(x)+ln(y)")
    z = f(np.array([-1.0, 4.0, 4.0]), np.array([1.0, 0.0, 1.0]))
    assert np.isnan(z[0]) and np.isnan(z[1]) and z[2] == 2.0


def test_threads_give_the_same_bits():
    f = calcolith.compile("sin(x^2+y^2)^2-3/4+1/(x-y)")
    x = np.linspace(-2, 2, 200001)
    one = f(x, x[::-1], threads=1)
    assert bits_equal(one, f(x, x[::-1]))
    assert bits_equal(one, f(x, x[::-1], threads=3))
    results = [None] * 4
    workers = [threading.Thread(target=lambda i=i: results.__setitem__(i, f(x, x[::-1]))) for i in range(4)]
    for w in workers:
        w.start()
    for w in workers:
        w.join()
    assert all(bits_equal(one, r) for r in results)
    with pytest.raises(ValueError):
        f(x, 0, threads=0)


def bits_equal(a, b):
    return a.tobytes() == b.tobytes()


@pytest.mark.parametrize("text,code,position", [("x+", 1, 2), ("x+*y", 6, 2), ("(x", 3, 2), ("", 4, -1),
                                                ("1/0+x", 2, -1), ("2\x1b3", 66, 1)])
def test_refusal(text, code, position):
    with pytest.raises(calcolith.RefusedError) as caught:
        calcolith.compile(text)
    error = caught.value
    assert isinstance(error, ValueError)
    assert (error.code, error.position) == (code, position)
    assert error.message and str(error) == error.message


def test_a_nul_is_no_end_of_the_text():
    with pytest.raises(ValueError):
        calcolith.compile("x\0+1")


def test_text_typeset_repr_and_pickling():
    f = calcolith.compile("2x(y+1)")
    assert f.text == "2*x*(y+1)"
    assert "\n" in f.typeset
    assert repr(f) == "calcolith.compile('2x(y+1)')"
    g = pickle.loads(pickle.dumps(f))
    assert repr(g) == repr(f) and g(3, 4) == f(3, 4) == 30.0
    smart = calcolith.compile("x*0.75", smart_decimal=True)
    assert repr(smart) == "calcolith.compile('x*0.75', smart_decimal=True)"
    assert pickle.loads(pickle.dumps(smart)).typeset == smart.typeset != calcolith.compile("x*0.75").typeset


def test_the_gil_is_released_while_it_works():
    f = calcolith.compile("sin(x)^2+cos(y)^2+ln(abs(x-y)+1)")
    x = np.linspace(0, 1, 4_000_000)
    start = time.perf_counter()
    f(x, x[::-1], threads=1)
    alone = time.perf_counter() - start
    worker = threading.Thread(target=lambda: f(x, x[::-1], threads=1))
    longest_wait = 0.0
    last = time.perf_counter()
    worker.start()  # the worker may run at once: the first wait counts from here
    while worker.is_alive():  # held, the GIL would stop this loop for the whole call
        now = time.perf_counter()
        longest_wait, last = max(longest_wait, now - last), now
    worker.join()
    assert longest_wait < alone / 2
