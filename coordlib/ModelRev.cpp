// Reversal and inversion of models and operations: direction marks in names,
// the reverse of an operation for a reversed run, and closed-form inverses.
#include <cmath>

#include "ModelRec.h"
#include "ProjMath.h"

namespace coordix {

namespace {

const QString kArrow = QStringLiteral("\u2192");
const QString kLeft = QStringLiteral("\u2190");
const QString kBoth = QStringLiteral("\u21C4");

bool ReplaceFirst(QString& s, const QString& what, const QString& with) {
  const int p = s.indexOf(what);
  if (p < 0) return false;
  s.replace(p, what.size(), with);
  return true;
}

QString TrimBlanks(const QString& s) {
  int b = 0, e = s.size();
  while (b < e && s[b] == u' ') ++b;
  while (e > b && s[e - 1] == u' ') --e;
  return s.mid(b, e - b);
}

double ScaleToPpm(double m) { return (m - 1.0) * 1e6; }

// Swaps two signed forms in a text: when the text holds no `plus`, every
// `minus` becomes `plus`; otherwise every `plus` becomes `minus`.
void SwapSigns(QString& s, const QString& plus, const QString& minus) {
  if (!s.contains(plus))
    s.replace(minus, plus);
  else
    s.replace(plus, minus);
}

}  // namespace

QString ReverseModelName(const QString& Name) {
  if (Name.isEmpty()) return Name;
  QString s = Name;
  if (s.contains(kLeft)) {
    ReplaceFirst(s, kLeft, kArrow);
    return s;
  }
  if (!ReplaceFirst(s, QStringLiteral("<-->"), kBoth) &&
      !ReplaceFirst(s, QStringLiteral("<->"), kBoth)) {
    if (ReplaceFirst(s, QStringLiteral("<--"), kArrow)) return s;
    if (ReplaceFirst(s, QStringLiteral("<-"), kArrow)) return s;
    if (!ReplaceFirst(s, QStringLiteral("-->"), kArrow) &&
        !ReplaceFirst(s, QStringLiteral("->"), kArrow))
      ReplaceFirst(s, QStringLiteral(" to "), QStringLiteral(" ") + kArrow + QStringLiteral(" "));
  }
  int p = s.indexOf(kArrow);
  QString sep = QStringLiteral(" ") + kArrow + QStringLiteral(" "), mark = kArrow;
  if (p < 0) {
    p = s.indexOf(kBoth);
    sep = QStringLiteral(" ") + kBoth + QStringLiteral(" ");
    mark = kBoth;
  }
  if (p < 0) return s;
  const int c = s.lastIndexOf(u':');
  QString head, body, tail;
  if (c > p) {
    body = s.left(c);
    tail = s.mid(c);
  } else if (c < 0) {
    body = s;
  } else {
    head = TrimBlanks(s.left(c)) + QStringLiteral(": ");
    body = s.mid(c + 1);
  }
  const int q = body.indexOf(mark);
  return head + TrimBlanks(body.mid(q + mark.size())) + sep + TrimBlanks(body.left(q)) + tail;
}

QString ReverseCooOpName(const QString& Name) {
  if (Name.isEmpty()) return Name;
  QString s = Name;
  if (ReplaceFirst(s, kLeft, kArrow)) return s;
  if (!ReplaceFirst(s, QStringLiteral("<-->"), kArrow) &&
      !ReplaceFirst(s, QStringLiteral("<->"), kArrow)) {
    if (ReplaceFirst(s, QStringLiteral("<--"), kArrow)) return s;
    if (ReplaceFirst(s, QStringLiteral("<-"), kArrow)) return s;
    if (!ReplaceFirst(s, QStringLiteral("-->"), kArrow) &&
        !ReplaceFirst(s, QStringLiteral("->"), kArrow) &&
        !ReplaceFirst(s, QStringLiteral(" to "), QStringLiteral(" ") + kArrow + QStringLiteral(" ")))
      ReplaceFirst(s, kBoth, kArrow);
  }
  const int p = s.indexOf(kArrow);
  if (p < 0) return s;
  const int c = s.lastIndexOf(u':');
  QString body = s, tail;
  if (c > p) {
    body = s.left(c);
    tail = s.mid(c);
    SwapSigns(tail, QStringLiteral(" + d"), QStringLiteral(" - d"));
    SwapSigns(tail, QStringLiteral("[+"), QStringLiteral("[-"));
    SwapSigns(tail, QStringLiteral(";+"), QStringLiteral(";-"));
  }
  return TrimBlanks(body.mid(p + 1)) + QStringLiteral(" ") + kArrow + QStringLiteral(" ") + TrimBlanks(body.left(p)) + tail;
}

void TElemCooOp::ChangeNameWithSag() {
  ReplaceFirst(CooOpName, QStringLiteral(" to "), QStringLiteral(" ") + kArrow + QStringLiteral(" "));
}

namespace {

void ReverseSenseOfKind(TElemCooOp& op) {
  switch (op.TransMode) {
    case tmConversion:
      switch (op.ConvType) {
        case cvtGeoToXYZ: op.ConvType = cvtXYZtoGeo; break;
        case cvtXYZtoGeo: op.ConvType = cvtGeoToXYZ; break;
        case cvtGeoToNE: op.ConvType = cvtNEtoGeo; break;
        case cvtNEtoGeo: op.ConvType = cvtGeoToNE; break;
      }
      break;
    case tmPolynomial:
      op.ParamPoly.PolySens = op.ParamPoly.PolySens == tsForward ? tsInverse : tsForward;
      break;
    case tmGridOffset:
      op.ParamGrid.CorrSign = op.ParamGrid.CorrSign == csPlus ? csMinus : csPlus;
      break;
    case tmOffset:
      op.ParamOffset.OffsSens = op.ParamOffset.OffsSens == tsForward ? tsInverse : tsForward;
      break;
    case tmOwnFormulas: {
      auto& f = op.ParamFormula;
      std::swap(f.CalcXdir, f.CalcXinv);
      std::swap(f.CalcYdir, f.CalcYinv);
      std::swap(f.CalcZdir, f.CalcZinv);
      break;
    }
    case tmParameters: break;
  }
}

bool HasOwnInverseSet(const TElemCooOp& op) {
  return op.ParamCoordDim == pcd3D &&
         (op.ParamMethIdx == 1 || op.ParamMethIdx == 3 || op.ParamMethIdx == 4 ||
          op.ParamMethIdx == 5);
}

}  // namespace

void TElemCooOp::SetAsReverseOperation() {
  if (!ReplaceFirst(CooOpName, kArrow, kLeft) &&
      !ReplaceFirst(CooOpName, QStringLiteral("-->"), kLeft) &&
      !ReplaceFirst(CooOpName, QStringLiteral("->"), kLeft) &&
      !ReplaceFirst(CooOpName, QStringLiteral(" to "), QStringLiteral(" ") + kLeft + QStringLiteral(" ")) &&
      !ReplaceFirst(CooOpName, QStringLiteral("<--"), kArrow))
    ReplaceFirst(CooOpName, QStringLiteral("<-"), kArrow);
  if (TransMode == tmParameters) {
    if (HasOwnInverseSet(*this) && UseInvParam) std::swap(ParamDir, ParamInv);
  } else {
    ReverseSenseOfKind(*this);
  }
  std::swap(UseHiniHcalc, IsFinalHcalc);
}

void TElemCooOp::InvertCooOp() {
  CooOpName = ReverseCooOpName(CooOpName);
  if (TransMode != tmParameters) {
    ReverseSenseOfKind(*this);
  } else if (ParamCoordDim == pcd1D) {
    double tz;
    if (InvertParams1D(ParamMethIdx, ParamDir.Tz, tz)) ParamDir.Tz = tz;
  } else if (ParamCoordDim == pcd2D) {
    auto& p = ParamDir;
    double o[6];
    if ((ParamMethIdx == kPm2DHelmert4 || ParamMethIdx == kPm2DAffine6) &&
        InvertParams2D(ParamMethIdx, p.Tx, p.Ty, p.Rx, p.Sx, p.Sy, p.Eps, o[0], o[1], o[2],
                       o[3], o[4], o[5])) {
      p.Tx = o[0], p.Ty = o[1], p.Rx = o[2], p.Sx = o[3], p.Sy = o[4], p.Eps = o[5];
      CooOpRevs = !CooOpRevs;
    }
  } else if (ParamCoordDim == pcd3D) {
    if (ParamMethIdx == 0 || ParamMethIdx == 2 || ParamMethIdx == 6) {
      TParamTransfRec p = ParamDir;
      if (InvertParams3D(ParamMethIdx, p)) {
        ParamDir = p;
        CooOpRevs = !CooOpRevs;
      }
    } else if (HasOwnInverseSet(*this) && UseInvParam) {
      std::swap(ParamDir, ParamInv);
    }
  }
  std::swap(UseHiniHcalc, IsFinalHcalc);
}

bool InvertParams1D(int Idx, double Tz, double& TzOut) {
  if (Idx != kPm1DTransElev) return false;
  TzOut = -Tz;
  return true;
}

void Affine2DParamsToCoefs(double Tx, double Ty, double Rx, double Sx, double Sy, double Eps,
                           double c[6]) {
  const double mx = 1 + Sx / 1e6, my = 1 + Sy / 1e6, r = SecToRad(Rx);
  const double sr = std::sin(r), cr = std::cos(r);
  c[0] = Tx;
  c[1] = mx * cr + Eps * my * sr;
  c[2] = -mx * sr + Eps * my * cr;
  c[3] = Ty;
  c[4] = my * sr;
  c[5] = my * cr;
}

bool InvertAffine2DCoefs(const double c[6], double o[6]) {
  const double a0 = c[0], a1 = c[1], a2 = c[2], b0 = c[3], b1 = c[4], b2 = c[5];
  const double h = a2 * b1 - b2 * a1;
  if (std::fabs(h) <= 1e-13) return false;
  o[0] = (a0 * b2 - b0 * a2) / h;
  o[1] = -b2 / h;
  o[2] = a2 / h;
  o[3] = (b0 * a1 - a0 * b1) / h;
  o[4] = b1 / h;
  o[5] = -a1 / h;
  return true;
}

bool Affine2DCoefsToParams(const double c[6], double& Tx, double& Ty, double& Rx, double& Sx,
                           double& Sy, double& Eps) {
  // From b1 = my·sin R, b2 = my·cos R: R and my; then a1·cos R − a2·sin R = mx
  // and a1·sin R + a2·cos R = Eps·my, which hold at every rotation angle.
  const double r = std::atan2(c[4], c[5]);
  const double my = std::hypot(c[4], c[5]);
  if (my <= 1e-13) return false;
  const double sr = std::sin(r), cr = std::cos(r);
  const double mx = c[1] * cr - c[2] * sr;
  Eps = (c[1] * sr + c[2] * cr) / my;
  Tx = c[0];
  Ty = c[3];
  Rx = RadToSec(r);
  Sx = ScaleToPpm(mx);
  Sy = ScaleToPpm(my);
  return true;
}

bool InvertParams2D(int Idx, double Tx, double Ty, double Rx, double Sx, double Sy, double Eps,
                    double& oTx, double& oTy, double& oRx, double& oSx, double& oSy,
                    double& oEps) {
  if (Idx == kPm2DHelmert4) {
    const double m = 1 + Sx / 1e6;
    if (std::fabs(m) <= 1e-13) return false;
    const double r = SecToRad(Rx);
    oTx = -(Tx * std::cos(r) + Ty * std::sin(r)) / m;
    oTy = (Tx * std::sin(r) - Ty * std::cos(r)) / m;
    oRx = -RadToSec(r);
    oSx = ScaleToPpm(SafeReciprocal(m));
    oSy = 0;
    oEps = 0;
    return true;
  }
  if (Idx == kPm2DAffine6) {
    double c[6], o[6];
    Affine2DParamsToCoefs(Tx, Ty, Rx, Sx, Sy, Eps, c);
    if (!InvertAffine2DCoefs(c, o)) return false;
    return Affine2DCoefsToParams(o, oTx, oTy, oRx, oSx, oSy, oEps);
  }
  return false;
}

bool InvertParams3D(int Idx, TParamTransfRec& P) {
  const double m = 1 + P.Sx / 1e6;
  if (std::fabs(m) < 1e-13) return false;
  if (Idx == 0 || Idx == 6) {
    double dS = 0;
    if (Idx == 6) {
      const double mr = 1 + P.dS / 1e6;
      if (std::fabs(mr) < 1e-13) return false;
      dS = ScaleToPpm(SafeReciprocal(mr));
    }
    P.Tx = -P.Tx, P.Ty = -P.Ty, P.Tz = -P.Tz;
    P.Rx = -P.Rx, P.Ry = -P.Ry, P.Rz = -P.Rz;
    P.Sx = ScaleToPpm(SafeReciprocal(m));
    if (Idx == 6) {
      P.dTx = -P.dTx, P.dTy = -P.dTy, P.dTz = -P.dTz;
      P.dRx = -P.dRx, P.dRy = -P.dRy, P.dRz = -P.dRz;
      P.dS = dS;
    } else {
      P.dTx = P.dTy = P.dTz = P.dRx = P.dRy = P.dRz = P.dS = 0;
    }
    return true;
  }
  if (Idx == 2) {
    const double s = SafeReciprocal(m);
    const double I = SecToRad(P.Rx), J = SecToRad(P.Ry), K = SecToRad(P.Rz);
    const double cI = std::cos(I), sI = std::sin(I), cJ = std::cos(J), sJ = std::sin(J);
    const double cK = std::cos(K), sK = std::sin(K);
    const double R[3][3] = {{cJ * cK, -cJ * sK, sJ},
                            {cI * sK + sI * sJ * cK, cI * cK - sI * sJ * sK, -sI * cJ},
                            {sI * sK - cI * sJ * cK, sI * cK + cI * sJ * sK, cI * cJ}};
    const double t[3] = {P.Tx, P.Ty, P.Tz};
    double nt[3];
    for (int i = 0; i < 3; ++i)
      nt[i] = -s * (R[i][0] * t[0] + R[i][1] * t[1] + R[i][2] * t[2]);
    const double ry = SafeArcSin(R[2][0]);
    const double cy = std::cos(ry);
    if (std::fabs(cy) <= 1e-13) return false;
    const double rx = SafeArcSin(-R[2][1] / cy);
    const double rz = SafeArcSin(-R[1][0] / cy);
    P.Tx = nt[0], P.Ty = nt[1], P.Tz = nt[2];
    P.Rx = RadToSec(rx), P.Ry = RadToSec(ry), P.Rz = RadToSec(rz);
    P.Sx = ScaleToPpm(s);
    P.dTx = P.dTy = P.dTz = P.dRx = P.dRy = P.dRz = P.dS = 0;
    return true;
  }
  return false;
}

}  // namespace coordix
