// TCalcModel: applies one transformation model (a header and its chain of
// coordinate operations) to a point list, directly or reversed, one engine per
// step, with validation of the chain, progress, a report and per-point errors.
// Failures are codes (lines of the library's message file); no exception
// leaves a public function.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

#include "ModelRec.h"
#include "PntList.h"

namespace coordix {

// Codes of the calculator.
enum : int {
  kErrProjSetup = 124,   // a projection step cannot be set up (also: unknown key)
  kErrFormulaBase = 124, // + the formula's ErrNr
  kErrProjPoint = 162,
  kErrGridBase = 136,    // + the grid object's code
  kErrParamSetup = 238,
  kErrOffsEllipsoid = 240,
  kErrOffsUnit = 241,
  kErrFirstOp = 243,
  kErrOpChain = 244,
  kErrFinalSys = 245
};

// The engine of a grid step. The grid readers plug in through
// SetGridEngineFactory; without one a grid step reports the grid as not
// available (grid code 4) or, when the file is missing, code 2.
class TGridStepEngine {
 public:
  virtual ~TGridStepEngine() = default;
  // Grid object code (0 = none) and its text.
  virtual int MsgErr() const = 0;
  virtual QString MsgTxt() const = 0;
  virtual void doInterpolation(double X, double Y, double Z, double dEpoch,
                               double FactScaleToUM, int Sign, double& Xo, double& Yo,
                               double& Zo) = 0;
  // Points 0..m-1 in turn, each as doInterpolation gives it with its outputs
  // starting as its inputs; stops at the first point that sets MsgErr and
  // returns its index, m when every point passes.
  virtual int doInterpolationMany(int m, const double* X, const double* Y, const double* Z,
                                  double dEpoch, double FactScaleToUM, int Sign, double* Xo,
                                  double* Yo, double* Zo);
  // Forgets the code of a point it refused, so that it answers the next point
  // as an engine just set up (its grid still read); false when it cannot, and
  // the calculator then sets the step up afresh.
  virtual bool ClearPointError() { return false; }
};
using TGridEngineFactory = std::unique_ptr<TGridStepEngine> (*)(TGridStructure GridType,
                                                                TInterpolMeth InterpolMeth,
                                                                const QString& Path);
void SetGridEngineFactory(TGridEngineFactory factory);
// The library's own grid step over its grid files (the calculator's default).
std::unique_ptr<TGridStepEngine> MakeGeoGridStep(TGridStructure GridType, TInterpolMeth InterpolMeth,
                                                 const QString& Path);

using TProgressProc = std::function<void(int Procent)>;
// Progress to a window: on this platform a message sender installed by the
// host (the text "PROG_BAR_POS" and the percentage); nothing when none is set.
using TProgressMessageSender = void (*)(void* Hwnd, const QString& Text, int Procent);
void SetProgressMessageSender(TProgressMessageSender sender);

class TCalcModel {
 public:
  TCalcModel(TPlainUnits PlainUnits, bool UseReversed, bool UseGrdDecA, bool UseGrdDecB,
             double AEpochT0, double AEpochT, const QString& CaleGrd1, const QString& CaleGrd2,
             const QString& StrCooOpUseDir = QString(), const QString& StrCooOpUseRev = QString(),
             const QString& StrDiffCalc = QString(), const QString& StrHfromSysIni = QString(),
             const QString& StrHfinFromIdx = QString());
  ~TCalcModel();
  TCalcModel(const TCalcModel&) = delete;
  TCalcModel& operator=(const TCalcModel&) = delete;

  void Clear();
  void ClearCooOpObjects();
  void SetNumeAxe(const QString& ChNorth, const QString& ChEast, const QString& ChElev,
                  const QString& ChPhi, const QString& ChLam, const QString& ChAltElp);
  void SetModel(const TElemModel& ElemModel);
  bool AddModelAndCooOpsFromFile(const QString& FileName, int IdxModel, int& VersionInt,
                                 bool& ModelExists, bool& VersionError);
  bool AddCooOpsFromFile(const QString& FileName, int IdxModel, int& VersionInt,
                         bool& VersionError);
  // Takes ownership; false for null, or (reversed) an operation that cannot
  // run in reverse (it is still added).
  bool AddCooOp(TElemCooOp* AElemCooOp);
  void AddPoint(std::int32_t GridPos, const QString& DP, double X, double Y, double Z,
                const QString& Cod, bool IsInfoLine, const QString& InfoLine);
  PtCoorec GetPoint(int Index) const { return FPntList.GetPoint(Index); }
  bool ModelIsValid();
  void Calculate(const TProgressProc& ProgressProc, QStringList* RaportList, void* AppServHwnd,
                 bool UseDoubleSens);

