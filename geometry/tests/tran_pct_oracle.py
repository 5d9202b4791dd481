#!/usr/bin/env python3
"""Least-squares fits of the affine (2) and projective (3) plane models with
numpy. Input blocks: "tip n", then n lines "x y X Y". Output per block:
coefficients, then the residuals (computed minus observed, vx vy per point),
then s0 and the coefficient precisions, each on one line."""
import sys

import numpy as np


def rows(tip, x, y, X, Y):
    if tip == 2:
        return [1, x, y, 0, 0, 0], [0, 0, 0, 1, x, y]
    return [x, 0, y, 0, 1, 0, -x * X, -y * X], [0, x, 0, y, 0, 1, -x * Y, -y * Y]


def main():
    lines = sys.stdin.read().split("\n")
    i = 0
    out = []
    while i < len(lines) and lines[i].strip():
        tip, n = map(int, lines[i].split())
        a, l = [], []
        for k in range(n):
            x, y, X, Y = map(float, lines[i + 1 + k].split())
            rx, ry = rows(tip, x, y, X, Y)
            a += [rx, ry]
            l += [X, Y]
        i += 1 + n
        A, L = np.array(a), np.array(l)
        c, *_ = np.linalg.lstsq(A, L, rcond=None)
        v = A @ c - L
        dof = A.shape[0] - A.shape[1]
        s0 = float(np.sqrt(v @ v / dof)) if dof > 0 else 0.0
        q = np.linalg.inv(A.T @ A)
        m = s0 * np.sqrt(np.abs(np.diag(q)))
        out.append(" ".join(repr(float(t)) for t in c))
        out.append(" ".join(repr(float(t)) for t in v))
        out.append(" ".join(repr(float(t)) for t in [s0, *m]))
    print("\n".join(out))


main()
