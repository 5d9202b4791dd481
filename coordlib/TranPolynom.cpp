#include "TranPolynom.h"

#include <charconv>
#include <cmath>
#include <string>

namespace coordix {

namespace {

const int kExp[46][2] = {{0, 0}, {1, 0}, {0, 1}, {2, 0}, {1, 1}, {0, 2}, {3, 0}, {2, 1},
                         {1, 2}, {0, 3}, {4, 0}, {3, 1}, {2, 2}, {1, 3}, {0, 4}, {5, 0},
                         {4, 1}, {3, 2}, {2, 3}, {1, 4}, {0, 5}, {6, 0}, {5, 1}, {4, 2},
                         {3, 3}, {2, 4}, {1, 5}, {0, 6}, {7, 0}, {6, 1}, {5, 2}, {4, 4},
                         {0, 8}, {9, 0}, {8, 1}, {7, 2}, {2, 7}, {0, 9}, {4, 6}, {1, 9},
                         {9, 2}, {8, 3}, {5, 7}, {3, 9}, {9, 4}, {4, 9}};

double PowI(double x, int n) {
  double r = 1;
  for (int i = 0; i < n; ++i) r *= x;
  return r;
}

// A number with "." as decimal separator, whatever the locale; 0 when
// unreadable or outside ±1.6e306.
double ReadCoef(const QString& piece) {
  const std::string s = piece.trimmed().toStdString();
  double v = 0;
  const char* b = s.data();
  const char* e = b + s.size();
  if (b != e && *b == '+') ++b;
  auto r = std::from_chars(b, e, v);
  if (r.ec != std::errc() || r.ptr != e || !std::isfinite(v) || std::fabs(v) > 1.6e306)
    return 0;
  return v;
}

}  // namespace

TPolynomTran::TPolynomTran(TPolynomMeth PolyMeth, TTransSense PolySens, double Xso, double Yso,
                           double Xto, double Yto, double Ss, double St,
                           const QString& StrTabPoly)
    : FPolyMeth(PolyMeth), FXso(Xso), FYso(Yso), FSs(Ss), FSt(St) {
  FNmatr = PolyMeth == pmComplex ? 8 : PolyMeth == pmMadridToED50 ? 5 : 46;
  if (PolyMeth == pmReversible) {
    FSt = Ss;
  } else {
    FdXst = Xto - Xso;
    FdYst = Yto - Yso;
  }
  const double sign = PolySens == tsInverse ? -1.0 : 1.0;
  QString rest = StrTabPoly;
  for (int i = 0; i < FNmatr * 2 && !rest.isEmpty(); ++i) {
    const int p = rest.indexOf(u';');
    const QString piece = p < 0 ? rest : rest.left(p);
    rest = p < 0 ? QString() : rest.mid(p + 1);
    FMatCoefAB[i / 2][i % 2] = sign * ReadCoef(piece);
  }
}

void TPolynomTran::Calc(double Xs, double Ys, double Hs, double& Xt, double& Yt,
                        double& Ht) const {
  Ht = Hs;
  const auto& A = FMatCoefAB;
  if (FPolyMeth == pmMadridToED50) {
    Xt = Xs + (A[1][0] + A[2][0] * Xs + A[3][0] * Ys + A[4][0] * Hs) / 3600.0;
    Yt = Ys + (A[0][1] + A[1][1] + A[2][1] * Xs + A[3][1] * Ys + A[4][1] * Hs) / 3600.0;
    return;
  }
  const double U = FSs * (Xs - FXso), V = FSs * (Ys - FYso);
  double dX = 0, dY = 0;
  if (FPolyMeth == pmComplex) {
    const double a1 = A[0][0], a2 = A[1][0], a3 = A[2][0], a4 = A[3][0], a5 = A[4][0],
                 a6 = A[5][0], a7 = A[6][0], a8 = A[7][0];
    const double U2 = U * U, V2 = V * V;
    const double p2r = U2 - V2, p2i = 2 * U * V;
    const double p3r = U * U2 - 3 * U * V2, p3i = 3 * U2 * V - V * V2;
    const double p4r = U2 * U2 - 6 * U2 * V2 + V2 * V2, p4i = 4 * U2 * U * V - 4 * U * V2 * V;
    dX = a1 * U - a2 * V + a3 * p2r - a4 * p2i + a5 * p3r - a6 * p3i + a7 * p4r - a8 * p4i;
    dY = a2 * U + a1 * V + a4 * p2r + a3 * p2i + a6 * p3r + a5 * p3i + a8 * p4r + a7 * p4i;
  } else {
    for (int i = 0; i < FNmatr; ++i) {
      if (std::fabs(A[i][0]) < 1e-16 && std::fabs(A[i][1]) < 1e-16) continue;
      const double t = PowI(U, kExp[i][0]) * PowI(V, kExp[i][1]);
      dX += A[i][0] * t;
      dY += A[i][1] * t;
    }
  }
  Xt = Xs + FdXst + dX / FSt;
  Yt = Ys + FdYst + dY / FSt;
}

}  // namespace coordix
