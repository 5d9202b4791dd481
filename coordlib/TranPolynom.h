// Polynomial steps: general and reversible polynomials in two variables (46
// terms), the complex polynomial of degree 4 and the Madrid to ED50 form.
#pragma once

#include <QString>

#include "ModelRec.h"

namespace coordix {

class TPolynomTran {
 public:
  TPolynomTran(TPolynomMeth PolyMeth, TTransSense PolySens, double Xso, double Yso, double Xto,
               double Yto, double Ss, double St, const QString& StrTabPoly);
  void Calc(double Xs, double Ys, double Hs, double& Xt, double& Yt, double& Ht) const;

 private:
  TPolynomMeth FPolyMeth;
  double FXso, FYso, FSs, FSt, FdXst = 0, FdYst = 0;
  int FNmatr;
  double FMatCoefAB[46][2] = {};
};

}  // namespace coordix
