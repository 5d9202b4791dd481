#include "ExecutaCalculeModel.h"

#include <QFileInfo>

#include <new>

#include "FisUtil.h"
#include "ModelRework.h"
#include "UtilStream.h"

namespace plovit::terrain {

namespace {

TTerrainOperation& Operation(int mode) {
  static TTerrainOperation ops[6];
  return ops[mode >= 1 && mode <= 5 ? mode : 0];
}

std::function<void(int64_t)>& AllocHook() {
  static std::function<void(int64_t)> hook;
  return hook;
}

const char* const kOperationNames[] = {"", "MakeM3D", "CalcVol", "TrimM3D", "JoinM3D", "ChangeM3D"};

}  // namespace

void SetTerrainOperation(int mode, TTerrainOperation operation) {
  if (mode >= 1 && mode <= 5) Operation(mode) = std::move(operation);
}

void SetRequestAllocHook(std::function<void(int64_t)> hook) { AllocHook() = std::move(hook); }

TExecutaCalculeModel::TExecutaCalculeModel(const CfgM3DRec& cfgM3D, TJobView* view, QObject* parent)
    : TCalculSeparat(view, parent), FCfgM3D(cfgM3D), FRequest(std::make_unique<TTerrainRequest>()) {
  TerrainRun().RequestLines.clear();
  TerrainRun().ScriptLines.clear();
}

TExecutaCalculeModel::~TExecutaCalculeModel() { StopAndWait(); }

void TExecutaCalculeModel::CloseThread() {
  FRequest.reset();
  TerrainRun().RequestLines.clear();
  TerrainRun().ScriptLines.clear();
}

void TExecutaCalculeModel::ShowStep(int step, int count) {
  FLabelVisible = true;
  FLabelCaption = TerrainRun().StepCaption + QLatin1Char(' ') + QString::number(step) + QStringLiteral(" / ") +
                  QString::number(count);
  LabelUpdateSync();
}

bool TExecutaCalculeModel::PreluareModel() {
  TTerrainRun& run = TerrainRun();
  TTerrainRequest& req = *FRequest;
  req.StopRequested = [this] { return Terminated(); };
  req.BeforeAllocate = AllocHook();
  const QString& exch = run.Files.exchFile;
  req.FailNo = 0;
  if (QFileInfo::exists(exch) && IsFileInUse(exch, faReadWriteExcl, false)) {
    req.FailNo = kMsgExchInUse;
    req.FailText = exch;
    return false;
  }
  if (!QFileInfo(exch).isFile() || FileSizeOf(exch) == 0) {
    req.FailNo = kMsgExchEmpty;
    req.FailText = exch;
    return false;
  }
  TEncodingType enc = etUnicode;
  run.RequestLines.clear();
  if (!LoadListFromFileEnc(exch, &run.RequestLines, enc)) {
    req.FailNo = kMsgExchUnreadable;
    req.FailText = exch;
    return false;
  }
  const bool ok = req.ReadLines(run.RequestLines, run.TerrainMode);
  if (req.FailNo == kMsgExchEmpty) req.FailText = exch;
  run.RequestLines.clear();
  if (ok) EmptyExchangeFile();
  return ok;
}

void TExecutaCalculeModel::RunOperation() {
  const int mode = TerrainRun().TerrainMode;
  if (const TTerrainOperation& op = Operation(mode)) {
    op(*this);
    return;
  }
  if (RunBuiltInOperation(mode, *this)) return;
  ReportTerrainError(kMsgNotBuilt, QLatin1String(kOperationNames[mode >= 1 && mode <= 5 ? mode : 0]), {}, {});
}

void TExecutaCalculeModel::ExecutaCalcul() {
  TTerrainRun& run = TerrainRun();
  run.CalcM3DErrNo = 0;
  run.CalcM3DErrText.clear();
  run.CalcM3DWarnNo = 0;
  run.CalcM3DWarnText.clear();
  try {
    const bool ok = PreluareModel();
    if (Terminated()) return;
    if (!ok) {
      FCfgM3D.codVizModel = false;
      run.ViewerFlagVol = false;
      // The request is unusable: said once, through the error report, so
      // that the CAD side finds the error file too.
      if (FRequest->FailNo != 0) ReportTerrainError(FRequest->FailNo, FRequest->FailText, {}, {});
      return;
    }
    if (FRequest->SkippedFaces > 0) {
      run.CalcM3DWarnNo = kMsgFacesSkipped;
      run.CalcM3DWarnText = QString::number(FRequest->SkippedFaces);
    }
    RunOperation();
  } catch (const std::bad_alloc&) {
    ReportTerrainError(kMsgOutOfMemory, {}, {}, {});
  } catch (const std::exception& e) {
    ReportTerrainError(kMsgJobFailed, QString::fromLocal8Bit(e.what()), {}, {});
  }
  if (Terminated()) return;
  if (run.CalcM3DErrNo == 0) run.SendSetModel3D = true;
}

}  // namespace plovit::terrain
