#include "TranParam.h"

#include <cmath>
#include <utility>

#include "ProjMath.h"

namespace coordix {

bool SetTransfMatrix(const TElemCooOp& Op, bool Reversed, double EpochT,
                     TPlainUnits CalcUnits, TTransfMatrix& M) {
  M = TTransfMatrix();
  if (Op.TransMode != tmParameters) return true;
  const TParamTransfRec& p = Op.ParamDir;
  const int idx = Op.ParamMethIdx;
  M.Tx = p.Tx, M.Ty = p.Ty, M.Tz = p.Tz;
  double b = SecToRad(p.Rx), c = SecToRad(p.Ry), e = SecToRad(p.Rz);
  double f = 1 + p.Sx / 1e6, g = 1 + p.Sy / 1e6, h = 1 + p.Sz / 1e6;

  if ((Op.ParamCoordDim == pcd2D && idx == kPm2DHelmert6)) M.Xo = p.Xo, M.Yo = p.Yo;
  if (Op.ParamCoordDim == pcd3D && (idx == kPm3DMolBadekas || idx == kPm3DAffine12))
    M.Xo = p.Xo, M.Yo = p.Yo, M.Zo = p.Zo;

  if (Op.ParamCoordDim == pcd1D) {
    M.Tx = M.Ty = 0;
    if (idx == kPm1DPlaneRot) {
      M.r31 = std::sin(c);
      M.r32 = -std::sin(b) * std::cos(c);
      M.r33 = std::cos(b) * std::cos(c);
      if (Reversed) {
        if (std::fabs(M.r33) < 1e-13) return false;
        M.Tz = -M.Tz / M.r33;
        M.r31 = -M.r31 / M.r33;
        M.r32 = -M.r32 / M.r33;
        M.r33 = 1 / M.r33;
      }
    } else if (idx == kPm1DTransElev) {
      if (Reversed) M.Tz = -M.Tz;
    } else {
      return false;
    }
  } else if (Op.ParamCoordDim == pcd2D) {
    M.Tz = 0;
    switch (idx) {
      case kPm2DHelmert4:
      case kPm2DHelmert6:
        M.r11 = f * std::cos(b), M.r12 = -f * std::sin(b);
        M.r21 = f * std::sin(b), M.r22 = f * std::cos(b);
        break;
      case kPm2DAffine5:
        M.r11 = f * std::cos(b), M.r12 = -f * std::sin(b);
        M.r21 = g * std::sin(b), M.r22 = g * std::cos(b);
        break;
      case kPm2DAffine6:
        M.r21 = g * std::sin(b), M.r22 = g * std::cos(b);
        M.r11 = f * std::cos(b) + p.Eps * M.r21;
        M.r12 = -f * std::sin(b) + p.Eps * M.r22;
        break;
      default: return false;
    }
    if (Reversed) {
      const double d = M.r12 * M.r21 - M.r22 * M.r11;
      if (std::fabs(d) < 1e-13) return false;
      const double tx = M.Tx, ty = M.Ty, r11 = M.r11, r12 = M.r12, r21 = M.r21, r22 = M.r22;
      M.Tx = (tx * r22 - ty * r12) / d;
      M.Ty = (ty * r11 - tx * r21) / d;
      M.r21 = r21 / d;
      M.r12 = r12 / d;
      M.r11 = -r22 / d;
      M.r22 = -r11 / d;
    }
  } else if (Op.ParamCoordDim == pcd3D) {
    if (idx < 0 || idx > 7) return false;
    if (idx == kPm3DMolBadekas || (idx >= kPm3DAffine8 && idx <= kPm3DAffine12)) {
      if (Reversed && !Op.UseInvParam) return false;
      Reversed = false;
    }
    double sY = g, sZ = h;
    if (idx == kPm3DHelmert7) sY = sZ = f;
    if (idx == kPm3DAffine8) sY = f;
    if (idx == kPm3DTimeBursaWolf || idx == kPm3DTimeHelmert) {
      const double dt = EpochT - p.t0;
      M.Tx += p.dTx * dt, M.Ty += p.dTy * dt, M.Tz += p.dTz * dt;
      b = SecToRad(p.Rx + p.dRx * dt);
      c = SecToRad(p.Ry + p.dRy * dt);
      e = SecToRad(p.Rz + p.dRz * dt);
      f = 1 + (p.Sx + p.dS * dt) / 1e6;
      if (idx == kPm3DTimeHelmert) sY = sZ = f;
    }
    double sX = f;
    const bool analytic = idx == 0 || idx == 2 || idx == 6 || idx == 7;
    if (Reversed && analytic) {
      if (std::fabs(sX) < 1e-13 || std::fabs(sY) < 1e-13 || std::fabs(sZ) < 1e-13)
        return false;
      sX = 1 / sX, sY = 1 / sY, sZ = 1 / sZ;
    }
    const bool small = idx == kPm3DBursaWolf || idx == kPm3DMolBadekas ||
                       idx == kPm3DTimeBursaWolf;
    if (small) {
      M.r11 = sX, M.r12 = e, M.r13 = -c;
      M.r21 = -e, M.r22 = sX, M.r23 = b;
      M.r31 = c, M.r32 = -b, M.r33 = sX;
    } else {
      const double cb = std::cos(b), sb = std::sin(b), cc = std::cos(c), sc = std::sin(c);
      const double ce = std::cos(e), se = std::sin(e);
      M.r11 = sX * cc * ce;
      M.r12 = sY * (cb * se + sb * sc * ce);
      M.r13 = sZ * (sb * se - cb * sc * ce);
      M.r21 = -sX * cc * se;
      M.r22 = sY * (cb * ce - sb * sc * se);
      M.r23 = sZ * (sb * ce + cb * sc * se);
      M.r31 = sX * sc;
      M.r32 = -sY * sb * cc;
      M.r33 = sZ * cb * cc;
    }
    if (Reversed && analytic) {
      std::swap(M.r12, M.r21);
      std::swap(M.r13, M.r31);
      std::swap(M.r23, M.r32);
      if (idx == kPm3DHelmert7 || idx == kPm3DTimeHelmert) M.Xo = M.Tx, M.Yo = M.Ty, M.Zo = M.Tz;
      M.Tx = -M.Tx, M.Ty = -M.Ty, M.Tz = -M.Tz;
    }
  } else {
    return false;
  }
  if (Op.PlainUnits != CalcUnits) {
    const double k = PlainUnitScale(Op.PlainUnits) / PlainUnitScale(CalcUnits);
    M.Tx *= k, M.Ty *= k, M.Tz *= k, M.Xo *= k, M.Yo *= k, M.Zo *= k;
  }
  return true;
}

}  // namespace coordix
