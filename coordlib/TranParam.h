// Parameter transformations: one step's parameters turned into a centre, a
// translation and a 3x3 matrix, inverted when the step runs in reverse.
#pragma once

#include "ModelRec.h"

namespace coordix {

struct TTransfMatrix {
  double Xo = 0, Yo = 0, Zo = 0, Tx = 0, Ty = 0, Tz = 0;
  double r11 = 1, r12 = 0, r13 = 0, r21 = 0, r22 = 1, r23 = 0, r31 = 0, r32 = 0, r33 = 1;

  void Apply(double X, double Y, double Z, double& Xo_, double& Yo_, double& Zo_) const {
    const double dx = X - Xo, dy = Y - Yo, dz = Z - Zo;
    Xo_ = Tx + r11 * dx + r12 * dy + r13 * dz + Xo;
    Yo_ = Ty + r21 * dx + r22 * dy + r23 * dz + Yo;
    Zo_ = Tz + r31 * dx + r32 * dy + r33 * dz + Zo;
  }
};

// Fills M from the working copy of a parameter step; false when the step
// cannot be set up (a reverse without an inverse).
bool SetTransfMatrix(const TElemCooOp& Op, bool Reversed, double EpochT,
                     TPlainUnits CalcUnits, TTransfMatrix& M);

}  // namespace coordix
