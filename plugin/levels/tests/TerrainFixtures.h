// Drawings of terrain faces of every kind, as LISP that makes them.
#pragma once

namespace terrainfixture {

// 3DFACEs: a triangle (fourth corner repeats the third) and a quadrilateral.
inline constexpr const char* kFaces =
    "(entmake '((0 . \"3DFACE\")(10 0.0 0.0 1.0)(11 10.0 0.0 2.0)(12 0.0 10.0 3.0)(13 0.0 10.0 3.0)))"
    "(entmake '((0 . \"3DFACE\")(10 20.0 0.0 4.0)(11 30.0 0.0 5.0)(12 30.0 10.0 6.0)(13 20.0 10.0 7.0)))";

// A polyface mesh of 4 vertices and 5 face records: a triangle through its
// fourth number equal to the first (invisible edges negative), a triangle
// with 74 = 0, a quadrilateral, a record whose third number is 0 and one
// naming a vertex beyond the mesh (both skipped).
inline constexpr const char* kPolyface =
    "(entmake '((0 . \"POLYLINE\")(66 . 1)(10 0.0 0.0 0.0)(70 . 64)(71 . 4)(72 . 5)))"
    "(entmake '((0 . \"VERTEX\")(10 100.0 0.0 -2.0)(70 . 192)))"
    "(entmake '((0 . \"VERTEX\")(10 110.0 0.0 12.0)(70 . 192)))"
    "(entmake '((0 . \"VERTEX\")(10 110.0 10.0 8.0)(70 . 192)))"
    "(entmake '((0 . \"VERTEX\")(10 100.0 10.0 9.0)(70 . 192)))"
    "(entmake '((0 . \"VERTEX\")(10 0.0 0.0 -99.0)(70 . 128)(71 . 1)(72 . -2)(73 . 3)(74 . -1)))"
    "(entmake '((0 . \"VERTEX\")(10 0.0 0.0 0.0)(70 . 128)(71 . 1)(72 . 3)(73 . -4)(74 . 0)))"
    "(entmake '((0 . \"VERTEX\")(10 0.0 0.0 0.0)(70 . 128)(71 . -1)(72 . 2)(73 . 3)(74 . 4)))"
    "(entmake '((0 . \"VERTEX\")(10 0.0 0.0 0.0)(70 . 128)(71 . 1)(72 . 2)(73 . 0)(74 . 4)))"
    "(entmake '((0 . \"VERTEX\")(10 0.0 0.0 0.0)(70 . 128)(71 . 1)(72 . 2)(73 . 9)(74 . 4)))"
    "(entmake '((0 . \"SEQEND\")))";

// A polygon mesh of M rows of N vertices at x0, heights z0 + row + column / 10;
// flags 16 plus 1 (closed in M) or 32 (closed in N); the extended data text
// follows the header's groups.
inline QString Mesh(int m, int n, int flags, double x0, double z0, const QString& xdata = {}, int missing = 0) {
  QString s = QStringLiteral("(entmake '((0 . \"POLYLINE\")(66 . 1)(10 0.0 0.0 0.0)(70 . %1)(71 . %2)(72 . %3)%4))")
                  .arg(flags)
                  .arg(m)
                  .arg(n)
                  .arg(xdata);
  for (int i = 0; i < m; ++i)
    for (int j = 0; j < n; ++j) {
      if (i * n + j >= m * n - missing) continue;
      s += QStringLiteral("(entmake '((0 . \"VERTEX\")(10 %1 %2 %3)(70 . 64)))")
               .arg(x0 + j * 10.0, 0, 'f', 1)
               .arg(i * 10.0, 0, 'f', 1)
               .arg(z0 + i + j / 10.0, 0, 'f', 2);
    }
  return s + "(entmake '((0 . \"SEQEND\")))";
}

// A smoothed mesh (flags 20) of 2 x 2 control vertices and 2 x 3 surface
// points (flag 72), heights 50 and above.
inline QString SmoothMesh() {
  QString s = QStringLiteral("(entmake '((0 . \"POLYLINE\")(66 . 1)(10 0.0 0.0 0.0)(70 . 20)(71 . 2)(72 . 2)(73 . 2)(74 . 3)(75 . 6)))");
  for (int k = 0; k < 4; ++k)
    s += QStringLiteral("(entmake '((0 . \"VERTEX\")(10 %1 %2 -500.0)(70 . 80)))").arg(300.0 + k).arg(k * 2.0);
  for (int i = 0; i < 2; ++i)
    for (int j = 0; j < 3; ++j)
      s += QStringLiteral("(entmake '((0 . \"VERTEX\")(10 %1 %2 %3)(70 . 72)))")
               .arg(300.0 + j * 10, 0, 'f', 1)
               .arg(i * 10.0, 0, 'f', 1)
               .arg(50.0 + i + j, 0, 'f', 1);
  return s + "(entmake '((0 . \"SEQEND\")))";
}

}  // namespace terrainfixture
