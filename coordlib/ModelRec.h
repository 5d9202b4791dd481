// The model and operation records of the transformation models: the model
// header TElemModel, one coordinate operation TElemCooOp with one parameter
// group per kind, the enumerations of the model vocabulary with their texts in
// XML model files, and the reversal and inversion of models and operations.
#pragma once

#include <QString>

#include <array>
#include <cstdint>

#include "ProjConst.h"

namespace coordix {

enum TTransMode : std::uint8_t {
  tmConversion, tmParameters, tmPolynomial, tmGridOffset, tmOffset, tmOwnFormulas
};
enum TConvType : std::uint8_t { cvtGeoToXYZ, cvtXYZtoGeo, cvtGeoToNE, cvtNEtoGeo };
enum TParamCoordDim : std::uint8_t { pcd1D, pcd2D, pcd3D };
enum TCoordType : std::uint8_t { ctXYZ, ctGeo, ctNEH };
enum TCoordDim : std::uint8_t { cd2D, cd3D };
enum TCorrSign : std::uint8_t { csPlus, csMinus };
enum TTransSense : std::uint8_t { tsForward, tsInverse };
enum TPolynomMeth : std::uint8_t { pmGeneral, pmReversible, pmComplex, pmMadridToED50 };
enum TOffsMeth : std::uint8_t {
  omLongRot, omVert, omVertSlope, omGeo2D, omGeo2DH, omGeo3D, omGeo3Dto2D, omGeo2DRevAx,
  omGeo3DOrdAx, omChVertAxDir, omChHorizAxDir, omChAllAxDir, omChVertUnit, omChHorizUnit,
  omChAllUnit, omPntMotion, omChTideZeroToMean
};
inline constexpr int kOffsMethCount = 17;
enum TGridStructure : std::uint8_t { gsH, gsNE, gsPL, gsNEH, gsPLh, gsXYZ };
enum TInterpolMeth : std::uint8_t { imBilinear, imBicubicSpline, imBiquadratic, imNone };
enum TTimeFuncType : std::uint8_t { tftVelocity, tftStep, tftRamp, tftDecay };
enum TDomainFormula : std::uint8_t { df2D, df3D };
enum TDomainCooOp : std::uint8_t { dc2D, dc3D, dc2D3D };
enum TChkId : std::uint8_t { ciNone, ciFalse, ciTrue };

// Parameter method indexes within their dimension.
enum : int {
  kPm1DPlaneRot = 0, kPm1DTransElev = 1,
  kPm2DHelmert4 = 0, kPm2DHelmert6 = 1, kPm2DAffine5 = 2, kPm2DAffine6 = 3,
  kPm3DBursaWolf = 0, kPm3DMolBadekas = 1, kPm3DHelmert7 = 2, kPm3DAffine8 = 3,
  kPm3DAffine9 = 4, kPm3DAffine12 = 5, kPm3DTimeBursaWolf = 6, kPm3DTimeHelmert = 7
};

// The 21 parameters of a parameter transformation (lengths in the operation's
// unit, rotations in arc-seconds, scales in ppm, rates per year).
struct TParamTransfRec {
  double Tx = 0, Ty = 0, Tz = 0, Rx = 0, Ry = 0, Rz = 0, Sx = 0, Sy = 0, Sz = 0;
  double Xo = 0, Yo = 0, Zo = 0, Eps = 0;
  double dTx = 0, dTy = 0, dTz = 0, dRx = 0, dRy = 0, dRz = 0, dS = 0, t0 = 0;
  static constexpr int kCount = 21;
  double& At(int i) { return (&Tx)[i]; }
  double At(int i) const { return (&Tx)[i]; }
};
// The stored names of the 21 parameters, in field order.
extern const char* const ParamTransfNames[TParamTransfRec::kCount];

struct TParamPolynomRec {
  TPolynomMeth PolyMeth = pmGeneral;
  TTransSense PolySens = tsForward;
  double Xso = 0, Yso = 0, Xto = 0, Yto = 0, Ss = 1, St = 1;
  QString StrTabPoly;
};

struct TParamFisGridRec {
  TGridStructure GridType = gsH;
  TInterpolMeth InterpolMeth = imBilinear;
  TCorrSign CorrSign = csPlus;
  QString GridFile;
  bool IsTimeDependent() const;
  bool UseTimeEpochT0() const;
};

struct TParamOffsetRec {
  TOffsMeth OffsMeth = omLongRot;
  TTransSense OffsSens = tsForward;
  QString ONmElp = QStringLiteral("GRS80");
  double OelpA = 6378137.0, OelpF = 298.257222101;
  double mDir = 1, phi0 = 0, lam0 = 0, Iphi = 0, Ilam = 0, dTrn = 0, Us = 1, Ut = 1;
  double Vn = 0, Ve = 0, Vup = 0;
  bool IsTimeDependent() const { return OffsMeth == omPntMotion; }
};

struct TParamFormulaRec {
  TDomainFormula DomainFormula = df3D;
  QString CalcXdir, CalcYdir, CalcZdir;
  bool UseRevFm = false;
  QString CalcXinv, CalcYinv, CalcZinv;
};

class TElemModel {
 public:
  TElemModel() = default;

