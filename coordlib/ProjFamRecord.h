// TProjFamilyRecord: what every projection family keeps of its ellipsoid and
// of its origin, in one record that the family classes derive from. The
// record takes the ellipsoid and, from the parameter record, the natural
// origin, the false origin and the scale factor; a family whose kind reads
// them from other parameters overwrites them in its constructor. Formulas
// read them under these names:
//   FElpA, FElpF          semi-major axis and inverse flattening
//   FIsSphere, F_e        sphere test and first eccentricity
//   FPnatorig, FLnatorig  latitude and longitude of the origin, degrees
//   F_P0, F_L0            the same in radians
//   FNFals, FEFals        false northing and false easting
//   FKoFact               scale factor at the origin
//   FHasIniError          the parameters admit no projection
// The conversions of a family do not test FHasIniError, their inputs or the
// finiteness of their results: the dispatcher's guard (ProjGuardedForward
// and ProjGuardedInverse of ProjAll.h) does that once for every family.
#pragma once

#include "ProjConst.h"
#include "ProjMath.h"
#include "TranGeo.h"

namespace coordix {

class TProjFamilyRecord {
 public:
  TProjFamilyRecord() = default;
  explicit TProjFamilyRecord(double ElpA, double ElpF = 0) : FElpA(ElpA), FElpF(ElpF) {}
  TProjFamilyRecord(double ElpA, double ElpF, const TElemProj& ElemProj)
      : FElpA(ElpA),
        FElpF(ElpF),
        FPnatorig(ElemProj.Porigin),
        FLnatorig(ElemProj.Lorigin),
        FNFals(ElemProj.NFals),
        FEFals(ElemProj.EFals),
        FKoFact(ElemProj.KoFact),
        F_P0(DegToRad(FPnatorig)),
        F_L0(DegToRad(FLnatorig)) {}

  bool HasIniError() const { return FHasIniError; }

 protected:
  // Sets FIsSphere and F_e from the ellipsoid; when e cannot be formed, sets
  // the set-up error (FHasIniError and HasError) and returns false.
  bool SetUpEccentricity(bool& HasError) {
    double b;
    SemiMinorAndSphere(FElpA, FElpF, b, FIsSphere);
    if (FirstEccentricity(FElpA, b, F_e)) return true;
    FHasIniError = true;
    HasError = true;
    return false;
  }

 protected:
  bool FHasIniError = false;
  bool FIsSphere = false;
  double FElpA = 0, FElpF = 0;
  double FPnatorig = 0, FLnatorig = 0;
  double FNFals = 0, FEFals = 0;
  double FKoFact = 1;
  double F_e = 0;
  double F_P0 = 0, F_L0 = 0;
};

}  // namespace coordix

// The conversions of a plane family, declared in its class: forward
// (degrees to grid), inverse (grid to degrees) and the map size, as the
// dispatcher's adapter calls them (ProjAll.h).
#define COORDIX_PROJ_PLANE_CONVERSIONS                                                  \
  void CalcPLtoNE(double Phi, double Lam, double& Xn, double& Ye, bool& HasError) const; \
  void CalcNEtoPL(double Xn, double Ye, double& Phi, double& Lam, bool& HasError) const; \
  void GetMapSize(double& Emin, double& Nmin, double& Emax, double& Nmax,                \
                  double& LmaxParal_15d, double& LmaxMerid_15d) const;
