// Orientation and in-circle tests whose sign is always the true sign of the
// determinant for the given double coordinates.
//
// Method: the adaptive exact arithmetic of floating-point expansions
// (Priest; Shewchuk, "Adaptive Precision Floating-Point Arithmetic and Fast
// Robust Geometric Predicates", 1997). Each test first evaluates the
// determinant in plain double precision together with a bound on its
// rounding error; when the value is farther from zero than the bound its
// sign is certain and returned. Otherwise the determinant is evaluated
// exactly as an expansion — a sum of non-overlapping doubles built with
// error-free sums (Knuth's two-sum) and products (two-product through a
// fused multiply-add, which is exact) — and the sign of its largest
// component is returned. No tolerance is involved: co-circular points give
// 0, and the result is the same on every machine with IEEE 754 doubles.
// The module is compiled without floating-point contraction and without
// fast-math, which the error bounds require.
#pragma once

namespace plovit::terrain {

// > 0 when a, b, c turn counter-clockwise, < 0 clockwise, 0 collinear
// (-1, 0 or 1).
int Orient2D(double ax, double ay, double bx, double by, double cx, double cy);
// > 0 when d lies strictly inside the circle through the counter-clockwise
// a, b, c; < 0 strictly outside; 0 on it (-1, 0 or 1). The sign flips for a
// clockwise a, b, c.
int InCircle(double ax, double ay, double bx, double by, double cx, double cy, double dx, double dy);

// How many calls needed the exact stage (for tests and benchmarks).
long long ExactPredicateCalls();

}  // namespace plovit::terrain