  QString DenModel, DescTrans, DenSysIni, DenSysFin;
  TCoordType CoordTypeIni = ctXYZ, CoordTypeFin = ctNEH;
  TCoordDim CoordDimIni = cd3D, CoordDimFin = cd3D;
  std::int32_t CRSini = 0, CRSfin = 0;
  QString AltNameNini, AltNameEini, AltNameNfin, AltNameEfin;
  double AcurTot = 0;
  bool Locked = false, ReversCalc = false, Invertible = true;
  bool TimeDependent = false, UseTimeEpochT0 = false;
  // Working fields, never stored in model files.
  bool TmpHasCooOps = true;
  QString TmpFileName;
  std::int32_t TmpIdxModel = 1;
  TChkId TmpLastChkRev = ciNone;
  double TmpLastEpochT0 = 0, TmpLastEpochT = 0;
  bool TmpHasEpochT0 = false, TmpHasEpochT = false;

  void CopyValuesFrom(const TElemModel* src);
  bool EqualsValues(const TElemModel* other) const;
  void ReverseSystems(bool SwapDenModel);
  QString GetStrEpoch(const QString& StrHead, double t0, double t, int nzec) const;
  bool IsCompToDrawInGE() const;
  bool IsPossibleToDrawInGE(bool UseReversed) const;
};

class TElemCooOp {
 public:
  TElemCooOp() { SetZero(); }
  void SetZero();

  TPlainUnits PlainUnits = puMeter;
  QString CooOpName, CooOpMethName, CooOpCode;
  bool UseHiniHcalc = false, IsFinalHcalc = false;
  TTransMode TransMode = tmConversion;
  // conversion
  TConvType ConvType = cvtGeoToXYZ;
  QString NmElp;
  double Aelp = 0, Felp = 0;
  TPrimMerid PMelp = pmGreenwich;
  bool UseCoteElp = true;
  TElemProj ElemProj;
  // parameters
  TParamCoordDim ParamCoordDim = pcd1D;
  std::int32_t ParamMethIdx = 0;
  TParamTransfRec ParamDir;
  bool CooOpRevs = false, UseInvParam = false;
  TParamTransfRec ParamInv;
  TParamPolynomRec ParamPoly;
  TParamFisGridRec ParamGrid;
  TParamOffsetRec ParamOffset;
  TParamFormulaRec ParamFormula;

  void CopyValuesFrom(const TElemCooOp* src);
  bool EqualsValues(const TElemCooOp* other) const;
  void FixAllValues(TPlainUnits APlainUnits, int NrZecNEH, int NrZecGrd, int NrZecHe,
                    int NrZecParamT, int NrZecParamS);

  bool IsTimeDependent() const;
  bool UseTimeEpochT0() const;
  bool IsReversCalc() const;
  bool IsInvertible() const;
  TDomainCooOp Domain() const;

  // Reversal and inversion.
  void ChangeNameWithSag();
  void SetAsReverseOperation();
  void InvertCooOp();
};

// Texts of the XML vocabulary; each reader upper-cases both sides and returns
// the first equal entry, else its default.
TTransMode StrToTransMode(const QString& s);
TConvType StrToConvType(const QString& s);
TParamCoordDim StrToParamCoordDim(const QString& s);
TCoordType StrToCoordKind(const QString& s);
TCoordDim IsNot2DText(const QString& s);
TCorrSign StrToCorrSign(const QString& s);
TTransSense StrToTransSense(const QString& s);
TOffsMeth OffsMethFromStr(const QString& s);
TGridStructure GridStructureFromStr(const QString& s);
TInterpolMeth InterpolMethFromStr(const QString& s);
TTimeFuncType TimeFuncTypeFromStr(const QString& s);
TPolynomMeth PolynomMethFromStr(const QString& s);
TDomainFormula DomainFormulaFromStr(const QString& s);
// The index within its dimension of one of the 14 method names (0 when
// unknown); Dim, when given, receives the dimension of the name found.
int ParamMethIdxFromStr(const QString& s, TParamCoordDim* Dim = nullptr);
TPlainUnits PlainUnitFromAbbrev(const QString& s);
// Metres per unit.
double PlainUnitScale(TPlainUnits u);

// Direction marks in names.
QString ReverseModelName(const QString& Name);
QString ReverseCooOpName(const QString& Name);

// Closed-form parameter inversions; false when the set cannot be inverted.
bool InvertParams1D(int Idx, double Tz, double& TzOut);
bool InvertParams2D(int Idx, double Tx, double Ty, double Rx, double Sx, double Sy, double Eps,
                    double& oTx, double& oTy, double& oRx, double& oSx, double& oSy,
                    double& oEps);
bool InvertParams3D(int Idx, TParamTransfRec& P);
void Affine2DParamsToCoefs(double Tx, double Ty, double Rx, double Sx, double Sy, double Eps,
                           double c[6]);
bool InvertAffine2DCoefs(const double c[6], double o[6]);
bool Affine2DCoefsToParams(const double c[6], double& Tx, double& Ty, double& Rx, double& Sx,
                           double& Sy, double& Eps);

}  // namespace coordix
