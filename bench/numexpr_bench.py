#!/usr/bin/python3
"""The Python module against numexpr.evaluate on 10^7 random points of [-2, 2]^2, for the six
lines of engine_bench.cpp, on one thread and on all processors; then the arrays' cost per
point on one thread (one calcolith_eval_strided call) against the program's timed run
(calcolith --eval --times), which evaluates one point over and over: an array of that one
point (stride 0), so that both pay the same for the library functions, whose cost depends on
their operands (the random points' column shows how much).

    PYTHONPATH=build/python bench/numexpr_bench.py build/bin/calcolith
"""
import math
import os
import re
import subprocess
import sys
import time

import numexpr
import numpy as np

import calcolith

POINTS = 10_000_000
PI, E = "3.141592654", "2.718281828"

# name, our line (as engine_bench.cpp types it), the same in numexpr's syntax
LINES = [
    ("sample1", "sin(x^2+y^2/3-pi/sqrt((x^2+y^3/2)/32-x*y/48))^3*abs(x/3-2)/(2*(pi-e)*(x+y^2))^2",
     f"sin(x**2+y**2/3-{PI}/sqrt((x**2+y**3/2)/32-x*y/48))**3*abs(x/3-2)/(2*({PI}-{E})*(x+y**2))**2"),
    ("sample2", "cos(1/sqrt((x^2+y^2/3)/32-x*y/48))^2+(x^2/2+y+e)/(x+2/3*y+1)/pi",
     f"cos(1/sqrt((x**2+y**2/3)/32-x*y/48))**2+(x**2/2+y+{E})/(x+2./3*y+1)/{PI}"),
    ("sample3", "sin(x^2+y^2)^2-3/4", "sin(x**2+y**2)**2-3./4"),
    ("sample4", "lnabs(x^2+y^2)*3/4", "log(abs(x**2+y**2))*3/4"),
    ("poly", "(5.5+x)+(2*x-2/3*y)*(x/3+y/4)+(y+7.7)", "(5.5+x)+(2*x-2./3*y)*(x/3+y/4)+(y+7.7)"),
    ("x+y", "x+y", "x+y"),
]


def best_of(run, repeats=5):
    best = math.inf
    for _ in range(repeats):
        start = time.perf_counter()
        run()
        best = min(best, time.perf_counter() - start)
    return best * 1e9 / POINTS  # ns per point


def timed_run_ns(program, line):
    run = subprocess.run([program, "--eval", line, "--x", "1.5", "--y", "0.5", "--times", "20000000"],
                         capture_output=True, text=True, check=True)
    return float(re.search(r"([0-9.]+) ns per evaluation", run.stderr).group(1))


def geometric_mean(values):
    return math.exp(sum(math.log(v) for v in values) / len(values))


def main(argv):
    program = argv[1] if len(argv) > 1 else "build/bin/calcolith"
    processors = os.cpu_count()
    rng = np.random.default_rng(29)
    x, y = rng.uniform(-2, 2, POINTS), rng.uniform(-2, 2, POINTS)
    out = np.empty(POINTS)
    one_x = np.broadcast_to(1.5, (POINTS,))  # the timed run's point, as a stride of 0
    print(f"ns per point, {POINTS} points, numexpr {numexpr.__version__}, {processors} processors")
    print(f"{'line':8} {'numexpr 1':>10} {'ours 1':>8} {'ratio':>6} {'numexpr all':>12} {'ours all':>9} "
          f"{'ratio':>6} {'timed run':>10} {'same point':>11} {'array/timed':>12}")
    one, every, array = [], [], []
    for name, ours, theirs in LINES:
        f = calcolith.compile(ours)
        numexpr.set_num_threads(1)
        theirs_one = best_of(lambda: numexpr.evaluate(theirs, local_dict={"x": x, "y": y}, out=out))
        ours_one = best_of(lambda: f(x, y, out=out, threads=1))
        numexpr.set_num_threads(processors)
        theirs_all = best_of(lambda: numexpr.evaluate(theirs, local_dict={"x": x, "y": y}, out=out))
        ours_all = best_of(lambda: f(x, y, out=out))
        timed = timed_run_ns(program, ours)
        same_point = best_of(lambda: f(one_x, 0.5, out=out, threads=1))
        one.append(ours_one / theirs_one)
        every.append(ours_all / theirs_all)
        array.append(same_point / timed)
        print(f"{name:8} {theirs_one:10.2f} {ours_one:8.2f} {one[-1]:6.2f} {theirs_all:12.2f} {ours_all:9.2f} "
              f"{every[-1]:6.2f} {timed:10.2f} {same_point:11.2f} {array[-1]:12.2f}")
    print(f"geometric mean of the ratios: one thread {geometric_mean(one):.2f}x (target 0.60x), "
          f"all processors {geometric_mean(every):.2f}x (target 0.80x); "
          f"highest {max(one + every):.2f}x (target 1.5x)")
    print(f"arrays per point against the timed run, one thread: geometric mean {geometric_mean(array):.2f}x, "
          f"highest {max(array):.2f}x (target 1.10x)")


if __name__ == "__main__":
    main(sys.argv)
