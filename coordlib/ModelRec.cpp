#include "ModelRec.h"

#include <cmath>

#include "FctMat.h"
#include "FctStr.h"
#include "ProjMath.h"
#include "UMconst.h"

namespace coordix {

const char* const ParamTransfNames[TParamTransfRec::kCount] = {
    "Tx", "Ty", "Tz", "Rx", "Ry", "Rz", "Sx", "Sy", "Sz", "Xo", "Yo",
    "Zo", "Eps", "dTx", "dTy", "dTz", "dRx", "dRy", "dRz", "dS", "t0"};

namespace {

template <class E, std::size_t N>
E LookUp(const QString& s, const char* const (&texts)[N], E def) {
  const QString u = s.toUpper();
  for (std::size_t i = 0; i < N; ++i)
    if (u == QString::fromUtf8(texts[i]).toUpper()) return E(i);
  return def;
}

const char* const kTransModeTexts[] = {"Conversion", "Parameters", "Polynomial",
                                       "GridOffset", "Offset",     "OwnFormulas"};
const char* const kConvTexts[] = {"GeoToXYZ", "XYZtoGeo", "GeoToNE", "NEtoGeo"};
const char* const kDimTexts[] = {"1D", "2D", "3D"};
const char* const kCoordTexts[] = {"XYZ", "Geo", "NEH"};
const char* const kPolyTexts[] = {"General", "Reversible", "Complex", "MadridToED50"};
const char* const kOffsTexts[] = {"LongRot",     "Vert",         "VertSlope",    "Geo2D",
                                  "Geo2DH",      "Geo3D",        "Geo3Dto2D",    "Geo2DRevAx",
                                  "Geo3DOrdAx",  "ChVertAxDir",  "ChHorizAxDir", "ChAllAxDir",
                                  "ChVertUnit",  "ChHorizUnit",  "ChAllUnit",    "PntMotion",
                                  "ChTideZeroToMean"};
const char* const kGridTexts[] = {"H", "NE", "BL", "NEH", "BLh", "XYZ"};
const char* const kInterpTexts[] = {"Bilinear", "BicubicSpline", "Quadratic", "None"};
const char* const kTimeFuncTexts[] = {"velocity", "step", "ramp", "decay"};
const char* const kMethNames[14] = {
    "3DPlaneRot_5P", "TransElev_1P",          "Helmert_4P",  "Helmert_6P", "Affine_5P",
    "Affine_6P",     "BursaWolf_7P",          "MolodenskiBadekas_10P",     "Helmert_7P",
    "Affine_8P",     "Affine_9P",             "Affine_12P",  "TimeDepBursaWolf_15P",
    "TimeDepHelmert_15P"};
const int kMethDim[14] = {0, 0, 1, 1, 1, 1, 2, 2, 2, 2, 2, 2, 2, 2};
const int kMethIdx[14] = {0, 1, 0, 1, 2, 3, 0, 1, 2, 3, 4, 5, 6, 7};

bool Near(double a, double b, double tol) { return std::fabs(a - b) < tol; }

bool SameParams(const TParamTransfRec& a, const TParamTransfRec& b) {
  for (int i = 0; i < TParamTransfRec::kCount; ++i)
    if (!Near(a.At(i), b.At(i), 1e-13)) return false;
  return true;
}

QString FileExtUpper(const QString& name) {
  const int slash = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
  const int dot = name.lastIndexOf(u'.');
  return dot > slash ? name.mid(dot).toUpper() : QString();
}

int AxisDecimals(TPlainUnits u) {
  static const int d[26] = {6, 3, 2, 1, 0, 7, 2, 3, 3, 7, 4, 5, 3,
                            2, 3, 3, 5, 8, 3, 3, 5, 3, 3, 3, 3, 5};
  return u < 26 ? d[u] : 3;
}

}  // namespace

TTransMode StrToTransMode(const QString& s) { return LookUp(s, kTransModeTexts, tmConversion); }
TConvType StrToConvType(const QString& s) { return LookUp(s, kConvTexts, cvtGeoToXYZ); }
TParamCoordDim StrToParamCoordDim(const QString& s) { return LookUp(s, kDimTexts, pcd1D); }
TCoordType StrToCoordKind(const QString& s) { return LookUp(s, kCoordTexts, ctXYZ); }
TCoordDim IsNot2DText(const QString& s) { return s.toUpper() == QStringLiteral("2D") ? cd2D : cd3D; }
TCorrSign StrToCorrSign(const QString& s) { return s.toUpper() == QStringLiteral("PLUS") ? csPlus : csMinus; }
TTransSense StrToTransSense(const QString& s) {
  return s.toUpper() == QStringLiteral("FORWARD") ? tsForward : tsInverse;
}
TOffsMeth OffsMethFromStr(const QString& s) { return LookUp(s, kOffsTexts, omLongRot); }
TGridStructure GridStructureFromStr(const QString& s) { return LookUp(s, kGridTexts, gsH); }
TInterpolMeth InterpolMethFromStr(const QString& s) {
  return LookUp(s, kInterpTexts, imBilinear);
}
TTimeFuncType TimeFuncTypeFromStr(const QString& s) {
  return LookUp(s, kTimeFuncTexts, tftVelocity);
}
TPolynomMeth PolynomMethFromStr(const QString& s) { return LookUp(s, kPolyTexts, pmGeneral); }
TDomainFormula DomainFormulaFromStr(const QString& s) {
  return s.toUpper() == QStringLiteral("2D") ? df2D : df3D;
}
int ParamMethIdxFromStr(const QString& s, TParamCoordDim* Dim) {
  const QString u = s.toUpper();
  for (int i = 0; i < 14; ++i)
    if (u == QString::fromUtf8(kMethNames[i]).toUpper()) {
      if (Dim) *Dim = TParamCoordDim(kMethDim[i]);
      return kMethIdx[i];
    }
  return 0;
}
TPlainUnits PlainUnitFromAbbrev(const QString& s) {
  return TPlainUnits(plovit::StrToPlainUnit(s));
}
double PlainUnitScale(TPlainUnits u) {
  return u < plovit::kPlainUnitCount ? plovit::PlainUnitTable[u].Scale : 1.0;
}

bool TParamFisGridRec::IsTimeDependent() const {
  const QString ext = FileExtUpper(GridFile);
  return ext == QStringLiteral(".GVB") || (ext == QStringLiteral(".CSV") && GridType == gsPL);
}
bool TParamFisGridRec::UseTimeEpochT0() const { return FileExtUpper(GridFile) == QStringLiteral(".GVB"); }

// ---------------------------------------------------------------- TElemModel

void TElemModel::CopyValuesFrom(const TElemModel* src) {
  if (!src || src == this) return;
  const TChkId chk = TmpLastChkRev;
  const double e0 = TmpLastEpochT0, e = TmpLastEpochT;
  const bool h0 = TmpHasEpochT0, h = TmpHasEpochT;
  *this = *src;
  TmpLastChkRev = chk;
  TmpLastEpochT0 = e0;
  TmpLastEpochT = e;
  TmpHasEpochT0 = h0;
  TmpHasEpochT = h;
}

bool TElemModel::EqualsValues(const TElemModel* o) const {
  return o && DenModel == o->DenModel && DescTrans == o->DescTrans &&
         DenSysIni == o->DenSysIni && DenSysFin == o->DenSysFin &&
         CoordTypeIni == o->CoordTypeIni && CoordTypeFin == o->CoordTypeFin &&
         CoordDimIni == o->CoordDimIni && CoordDimFin == o->CoordDimFin &&
         CRSini == o->CRSini && CRSfin == o->CRSfin && AltNameNini == o->AltNameNini &&
         AltNameEini == o->AltNameEini && AltNameNfin == o->AltNameNfin &&
         AltNameEfin == o->AltNameEfin && Near(AcurTot, o->AcurTot, 1e-8) &&
         Locked == o->Locked;
}

void TElemModel::ReverseSystems(bool SwapDenModel) {
  if (SwapDenModel) DenModel = ReverseModelName(DenModel);
  std::swap(DenSysIni, DenSysFin);
  std::swap(CoordTypeIni, CoordTypeFin);
  std::swap(CoordDimIni, CoordDimFin);
  std::swap(CRSini, CRSfin);
  std::swap(AltNameNini, AltNameNfin);
  std::swap(AltNameEini, AltNameEfin);
}

QString TElemModel::GetStrEpoch(const QString& StrHead, double t0, double t, int nzec) const {
  if (!TimeDependent) return QString();
  QString s = StrHead + QStringLiteral("(");
  if (UseTimeEpochT0) s += QStringLiteral("t0 = ") + plovit::RealToStrFix(t0, nzec) + QStringLiteral("; ");
  return s + QStringLiteral("t = ") + plovit::RealToStrFix(t, nzec) + QStringLiteral(")");
}

bool TElemModel::IsCompToDrawInGE() const {
  return (CoordTypeIni == ctGeo && CoordTypeFin == ctNEH && ReversCalc) ||
         (CoordTypeIni == ctNEH && CoordTypeFin == ctGeo);
}

bool TElemModel::IsPossibleToDrawInGE(bool UseReversed) const {
  if (!IsCompToDrawInGE()) return false;
  return UseReversed ? ReversCalc && CoordTypeIni == ctGeo : CoordTypeFin == ctGeo;
}

// ---------------------------------------------------------------- TElemCooOp

void TElemCooOp::SetZero() {
  PlainUnits = puMeter;
  CooOpName.clear();
  CooOpMethName.clear();
  CooOpCode.clear();
  UseHiniHcalc = IsFinalHcalc = false;
  TransMode = tmConversion;
  ConvType = cvtGeoToXYZ;
  NmElp.clear();
  Aelp = Felp = 0;
  PMelp = pmGreenwich;
  UseCoteElp = true;
  ElemProj = TElemProj();
  ElemProj.Tproj = PJaea;
  ElemProj.KoFact = 1;
  ElemProj.UTMzone = QStringLiteral("31N");
  ElemProj.UseCoefConst = false;
  ElemProj.MatrCoefConst = DefaultMatrCoefConst();
  ElemProj.VectCoefKrovak = DefaultVectCoefKrovakMod();
  ElemProj.plainUM = puMeter;
  ParamCoordDim = pcd1D;
  ParamMethIdx = 0;
  ParamDir = TParamTransfRec();
  CooOpRevs = UseInvParam = false;
  ParamInv = TParamTransfRec();
  ParamPoly = TParamPolynomRec();
  ParamGrid = TParamFisGridRec();
  ParamOffset = TParamOffsetRec();
  ParamFormula = TParamFormulaRec();
}

void TElemCooOp::CopyValuesFrom(const TElemCooOp* s) {
  if (!s || s == this) return;
  PlainUnits = s->PlainUnits;
  CooOpName = s->CooOpName;
  CooOpMethName = s->CooOpMethName;
  CooOpCode = s->CooOpCode;
  UseHiniHcalc = s->UseHiniHcalc;
  IsFinalHcalc = s->IsFinalHcalc;
  TransMode = s->TransMode;
  switch (TransMode) {
    case tmConversion:
      ConvType = s->ConvType;
      NmElp = s->NmElp;
      Aelp = s->Aelp;
      Felp = s->Felp;
      PMelp = s->PMelp;
      UseCoteElp = s->UseCoteElp;
      ElemProj = s->ElemProj;
      break;
    case tmParameters:
      ParamCoordDim = s->ParamCoordDim;
      ParamMethIdx = s->ParamMethIdx;
      ParamDir = s->ParamDir;
      CooOpRevs = s->CooOpRevs;
      UseInvParam = s->UseInvParam;
      ParamInv = s->ParamInv;
      break;
    case tmPolynomial: ParamPoly = s->ParamPoly; break;
    case tmGridOffset: ParamGrid = s->ParamGrid; break;
    case tmOffset: ParamOffset = s->ParamOffset; break;
    case tmOwnFormulas: ParamFormula = s->ParamFormula; break;
  }
}

bool TElemCooOp::EqualsValues(const TElemCooOp* o) const {
  if (!o) return false;
  if (CooOpName != o->CooOpName || CooOpMethName != o->CooOpMethName ||
      CooOpCode != o->CooOpCode || UseHiniHcalc != o->UseHiniHcalc ||
      IsFinalHcalc != o->IsFinalHcalc || TransMode != o->TransMode)
    return false;
  const double t = 1e-13;
  switch (TransMode) {
    case tmConversion:
      return ConvType == o->ConvType && NmElp == o->NmElp && Aelp == o->Aelp &&
             Felp == o->Felp && PMelp == o->PMelp && UseCoteElp == o->UseCoteElp &&
             SameElemProj(ElemProj, o->ElemProj, t);
    case tmParameters:
      return ParamCoordDim == o->ParamCoordDim && ParamMethIdx == o->ParamMethIdx &&
             SameParams(ParamDir, o->ParamDir) && UseInvParam == o->UseInvParam &&
             SameParams(ParamInv, o->ParamInv);
    case tmPolynomial: {
      const auto &a = ParamPoly, &b = o->ParamPoly;
      return a.PolyMeth == b.PolyMeth && a.PolySens == b.PolySens && Near(a.Xso, b.Xso, t) &&
             Near(a.Yso, b.Yso, t) && Near(a.Xto, b.Xto, t) && Near(a.Yto, b.Yto, t) &&
             Near(a.Ss, b.Ss, t) && Near(a.St, b.St, t) && a.StrTabPoly == b.StrTabPoly;
    }
    case tmGridOffset: {
      const auto &a = ParamGrid, &b = o->ParamGrid;
      return a.GridType == b.GridType && a.InterpolMeth == b.InterpolMeth &&
             a.CorrSign == b.CorrSign && a.GridFile == b.GridFile;
    }
    case tmOffset: {
      const auto &a = ParamOffset, &b = o->ParamOffset;
      const double va[13] = {a.OelpA, a.OelpF, a.mDir, a.phi0, a.lam0, a.Iphi, a.Ilam,
                             a.dTrn,  a.Us,    a.Ut,   a.Vn,   a.Ve,   a.Vup};
      const double vb[13] = {b.OelpA, b.OelpF, b.mDir, b.phi0, b.lam0, b.Iphi, b.Ilam,
                             b.dTrn,  b.Us,    b.Ut,   b.Vn,   b.Ve,   b.Vup};
      if (a.OffsMeth != b.OffsMeth || a.OffsSens != b.OffsSens || a.ONmElp != b.ONmElp)
        return false;
      for (int i = 0; i < 13; ++i)
        if (!Near(va[i], vb[i], t)) return false;
      return true;
    }
    case tmOwnFormulas: {
      const auto &a = ParamFormula, &b = o->ParamFormula;
      return a.DomainFormula == b.DomainFormula && a.CalcXdir == b.CalcXdir &&
             a.CalcYdir == b.CalcYdir && a.CalcZdir == b.CalcZdir &&
             a.CalcXinv == b.CalcXinv && a.CalcYinv == b.CalcYinv &&
             a.CalcZinv == b.CalcZinv && a.UseRevFm == b.UseRevFm;
    }
  }
  return true;
}

void TElemCooOp::FixAllValues(TPlainUnits, int NrZecNEH, int NrZecGrd, int, int NrZecParamT,
                              int NrZecParamS) {
  using plovit::RoundToDec;
  const int ax = AxisDecimals(PlainUnits);
  switch (TransMode) {
    case tmConversion: {
      Aelp = RoundToDec(Aelp, ax);
      Felp = RoundToDec(Felp, 12);
      if (ConvType == cvtGeoToNE || ConvType == cvtNEtoGeo) {
        TElemProj& p = ElemProj;
        for (double* v : {&p.Porigin, &p.Lorigin, &p.P1spOrAzim, &p.P2spOrAngSkw})
          *v = RoundToDec(*v, NrZecGrd);
        p.KoFact = RoundToDec(p.KoFact, 10);
        for (double* v : {&p.EFals, &p.NFals, &p.ElipHo, &p.ElipHv, &p.Xo, &p.Yo, &p.Ho})
          *v = RoundToDec(*v, NrZecNEH);
      }
      break;
    }
    case tmParameters: {
      auto fix = [&](TParamTransfRec& r, bool all) {
        static const bool lin[21] = {1, 1, 1, 0, 0, 0, 0, 0, 0, 1, 1,
                                     1, 0, 1, 1, 1, 0, 0, 0, 0, 0};
        for (int i = 0; i < (all ? 21 : 13); ++i)
          r.At(i) = RoundToDec(r.At(i), lin[i] ? NrZecParamT : NrZecParamS);
      };
      fix(ParamDir, true);
      if (UseInvParam) fix(ParamInv, false);
      break;
    }
    case tmPolynomial: {
      auto& p = ParamPoly;
      const int d = p.PolyMeth == pmComplex ? NrZecNEH : NrZecGrd;
      for (double* v : {&p.Xso, &p.Yso, &p.Xto, &p.Yto}) *v = RoundToDec(*v, d);
      p.Ss = RoundToDec(p.Ss, NrZecParamS);
      p.St = RoundToDec(p.St, NrZecParamS);
      break;
    }
    case tmOffset: {
      auto& p = ParamOffset;
      if (p.OffsMeth == omVertSlope) {
        p.OelpA = RoundToDec(p.OelpA, ax);
        p.OelpF = RoundToDec(p.OelpF, 12);
      }
      p.mDir = RoundToDec(p.mDir, 1);
      for (double* v : {&p.phi0, &p.lam0, &p.Iphi, &p.Ilam, &p.dTrn, &p.Us, &p.Ut})
        *v = RoundToDec(*v, NrZecGrd);
      for (double* v : {&p.Vn, &p.Ve, &p.Vup}) *v = RoundToDec(*v, 5);
      break;
    }
    default: break;
  }
}

bool TElemCooOp::IsTimeDependent() const {
  switch (TransMode) {
    case tmParameters:
      return ParamCoordDim == pcd3D &&
             (ParamMethIdx == kPm3DTimeBursaWolf || ParamMethIdx == kPm3DTimeHelmert);
    case tmGridOffset: return ParamGrid.IsTimeDependent();
    case tmOffset: return ParamOffset.IsTimeDependent();
    default: return false;
  }
}

bool TElemCooOp::UseTimeEpochT0() const {
  if (TransMode == tmGridOffset) return ParamGrid.UseTimeEpochT0();
  if (TransMode == tmOffset) return ParamOffset.IsTimeDependent();
  return false;
}

TDomainCooOp TElemCooOp::Domain() const {
  switch (TransMode) {
    case tmConversion:
      switch (ConvType) {
        case cvtGeoToXYZ:
        case cvtXYZtoGeo: return UseCoteElp ? dc3D : dc2D;
        case cvtGeoToNE:
          return ProjUsesHeight(ElemProj.Tproj) && UseCoteElp ? dc3D : dc2D;
        case cvtNEtoGeo:
          return ProjIsInvertible(ElemProj.Tproj) && ProjUsesHeight(ElemProj.Tproj) &&
                         UseCoteElp
                     ? dc3D
                     : dc2D;
      }
      return dc3D;
    case tmParameters:
      return ParamCoordDim == pcd2D ? dc2D : (ParamCoordDim <= pcd3D ? dc2D3D : dc3D);
    case tmPolynomial: return dc2D;
    case tmGridOffset:
      return ParamGrid.GridType == gsNE || ParamGrid.GridType == gsPL ? dc2D : dc3D;
    case tmOffset:
      switch (ParamOffset.OffsMeth) {
        case omGeo2D:
        case omGeo3Dto2D:
        case omGeo2DRevAx:
        case omChHorizAxDir:
        case omChHorizUnit: return dc2D;
        default: return dc3D;
      }
    case tmOwnFormulas: return ParamFormula.DomainFormula == df2D ? dc2D : dc3D;
  }
  return dc3D;
}

bool TElemCooOp::IsReversCalc() const {
  switch (TransMode) {
    case tmConversion:
      if (ConvType == cvtGeoToXYZ || ConvType == cvtXYZtoGeo) return true;
      if (ConvType == cvtGeoToNE || ConvType == cvtNEtoGeo)
        return ProjIsInvertible(ElemProj.Tproj);
      return false;
    case tmParameters:
      if (ParamCoordDim == pcd1D || ParamCoordDim == pcd2D) return true;
      if (ParamCoordDim != pcd3D) return false;
      switch (ParamMethIdx) {
        case 0: case 2: case 6: case 7: return true;
        case 1: case 3: case 4: case 5: return UseInvParam;
        default: return false;
      }
    case tmPolynomial: return ParamPoly.PolyMeth == pmReversible;
    case tmGridOffset:
    case tmOffset: return true;
    case tmOwnFormulas: return ParamFormula.UseRevFm;
  }
  return false;
}

bool TElemCooOp::IsInvertible() const {
  if (TransMode != tmParameters) return IsReversCalc();
  switch (ParamCoordDim) {
    case pcd1D: return ParamMethIdx == kPm1DTransElev;
    case pcd2D: return ParamMethIdx == kPm2DHelmert4 || ParamMethIdx == kPm2DAffine6;
    case pcd3D:
      switch (ParamMethIdx) {
        case 0: case 2: case 6: return true;
        case 1: case 3: case 4: case 5: return UseInvParam;
        default: return false;
      }
  }
  return false;
}

}  // namespace coordix
