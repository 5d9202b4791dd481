#include "CalcModel.h"

#include <QFileInfo>

#include <cmath>
#include <new>
#include <pugixml.hpp>

#include "CalcFormula.h"
#include "FctStr.h"
#include "ModelFis.h"
#include "MyIniFis.h"
#include "ProjAll.h"
#include "TranGeo.h"
#include "TranOffs.h"
#include "TranParam.h"
#include "TranPolynom.h"

namespace coordix {

namespace {
TGridEngineFactory g_gridFactory = MakeGeoGridStep;
TProgressMessageSender g_progressSender = nullptr;
const QString kErrMark = QStringLiteral("=*Error*");

// Coordinate kinds as bit sets {XYZ, Geo, NEH}.
constexpr int kXYZ = 1, kGeo = 2, kNEH = 4;
int KindBit(TCoordType t) { return t == ctXYZ ? kXYZ : t == ctGeo ? kGeo : kNEH; }

void OpKinds(const TElemCooOp& op, int& in, int& out) {
  in = out = kXYZ | kGeo | kNEH;
  switch (op.TransMode) {
    case tmConversion:
      switch (op.ConvType) {
        case cvtGeoToXYZ: in = kGeo, out = kXYZ; break;
        case cvtXYZtoGeo: in = kXYZ, out = kGeo; break;
        case cvtGeoToNE: in = kGeo, out = kNEH; break;
        case cvtNEtoGeo: in = kNEH, out = kGeo; break;
      }
      break;
    case tmParameters: in = out = op.ParamCoordDim == pcd3D ? kXYZ : kNEH; break;
    case tmPolynomial:
      in = out = op.ParamPoly.PolyMeth == pmMadridToED50 ? kGeo : kGeo | kNEH;
      break;
    case tmGridOffset:
      switch (op.ParamGrid.GridType) {
        case gsH: case gsPLh: in = out = kGeo | kNEH; break;
        case gsNE: case gsNEH: in = out = kNEH; break;
        case gsPL: case gsXYZ: in = out = kGeo; break;
      }
      break;
    case tmOffset:
      switch (op.ParamOffset.OffsMeth) {
        case omVert: case omChVertAxDir: case omChHorizAxDir: case omChVertUnit:
        case omChHorizUnit: in = out = kGeo | kNEH; break;
        case omChAllAxDir: case omChAllUnit: in = out = kXYZ | kNEH; break;
        default: in = out = kGeo; break;
      }
      break;
    case tmOwnFormulas: break;
  }
}

TCoordType StepOutputKind(const TElemCooOp& op) {
  switch (op.TransMode) {
    case tmConversion:
      return op.ConvType == cvtGeoToXYZ ? ctXYZ : op.ConvType == cvtGeoToNE ? ctNEH : ctGeo;
    case tmPolynomial: return op.ParamPoly.PolyMeth == pmComplex ? ctNEH : ctGeo;
    case tmGridOffset:
      return op.ParamGrid.GridType == gsNE || op.ParamGrid.GridType == gsNEH ? ctNEH : ctGeo;
    case tmOffset: return ctGeo;
    default: return ctXYZ;
  }
}

QString Dms(double deg, bool lat, bool nsew) {
  if (!std::isfinite(deg)) return QStringLiteral("*");
  const bool neg = deg < 0;
  double a = std::fabs(deg);
  int d = int(a);
  a = (a - d) * 60;
  int m = int(a);
  double s = (a - m) * 60;
  QString ss = plovit::RealToStrFix(s, 5);
  if (ss.startsWith(QStringLiteral("60"))) {
    ss = plovit::RealToStrFix(0, 5);
    if (++m == 60) m = 0, ++d;
  }
  QString t = QStringLiteral("%1\u00B0%2'%3\"").arg(d).arg(m, 2, 10, QChar(u'0')).arg(ss);
  if (nsew) return t + (lat ? (neg ? QStringLiteral("S") : QStringLiteral("N")) : (neg ? QStringLiteral("W") : QStringLiteral("E")));
  return neg ? QStringLiteral("-") + t : t;
}
}  // namespace

void SetGridEngineFactory(TGridEngineFactory factory) { g_gridFactory = factory; }
void SetProgressMessageSender(TProgressMessageSender sender) { g_progressSender = sender; }

struct TCalcModel::TStep {
  TElemCooOp op;
  bool flat = false;
  double a = 0, f = 0, pm = 0;
  std::unique_ptr<TProjAll> proj;
  TTransfMatrix matrix;
  std::unique_ptr<TPolynomTran> poly;
  std::unique_ptr<TTranOffs> offs;
  std::unique_ptr<TGridStepEngine> grid;
  std::unique_ptr<TCalcFormula> fx, fy, fz;
  int gridSign = 1;
};

TCalcModel::TCalcModel(TPlainUnits PlainUnits, bool UseReversed, bool UseGrdDecA,
                       bool UseGrdDecB, double AEpochT0, double AEpochT, const QString& CaleGrd1,
                       const QString& CaleGrd2, const QString& StrCooOpUseDir,
                       const QString& StrCooOpUseRev, const QString& StrDiffCalc,
                       const QString& StrHfromSysIni, const QString& StrHfinFromIdx)
    : FPlainUnits(PlainUnits),
      FUseReversed(UseReversed),
      FUseGrdDecA(UseGrdDecA),
      FUseGrdDecB(UseGrdDecB),
      FEpochT0(AEpochT0),
      FEpochT(AEpochT),
      FCaleGrd1(CaleGrd1),
      FCaleGrd2(CaleGrd2),
      FStrCooOpUseDir(StrCooOpUseDir),
      FStrCooOpUseRev(StrCooOpUseRev),
      FStrDiffCalc(StrDiffCalc),
      FStrHfromSysIni(StrHfromSysIni),
      FStrHfinFromIdx(StrHfinFromIdx) {}

TCalcModel::~TCalcModel() = default;

void TCalcModel::Clear() {
  // The operations are owned here, so emptying the list frees them.
  DropSteps();
  FLstCooOps.clear();
  FPntList.Clear();
  FElevIniList.clear();
  FElevFinList.clear();
}

void TCalcModel::ClearCooOpObjects() {
  DropSteps();
  FLstCooOps.clear();
}

void TCalcModel::DropSteps() {
  FSteps[0].clear();
  FSteps[1].clear();
}

TCalcModel::TStep* TCalcModel::BuildStep(int idx, bool reversed) {
  auto& steps = FSteps[reversed ? 1 : 0];
  if (steps.size() != FLstCooOps.size()) {
    steps.clear();
    steps.resize(FLstCooOps.size());
  }
  std::unique_ptr<TStep>& slot = steps[std::size_t(idx)];
  if (slot) return slot.get();
  auto st = std::make_unique<TStep>();
  st->op.CopyValuesFrom(FLstCooOps[std::size_t(idx)].get());
  st->op.ChangeNameWithSag();
  if (reversed) st->op.SetAsReverseOperation();
  if (!SetUpStep(*st, reversed)) {
    FErrCooOpName = st->op.CooOpName;
    return nullptr;
  }
  st->flat = st->op.TransMode == tmConversion && !st->op.UseCoteElp &&
             (st->op.ConvType == cvtGeoToXYZ || st->op.ConvType == cvtXYZtoGeo ||
              st->op.Domain() == dc3D);
  slot = std::move(st);
  return slot.get();
}

void TCalcModel::SetNumeAxe(const QString& ChNorth, const QString& ChEast,
                            const QString& ChElev, const QString& ChPhi, const QString& ChLam,
                            const QString& ChAltElp) {
  FChNorth = ChNorth, FChEast = ChEast, FChElev = ChElev;
  FChPhi = ChPhi, FChLam = ChLam, FChAltElp = ChAltElp;
}

void TCalcModel::SetModel(const TElemModel& ElemModel) {
  FElemModel.CopyValuesFrom(&ElemModel);
  if (FUseReversed) FElemModel.ReverseSystems(false);
}

bool TCalcModel::AddCooOp(TElemCooOp* AElemCooOp) {
  if (!AElemCooOp) return false;
  DropSteps();
  try {
    FLstCooOps.emplace_back(AElemCooOp);
  } catch (...) {
    delete AElemCooOp;
    return false;
  }
  return FUseReversed ? FLstCooOps.back()->IsReversCalc() : true;
}

void TCalcModel::AddPoint(std::int32_t GridPos, const QString& DP, double X, double Y,
                          double Z, const QString& Cod, bool IsInfoLine,
                          const QString& InfoLine) {
  try {
    FPntList.AddPoint(GridPos, DP, X, Y, Z, Cod, IsInfoLine, InfoLine);
  } catch (...) {
  }
}

bool TCalcModel::AddModelAndCooOpsFromFile(const QString& FileName, int IdxModel,
                                           int& VersionInt, bool& ModelExists,
                                           bool& VersionError) {
  return ReadOps(FileName, IdxModel, true, VersionInt, ModelExists, VersionError);
}

bool TCalcModel::AddCooOpsFromFile(const QString& FileName, int IdxModel, int& VersionInt,
                                   bool& VersionError) {
  bool exists = false;
  return ReadOps(FileName, IdxModel, false, VersionInt, exists, VersionError);
}

bool TCalcModel::ReadOps(const QString& FileName, int IdxModel, bool WithHeader,
                         int& VersionInt, bool& ModelExists, bool& VersionError) {
  bool result = true;
  ModelExists = false;
  VersionError = false;
  FMsgErr = 0;
  FTxtErr.clear();
  if (!QFileInfo(FileName).isFile()) return true;
  bool keyError = false;
  auto checkKey = [&](const TElemCooOp* op) {
    if (!keyError) return true;
    // An unknown projection key is reported now rather than run as another
    // projection.
    FMsgErr = kErrProjSetup;
    FTxtErr = QStringLiteral("unknown projection key");
    FErrCooOpName = op->CooOpName;
    return false;
  };
  try {
    if (HasXmlExt(FileName)) {
      pugi::xml_document doc;
      if (!LoadModelXml(doc, FileName)) return true;
      int count = 0;
      pugi::xml_node model;
      const int v = FindXmlModelNode(&doc, IdxModel, count, model);
      if (v <= 0 || v > kModelFileVersionMax || count == 0) return true;
      if (IdxModel < 1 || IdxModel > count) return true;
      if (!model) return false;
      ModelExists = true;
      if (WithHeader) {
        TElemModel m;
        ReadElemModelFromXml(model, &m);
        if (FUseReversed && !m.ReversCalc) return false;
        m.TmpFileName = FileName;
        m.TmpIdxModel = IdxModel;
        FElemModel.CopyValuesFrom(&m);
        if (FUseReversed) FElemModel.ReverseSystems(false);
      }
      for (pugi::xml_node st = model.child("step"); st; st = st.next_sibling("step")) {
        auto op = std::make_unique<TElemCooOp>();
        ReadElemCooOpFromXml(st, op.get(), &keyError);
        if (!checkKey(op.get())) return false;
        if (!AddCooOp(op.release()) && FUseReversed) result = false;
      }
      return result;
    }
    plovit::TIniFis ini(FileName, true);
    VersionInt = ReadModelFileVersion(&ini);
    if (VersionInt != 3000 && VersionInt != 3100) {
      VersionError = true;
      return true;
    }
    const QString sec = QStringLiteral("Model%1").arg(IdxModel);
    if (WithHeader) {
      if (!ini.SectionExists(sec)) return true;
      ModelExists = true;
      TElemModel m;
      ReadElemModelFromIni(&ini, &m, sec);
      if (FUseReversed && !m.ReversCalc) return false;
      m.TmpFileName = FileName;
      m.TmpIdxModel = IdxModel;
      FElemModel.CopyValuesFrom(&m);
      if (FUseReversed) FElemModel.ReverseSystems(false);
    }
    for (int k = 1; result && ini.ReadInteger(sec, QStringLiteral("Step%1").arg(k), 0) != 0;
         ++k) {
      auto op = std::make_unique<TElemCooOp>();
      ReadElemCooOpFromIni(&ini, op.get(), sec, k, &keyError);
      if (!checkKey(op.get())) return false;
      if (!AddCooOp(op.release()) && FUseReversed) result = false;
    }
    return result;
  } catch (...) {
    return result;
  }
}

bool TCalcModel::ModelIsValid() {
  FMsgErr = 0;
  FTxtErr.clear();
  const int n = CountCooOps();
  if (n == 0) return false;
  int cur = KindBit(FUseReversed ? FElemModel.CoordTypeFin : FElemModel.CoordTypeIni);
  for (int i = 0; i < n; ++i) {
    int in, out;
    OpKinds(*FLstCooOps[std::size_t(i)], in, out);
    if (!(cur & in)) {
      FMsgErr = i == 0 ? kErrFirstOp : kErrOpChain;
      if (i > 0) FTxtErr = QString::number(i);
      return false;
    }
    cur = out;
  }
  if (!(cur & KindBit(FUseReversed ? FElemModel.CoordTypeIni : FElemModel.CoordTypeFin))) {
    FMsgErr = kErrFinalSys;
    return false;
  }
  return true;
}

bool TCalcModel::SetUpStep(TStep& st, bool reversed) {
  TElemCooOp& op = st.op;
  const double unitK =
      op.PlainUnits != FPlainUnits ? PlainUnitScale(op.PlainUnits) / PlainUnitScale(FPlainUnits)
                                   : 1.0;
  switch (op.TransMode) {
    case tmConversion: {
      st.a = op.Aelp * unitK;
      st.f = op.Felp;
      st.pm = op.PMelp < kPrimMeridCount ? PrimMeridList[op.PMelp].Longitude : 0.0;
      if (op.ConvType == cvtGeoToNE || op.ConvType == cvtNEtoGeo) {
        TElemProj ep = op.ElemProj;
        ep.EFals *= unitK, ep.NFals *= unitK, ep.ElipHo *= unitK, ep.ElipHv *= unitK;
        st.proj = std::make_unique<TProjAll>(st.a, st.f, ep);
        if (st.proj->HasError()) {
          FMsgErr = kErrProjSetup;
          return false;
        }
      } else if (op.ConvType != cvtGeoToXYZ && op.ConvType != cvtXYZtoGeo) {
        FMsgErr = kErrProjSetup;
        return false;
      }
      return true;
    }
    case tmParameters:
      if (!SetTransfMatrix(op, reversed, FEpochT, FPlainUnits, st.matrix)) {
        FMsgErr = kErrParamSetup;
        return false;
      }
      return true;
    case tmPolynomial: {
      const auto& p = op.ParamPoly;
      st.poly = std::make_unique<TPolynomTran>(p.PolyMeth, p.PolySens, p.Xso, p.Yso, p.Xto,
                                               p.Yto, p.Ss, p.St, p.StrTabPoly);
      return true;
    }
    case tmGridOffset: {
      const auto& g = op.ParamGrid;
      QString path;
      const bool found = FindGridFile(FCaleGrd1, FCaleGrd2, g.GridFile, path);
      st.gridSign = g.CorrSign == csPlus ? 1 : -1;
      if (g_gridFactory) st.grid = g_gridFactory(g.GridType, g.InterpolMeth, path);
      if (!st.grid) {
        FMsgErr = kErrGridBase + (g.GridFile.isEmpty() ? 1 : found ? 4 : 2);
        FTxtErr = found ? QStringLiteral("grid not available: ") + path : path;
        return false;
      }
      if (st.grid->MsgErr() > 0) {
        FMsgErr = kErrGridBase + st.grid->MsgErr();
        FTxtErr = st.grid->MsgTxt();
        return false;
      }
      return true;
    }
    case tmOffset: {
      const auto& p = op.ParamOffset;
      st.offs = std::make_unique<TTranOffs>(p.OffsMeth, p.OffsSens, p.OelpA, p.OelpF, p.mDir,
                                            p.phi0, p.lam0, p.Iphi, p.Ilam, p.dTrn, p.Us, p.Ut,
                                            p.Vn, p.Ve, p.Vup);
      if (st.offs->ErrNr() == 1) FMsgErr = kErrOffsEllipsoid;
      if (st.offs->ErrNr() == 2) FMsgErr = kErrOffsUnit;
      return st.offs->ErrNr() == 0;
    }
    case tmOwnFormulas: {
      const auto& p = op.ParamFormula;
      st.fx = std::make_unique<TCalcFormula>(p.CalcXdir);
      if (st.fx->ErrNr() > 0) {
        FMsgErr = kErrFormulaBase + st.fx->ErrNr();
        FTxtErr = QStringLiteral("X") + kErrMark;
        return false;
      }
      st.fy = std::make_unique<TCalcFormula>(p.CalcYdir);
      if (st.fy->ErrNr() > 0) {
        FMsgErr = kErrFormulaBase + st.fy->ErrNr();
        FTxtErr = QStringLiteral("Y") + kErrMark;
        return false;
      }
      if (p.DomainFormula == df3D) {
        st.fz = std::make_unique<TCalcFormula>(p.CalcZdir);
        if (st.fz->ErrNr() > 0) {
          FMsgErr = kErrFormulaBase + st.fz->ErrNr();
          FTxtErr = QStringLiteral("Z") + kErrMark;
          return false;
        }
      }
      return true;
    }
  }
  FMsgErr = kErrProjSetup;
  return false;
}

bool TCalcModel::ApplyStep(TStep& st, double X, double Y, double Z, double dEpoch, double& Xo,
                           double& Yo, double& Zo, QString& label) {
  const TElemCooOp& op = st.op;
  switch (op.TransMode) {
    case tmConversion:
      switch (op.ConvType) {
        case cvtGeoToXYZ:
          GeodeticToGeocentric(st.a, st.f, st.pm, X, Y, st.flat ? 0.0 : Z, Xo, Yo, Zo);
          break;
        case cvtXYZtoGeo:
          GeocentricToGeodetic(st.a, st.f, st.pm, X, Y, Z, Xo, Yo, Zo);
          if (st.flat) Zo = 0;
          break;
        case cvtGeoToNE: {
          double n, e, z;
          st.proj->CalcPLtoNE(X, Y, st.flat ? 0.0 : Z, n, e, z);
          if (st.proj->HasError() || !std::isfinite(n) || !std::isfinite(e)) {
            FMsgErr = kErrProjPoint;
            label = QStringLiteral("(") + FChNorth + QStringLiteral(",") + FChEast + QStringLiteral(")") + kErrMark;
            return false;
          }
          Xo = e, Yo = n, Zo = st.flat ? 0.0 : z;
          return true;
        }
        case cvtNEtoGeo: {
          double phi, lam, h;
          st.proj->CalcNEtoPL(Y, X, st.flat ? 0.0 : Z, phi, lam, h);
          if (st.proj->HasError() || !std::isfinite(phi) || !std::isfinite(lam)) {
            FMsgErr = kErrProjPoint;
            label = QStringLiteral("(") + FChPhi + QStringLiteral(",") + FChLam + QStringLiteral(")") + kErrMark;
            return false;
          }
          Xo = phi, Yo = lam, Zo = st.flat ? 0.0 : h;
          return true;
        }
      }
      if (!std::isfinite(Xo) || !std::isfinite(Yo) || !std::isfinite(Zo)) {
        FMsgErr = kErrProjPoint;
        label = op.ConvType == cvtXYZtoGeo ? QStringLiteral("(") + FChPhi + QStringLiteral(",") + FChLam + QStringLiteral(")") + kErrMark
                                           : QString();
        return false;
      }
      return true;
    case tmParameters: st.matrix.Apply(X, Y, Z, Xo, Yo, Zo); return true;
    case tmPolynomial:
      st.poly->Calc(X, Y, Z, Xo, Yo, Zo);
      if (!std::isfinite(Xo) || !std::isfinite(Yo)) {
        FMsgErr = kErrProjPoint;
        label = QStringLiteral("(") + FChNorth + QStringLiteral(",") + FChEast + QStringLiteral(")") + kErrMark;
        return false;
      }
      return true;
    case tmGridOffset: {
      Xo = X, Yo = Y, Zo = Z;
      st.grid->doInterpolation(X, Y, Z, dEpoch, PlainUnitScale(FPlainUnits), st.gridSign, Xo,
                               Yo, Zo);
      const int e = st.grid->MsgErr();
      if (e > 0) {
        FMsgErr = kErrGridBase + e;
        label = GridErrLabel(st);
        return false;
      }
      return true;
    }
    case tmOffset: st.offs->Calc(X, Y, Z, dEpoch, Xo, Yo, Zo); return true;
    case tmOwnFormulas: {
      Xo = st.fx->Calculate(X, Y, Z);
      if (st.fx->ErrNr() > 0) {
        FMsgErr = kErrFormulaBase + st.fx->ErrNr();
        label = QStringLiteral("X") + kErrMark;
        return false;
      }
      Yo = st.fy->Calculate(X, Y, Z);
      if (st.fy->ErrNr() > 0) {
        FMsgErr = kErrFormulaBase + st.fy->ErrNr();
        label = QStringLiteral("Y") + kErrMark;
        return false;
      }
      Zo = 0;
      if (st.fz) {
        Zo = st.fz->Calculate(X, Y, Z);
        if (st.fz->ErrNr() > 0) {
          FMsgErr = kErrFormulaBase + st.fz->ErrNr();
          label = QStringLiteral("Z") + kErrMark;
          return false;
        }
      }
      return true;
    }
  }
  return false;
}

QString TCalcModel::GridErrLabel(const TStep& st) const {
  QString s;
  AppendGridErrLabel(st, s);
  return s;
}

void TCalcModel::AppendGridErrLabel(const TStep& st, QString& out) const {
  auto axes = [&](std::initializer_list<const QString*> names) {
    out += u'(';
    bool first = true;
    for (const QString* n : names) {
      if (!first) out += u',';
      out += *n;
      first = false;
    }
    out += u')';
    out += kErrMark;
  };
  switch (st.op.ParamGrid.GridType) {
    case gsH:
      out += FChAltElp;
      out += kErrMark;
      return;
    case gsNE: return axes({&FChNorth, &FChEast});
    case gsPL: return axes({&FChPhi, &FChLam});
    case gsNEH: return axes({&FChNorth, &FChEast, &FChElev});
    case gsPLh: return axes({&FChPhi, &FChLam, &FChAltElp});
    case gsXYZ: break;
  }
}

void TCalcModel::Progress(const TProgressProc& ProgressProc, void* AppServHwnd) {
  if (!ProgressProc && !AppServHwnd) return;
  ++FContorProc;
  const int p = int(double(FContorProc) * FFactRedProc);
  if (p <= FLastPosProc) return;
  FLastPosProc = p;
  if (ProgressProc) ProgressProc(p);
  if (AppServHwnd && g_progressSender)
    g_progressSender(AppServHwnd, QStringLiteral("PROG_BAR_POS"), p);
}

QString TCalcModel::PointLine(const PtCoorec& p, TCoordType kind, bool grdDec,
                              bool diff) const {
  QString s = QStringLiteral("    ") + p.DP;
  switch (kind) {
    case ctXYZ:
      for (double v : {p.X, p.Y, p.Z}) s += QStringLiteral(" ") + plovit::RealToStrFix(v, 9);
      break;
    case ctNEH:
      for (double v : {p.X, p.Y, p.Z}) s += QStringLiteral(" ") + plovit::RealToStrFix(v, 8);
      break;
    case ctGeo:
      if (grdDec) {
        s += QStringLiteral(" ") + plovit::RealToStrFix(p.X, 10) + QStringLiteral(" ") + plovit::RealToStrFix(p.Y, 10);
      } else {
        s += QStringLiteral(" ") + Dms(p.X, true, !diff) + QStringLiteral(" ") + Dms(p.Y, false, !diff);
      }
      s += QStringLiteral(" ") + plovit::RealToStrFix(p.Z, 8);
      break;
  }
  return s + QStringLiteral(" ") + p.Cod;
}

void TCalcModel::Calculate(const TProgressProc& ProgressProc, QStringList* RaportList,
                           void* AppServHwnd, bool UseDoubleSens) {
  FMsgErr = 0;
  FErrGridPos = 0;
  FLastPosProc = 0;
  FContorProc = 0;
  // Emptied with its room kept: a failure's text is written into it.
  if (!FTxtErr.isEmpty()) FTxtErr.resize(0);
  FErrCooOpName.clear();
  if (FPntList.Count() == 0 || FLstCooOps.empty()) return;
  try {
    // One point with nothing reported and no heights kept between steps (a
    // caller going point by point) in one pass: the chain on its coordinates.
    if (FPntList.Count() == 1 && !UseDoubleSens && !ProgressProc && !AppServHwnd && !RaportList &&
        !FPntList.IsInfoLine(0)) {
      bool heights = false;
      for (const auto& o : FLstCooOps) heights = heights || o->UseHiniHcalc || o->IsFinalHcalc;
      if (!heights) {
        RunOnePoint(FUseReversed, FEpochT - FEpochT0);
        return;
      }
    }
    bool reversed = FUseReversed;
    for (int pass = 0; pass < (UseDoubleSens ? 2 : 1); ++pass) {
      if (!RunPass(reversed, pass == 1, ProgressProc, RaportList, AppServHwnd)) return;
      reversed = !reversed;
    }
  } catch (const std::bad_alloc&) {
    if (!FMsgErr) FMsgErr = kErrParamSetup;
    FTxtErr = QStringLiteral("out of memory");
  } catch (...) {
    if (!FMsgErr) FMsgErr = kErrGridBase + 3;
  }
}

// A point that cannot be transformed stops the run where it stands: the error
// names the point and step idx; always false.
bool TCalcModel::FailAt(TStep& st, int idx, bool reversed, int i, const QString& label) {
  StartPointError(i);
  FTxtErr += label;
  return EndFail(st, idx, reversed);
}

void TCalcModel::StartPointError(int i) {
  const std::u16string_view name = FPntList.Name(i);
  FErrGridPos = FPntList.GridPos(i);
  FTxtErr.resize(0);
  FTxtErr.append(reinterpret_cast<const QChar*>(name.data()), qsizetype(name.size()));
  FTxtErr += u"; ";
}

bool TCalcModel::EndFail(TStep& st, int idx, bool reversed) {
  FErrCooOpName = st.op.CooOpName;
  // A grid keeps the error of the point that failed: it forgets it and
  // stays read while the model holds it; a step that cannot forget is
  // set up afresh by the next calculation.
  if (!(st.grid && st.grid->ClearPointError())) FSteps[reversed ? 1 : 0][std::size_t(idx)].reset();
  return false;
}

// A grid step over every point in batches; false at the first point its grid refuses.
bool TCalcModel::GridBatches(TStep& st, int idx, bool reversed, double dEpoch) {
  const int np = FPntList.Count();
  constexpr int kBatch = 256;
  int at[kBatch];
  double x[kBatch], y[kBatch], z[kBatch], xo[kBatch], yo[kBatch], zo[kBatch];
  const double scale = PlainUnitScale(FPlainUnits);
  for (int i = 0; i < np;) {
    int m = 0;
    for (; i < np && m < kBatch; ++i) {
      if (FPntList.IsInfoLine(i)) continue;
      at[m] = i, x[m] = FPntList.X(i), y[m] = FPntList.Y(i), z[m] = FPntList.Z(i);
      ++m;
    }
    const int done =
        st.grid->doInterpolationMany(m, x, y, z, dEpoch, scale, st.gridSign, xo, yo, zo);
    for (int j = 0; j < done; ++j) {
      FPntList.SetXYZ(at[j], xo[j], yo[j], zo[j]);
      FPointsIsChanged = true;
    }
    if (done < m) {
      FMsgErr = kErrGridBase + st.grid->MsgErr();
      StartPointError(at[done]);
      AppendGridErrLabel(st, FTxtErr);
      return EndFail(st, idx, reversed);
    }
  }
  return true;
}

// A parameter step over every point.
void TCalcModel::ParamsBatch(TStep& st) {
  const int np = FPntList.Count();
  for (int i = 0; i < np; ++i) {
    if (FPntList.IsInfoLine(i)) continue;
    double Xo, Yo, Zo;
    st.matrix.Apply(FPntList.X(i), FPntList.Y(i), FPntList.Z(i), Xo, Yo, Zo);
    FPntList.SetXYZ(i, Xo, Yo, Zo);
    FPointsIsChanged = true;
  }
}

// A projection from geographic coordinates over every point in batches;
// false at the first point it cannot project.
bool TCalcModel::ProjBatches(TStep& st, int idx, bool reversed) {
  const int np = FPntList.Count();
  constexpr int kBatch = 256;
  int at[kBatch];
  double phi[kBatch], lam[kBatch], he[kBatch], n[kBatch], e[kBatch], z[kBatch];
  bool err[kBatch];
  for (int i = 0; i < np;) {
    int m = 0;
    for (; i < np && m < kBatch; ++i) {
      if (FPntList.IsInfoLine(i)) continue;
      at[m] = i, phi[m] = FPntList.X(i), lam[m] = FPntList.Y(i);
      he[m] = st.flat ? 0.0 : FPntList.Z(i);
      ++m;
    }
    st.proj->CalcPLtoNEMany(m, phi, lam, he, n, e, z, err);
    for (int j = 0; j < m; ++j) {
      if (err[j] || !std::isfinite(n[j]) || !std::isfinite(e[j])) {
        FMsgErr = kErrProjPoint;
        StartPointError(at[j]);
        FTxtErr += u'(';
        FTxtErr += FChNorth;
        FTxtErr += u',';
        FTxtErr += FChEast;
        FTxtErr += u')';
        FTxtErr += kErrMark;
        return EndFail(st, idx, reversed);
      }
      FPntList.SetXYZ(at[j], e[j], n[j], st.flat ? 0.0 : z[j]);
      FPointsIsChanged = true;
    }
  }
  return true;
}

// One point with nothing reported and no heights kept between steps (a
// caller going point by point): the steps of RunPass in turn on the
// coordinates in hand, written to the list once, as the steps' own writes
// would leave it, at the end or where a step fails.
bool TCalcModel::RunOnePoint(bool reversed, double dEpoch) {
  const int n = CountCooOps();
  double X = FPntList.X(0), Y = FPntList.Y(0), Z = FPntList.Z(0);
  bool changed = false;
  auto keep = [&] {
    if (!changed) return;
    FPntList.SetXYZ(0, X, Y, Z);
    FPointsIsChanged = true;
  };
  for (int k = 0; k < n; ++k) {
    const int idx = reversed ? n - 1 - k : k;
    TStep* built = BuiltStep(idx, reversed);
    if (!built) {
      keep();
      return false;
    }
    double Xo = X, Yo = Y, Zo = Z;
    QString label;
    if (!ApplyStep(*built, X, Y, Z, dEpoch, Xo, Yo, Zo, label)) {
      keep();
      return FailAt(*built, idx, reversed, 0, label);
    }
    X = Xo, Y = Yo, Z = Zo;
    changed = true;
  }
  keep();
  return true;
}

bool TCalcModel::RunPass(bool reversed, bool secondPass, const TProgressProc& ProgressProc,
                         QStringList* RaportList, void* AppServHwnd) {
  const int n = CountCooOps();
  const int np = FPntList.Count();
  const double dEpoch = FEpochT - FEpochT0;
  bool needIni = false, needFin = false;
  for (int i = 0; i < n; ++i) {
    const TElemCooOp& o = *FLstCooOps[std::size_t(i)];
    if (!reversed) {
      if (i >= 1 && o.UseHiniHcalc) needIni = true;
      if (i <= n - 2 && o.IsFinalHcalc) needFin = true;
    } else {
      if (i <= n - 2 && o.IsFinalHcalc) needIni = true;
      if (i >= 1 && o.UseHiniHcalc) needFin = true;
    }
  }
  if (needIni || needFin) {
    FElevIniList.assign(std::size_t(np), 0.0);
    for (int i = 0; i < np; ++i) FElevIniList[std::size_t(i)] = FPntList.Z(i);
  }
  const TCoordType iniKind = secondPass ? FElemModel.CoordTypeFin : FElemModel.CoordTypeIni;
  const TCoordType finKind = secondPass ? FElemModel.CoordTypeIni : FElemModel.CoordTypeFin;
  const bool decStart = secondPass ? FUseGrdDecB : FUseGrdDecA;
  const bool decPass = secondPass ? FUseGrdDecA : FUseGrdDecB;
  if (RaportList) {
    RaportList->append(QString());
    RaportList->append(reversed ? FStrCooOpUseRev : FStrCooOpUseDir);
    if (!secondPass) FReportStart = FPntList.GetPoint(0);
    RaportList->append(secondPass ? FElemModel.DenSysFin : FElemModel.DenSysIni);
    RaportList->append(PointLine(FPntList.GetPoint(0), iniKind, decStart, false));
  }
  if (ProgressProc || AppServHwnd) FFactRedProc = 100.0 / (double(n) * double(np));
  int finStep = -1;
  for (int k = 0; k < n; ++k) {
    const int idx = reversed ? n - 1 - k : k;
    const int follow = reversed ? n - 2 - k : k + 1;
    const bool last = k == n - 1;
    TStep* built = BuiltStep(idx, reversed);
    if (!built) return false;
    TStep& st = *built;
    // A projection from geographic coordinates, a grid step and a parameter
    // step with nothing reported point by point run in batches of points:
    // the same calls in the same order, without the per-point dispatch; the
    // results of a batch are kept point by point up to a point that fails,
    // as below. A single point (a caller going point by point) takes the
    // way below: a batch of one costs more than the point itself.
    const bool plain = np > 1 && !ProgressProc && !AppServHwnd && !RaportList &&
                       !(st.op.UseHiniHcalc && k > 0) && !(needFin && last);
    const bool batchedProj =
        plain && st.op.TransMode == tmConversion && st.op.ConvType == cvtGeoToNE;
    const bool batchedGrid = plain && st.op.TransMode == tmGridOffset;
    const bool batchedParams = plain && st.op.TransMode == tmParameters;
    const bool batched = batchedProj || batchedGrid || batchedParams;
    if (batchedGrid && !GridBatches(st, idx, reversed, dEpoch)) return false;
    if (batchedParams) ParamsBatch(st);
    if (batchedProj && !ProjBatches(st, idx, reversed)) return false;
    const bool reports = ProgressProc || AppServHwnd;
    for (int i = 0; !batched && i < np; ++i) {
      if (reports) Progress(ProgressProc, AppServHwnd);
      // The coordinates straight from the list; the name only for a failure.
      if (FPntList.IsInfoLine(i)) continue;
      const double X = FPntList.X(i), Y = FPntList.Y(i);
      double Z = FPntList.Z(i);
      if (st.op.UseHiniHcalc && k > 0 && std::size_t(i) < FElevIniList.size())
        Z = FElevIniList[std::size_t(i)];
      double Xo = X, Yo = Y, Zo = Z;
      QString label;
      if (!ApplyStep(st, X, Y, Z, dEpoch, Xo, Yo, Zo, label))
        return FailAt(st, idx, reversed, i, label);
      if (needFin && last && std::size_t(i) < FElevFinList.size())
        Zo = FElevFinList[std::size_t(i)];
      FPntList.SetXYZ(i, Xo, Yo, Zo);
      FPointsIsChanged = true;
      if (i == 0 && RaportList) {
        RaportList->append(QString::number(idx + 1) + QStringLiteral(": ") + st.op.CooOpName);
        RaportList->append(
            PointLine(FPntList.GetPoint(0), last ? finKind : StepOutputKind(st.op), decPass,
                      false));
        if (needIni && !last && follow >= 0 && follow < n &&
            FLstCooOps[std::size_t(follow)]->UseHiniHcalc && !FElevIniList.empty()) {
          RaportList->append(FStrHfromSysIni);
          PtCoorec q = FPntList.GetPoint(0);
          q.Z = FElevIniList[0];
          RaportList->append(PointLine(q, StepOutputKind(st.op), decPass, false));
        }
        if (needFin && last && finStep >= 0) {
          QString t = FStrHfinFromIdx;
          const int dots = t.indexOf(QStringLiteral("..."));
          if (dots >= 0) t.replace(dots, 3, QString::number(finStep + 1));
          RaportList->append(t);
          RaportList->append(PointLine(FPntList.GetPoint(0), finKind, decPass, false));
        }
      }
    }
    if (st.op.IsFinalHcalc) {
      finStep = idx;
      FElevFinList.assign(std::size_t(np), 0.0);
      for (int i = 0; i < np; ++i) FElevFinList[std::size_t(i)] = FPntList.Z(i);
    }
  }
  if (secondPass && RaportList) {
    RaportList->append(QString());
    RaportList->append(FStrDiffCalc);
    const PtCoorec r = FPntList.GetPoint(0);
    const PtCoorec& start = FReportStart;
    PtCoorec d = start;
    d.X = start.X - r.X, d.Y = start.Y - r.Y, d.Z = start.Z - r.Z;
    RaportList->append(PointLine(d, finKind, decPass, true));
  }
  return true;
}

}  // namespace coordix
