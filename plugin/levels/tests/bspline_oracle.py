#!/usr/bin/env python3
"""Independent checks of the plan B-spline with scipy.

Argument: a JSON file, a list of cases; every case names its kind:
  eval:   t, c ([[x,y]...]), k, u [...], pts [[x,y]...]: scipy BSpline at u.
  deriv:  t, c, k, u, ders [[x,y] per order]: BSpline.derivative(order).
  insert: t, c, k, x, m, t2, c2: scipy.interpolate.insert of x m times.
  refine: t, c, k, xs, t2, c2: the values of xs inserted one by one.
  split:  t, c, k, u, first {t, c}, second {t, c}: u inserted up to k + 1
          copies, the control points and knots cut at the last copy.
  knots:  mode clamped|periodic, param 0|1|2, k, points, knots: the knot
          vector by de Boor averaging of uniform, chord or centripetal
          parameters (periodic: wrapped by one period).
Every number agrees within 1e-12. Prints the problems, exits 1 when any.
"""
import json
import sys

import numpy as np
from scipy.interpolate import BSpline, insert

TOL = 1e-12


def spline(case):
    c = np.array(case["c"], dtype=float)
    return np.array(case["t"], dtype=float), c, int(case["k"])


def close(a, b):
    a, b = np.asarray(a, dtype=float), np.asarray(b, dtype=float)
    return a.shape == b.shape and bool(np.all(np.abs(a - b) <= TOL * np.maximum(1.0, np.abs(b))))


def inserted(t, c, k, x, m):
    tt, cx, _ = insert(x, (t, c[:, 0], k), m=m)
    _, cy, _ = insert(x, (t, c[:, 1], k), m=m)
    n = len(tt) - k - 1
    return np.array(tt), np.column_stack([np.array(cx)[:n], np.array(cy)[:n]])


def params(points, mode):
    p = np.array(points, dtype=float)
    m = len(p)
    d = np.hypot(*(p[1:] - p[:-1]).T)
    if mode == 2:
        d = np.sqrt(d)
    total = d.sum()
    if mode == 0 or total <= 1e-12:
        return np.arange(m) / (m - 1)
    t = np.concatenate([[0.0], np.cumsum(d)]) / total
    t[-1] = 1.0
    return t


def knots(case):
    k, mode, m = case["k"], case["param"], len(case["points"])
    if case["mode"] == "periodic" and mode == 0:
        return np.arange(m + k + 1) / (m + k)
    u = np.zeros(m + k + 1)
    u[m:] = 1.0
    if mode == 0:
        u[k + 1:m] = np.arange(1, m - k) / (m - k)
    else:
        t = params(case["points"], mode)
        for i in range(1, m - k):
            u[k + i] = t[i:i + k].mean()
    if case["mode"] == "periodic":
        for i in range(k):
            u[i] = u[m - k + i] - 1
        for i in range(m, m + k + 1):
            u[i] = u[i - (m - k)] + 1
    return u


def check(case):
    kind = case["kind"]
    if kind == "knots":
        want = knots(case)
        return None if close(case["knots"], want) else f"knots {case['knots']} want {list(want)}"
    t, c, k = spline(case)
    if kind == "eval":
        want = BSpline(t, c, k)(np.array(case["u"]))
        return None if close(case["pts"], want) else f"points differ by {np.max(np.abs(np.array(case['pts']) - want))}"
    if kind == "deriv":
        b = BSpline(t, c, k)
        want = [b(case["u"])] + [b.derivative(o)(case["u"]) if o <= k else [0.0, 0.0] for o in range(1, len(case["ders"]))]
        return None if close(case["ders"], want) else f"derivatives {case['ders']} want {want}"
    if kind == "insert":
        tt, cc = inserted(t, c, k, case["x"], case["m"])
        if not close(case["t2"], tt):
            return f"knots {case['t2']} want {list(tt)}"
        return None if close(case["c2"], cc) else f"control points {case['c2']} want {cc.tolist()}"
    if kind == "refine":
        tt, cc = t, c
        for x in case["xs"]:
            tt, cc = inserted(tt, cc, k, x, 1)
        if not close(case["t2"], tt):
            return f"knots {case['t2']} want {list(tt)}"
        return None if close(case["c2"], cc) else f"control points {case['c2']} want {cc.tolist()}"
    if kind == "split":
        u = case["u"]
        s = int(np.sum(np.abs(t - u) <= 1e-8))
        tt, cc = inserted(t, c, k, u, k + 1 - s) if s < k + 1 else (t, c)
        last = int(np.nonzero(np.abs(tt - u) <= 1e-8)[0][-1])
        d = last - k
        want = {"first": (tt[:d + k + 1], cc[:d]), "second": (tt[d:], cc[d:])}
        for part in ("first", "second"):
            if not close(case[part]["t"], want[part][0]) or not close(case[part]["c"], want[part][1]):
                return f"{part} part {case[part]} want {want[part][0].tolist()} {want[part][1].tolist()}"
        return None
    return f"unknown case {kind}"


def main():
    cases = json.load(open(sys.argv[1]))
    bad = 0
    for i, case in enumerate(cases):
        try:
            why = check(case)
        except Exception as e:  # a case scipy cannot read is a failure too
            why = f"{type(e).__name__}: {e}"
        if why:
            bad += 1
            print(f"case {i} ({case['kind']} {case.get('what', '')}): {why}")
    print(f"{len(cases)} cases, {bad} problems")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main())