  const TElemModel& ElemModel() const { return FElemModel; }
  TPntList& PntList() { return FPntList; }
  const TPntList& PntList() const { return FPntList; }
  int CountPoint() const { return FPntList.Count(); }
  int CountCooOps() const { return int(FLstCooOps.size()); }
  const TElemCooOp* CooOp(int i) const { return FLstCooOps[std::size_t(i)].get(); }
  int CountInfoLines() const { return FPntList.CountInfoLines(); }
  bool HasPointsWithCoo() const { return CountInfoLines() < CountPoint(); }
  bool PointsIsChanged() const { return FPointsIsChanged; }
  void SetPointsIsChanged(bool v) { FPointsIsChanged = v; }
  TPlainUnits PlainUnits() const { return FPlainUnits; }
  double EpochT0() const { return FEpochT0; }
  double EpochT() const { return FEpochT; }
  void SetEpochT0(double v) {
    FEpochT0 = v;
    DropSteps();
  }
  void SetEpochT(double v) {
    FEpochT = v;
    DropSteps();
  }
  int MsgErr() const { return FMsgErr; }
  const QString& TxtErr() const { return FTxtErr; }
  int ErrGridPos() const { return FErrGridPos; }
  const QString& ErrCooOpName() const { return FErrCooOpName; }

 private:
  struct TStep;
  bool ReadOps(const QString& FileName, int IdxModel, bool WithHeader, int& VersionInt,
               bool& ModelExists, bool& VersionError);
  bool RunPass(bool reversed, bool secondPass, const TProgressProc& ProgressProc,
               QStringList* RaportList, void* AppServHwnd);
  bool RunOnePoint(bool reversed, double dEpoch);
  // The parts of a pass: a step's failure at point i, and the steps run in
  // batches of points (grid, parameters, projection from geographic).
  bool FailAt(TStep& st, int idx, bool reversed, int i, const QString& label);
  // FailAt in two halves, for a label appended in place: the point's name
  // and "; " into the error text, then the rest of the failure.
  void StartPointError(int i);
  bool EndFail(TStep& st, int idx, bool reversed);
  bool GridBatches(TStep& st, int idx, bool reversed, double dEpoch);
  void ParamsBatch(TStep& st);
  bool ProjBatches(TStep& st, int idx, bool reversed);
  bool SetUpStep(TStep& st, bool reversed);
  // The engine of operation idx in one direction, set up on first use and
  // kept until the chain or the epoch changes; null when it cannot be set up.
  // Once built, a step is looked up in place (called a step a point by a
  // caller going point by point).
  TStep* BuiltStep(int idx, bool reversed) {
    const auto& steps = FSteps[reversed ? 1 : 0];
    if (steps.size() == FLstCooOps.size() && steps[std::size_t(idx)]) return steps[std::size_t(idx)].get();
    return BuildStep(idx, reversed);
  }
  TStep* BuildStep(int idx, bool reversed);
  void DropSteps();
  bool ApplyStep(TStep& st, double X, double Y, double Z, double dEpoch, double& Xo,
                 double& Yo, double& Zo, QString& label);
  // The coordinates of a grid step's point refused by its grid, as the error names them.
  QString GridErrLabel(const TStep& st) const;
  void AppendGridErrLabel(const TStep& st, QString& out) const;
  void Progress(const TProgressProc& ProgressProc, void* AppServHwnd);
  QString PointLine(const PtCoorec& p, TCoordType kind, bool grdDec, bool diff) const;

  TElemModel FElemModel;
  std::vector<std::unique_ptr<TElemCooOp>> FLstCooOps;
  std::vector<std::unique_ptr<TStep>> FSteps[2];  // built engines: direct, reversed
  TPntList FPntList;
  std::vector<double> FElevIniList, FElevFinList;
  // The first point as a report's first pass starts it (for its closing
  // differences); kept here so that a calculation without a report makes none.
  PtCoorec FReportStart;
  bool FPointsIsChanged = false;
  TPlainUnits FPlainUnits;
  bool FUseReversed, FUseGrdDecA, FUseGrdDecB;
  double FEpochT0, FEpochT;
  QString FCaleGrd1, FCaleGrd2;
  QString FStrCooOpUseDir, FStrCooOpUseRev, FStrDiffCalc, FStrHfromSysIni, FStrHfinFromIdx;
  double FFactRedProc = 0;
  int FLastPosProc = 0;
  long long FContorProc = 0;
  int FMsgErr = 0;
  QString FTxtErr;
  int FErrGridPos = 0;
  QString FErrCooOpName;
  QString FChNorth = QStringLiteral("N"), FChEast = QStringLiteral("E"),
          FChElev = QStringLiteral("H"), FChPhi = QStringLiteral("\u03C6"),
          FChLam = QStringLiteral("\u03BB"), FChAltElp = QStringLiteral("h");
};

}  // namespace coordix
