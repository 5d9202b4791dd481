#include "ExecutaCalculeModel.h"

#include <QFile>
#include <QFileInfo>

#include <new>

#include "FisUtil.h"
#include "ModelRework.h"
#include "TerrainRun.h"
#include "UtilStream.h"
#include "VolumeCalc.h"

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

// The job's progress, stop flag and questions for a model operation.
TModelJobHooks HooksOfJob(TExecutaCalculeModel& job) {
  TModelJobHooks hooks;
  hooks.init = [&job](quint32 n) { job.OperInit(n); };
  hooks.step = [&job] { job.OperStep(); };
  hooks.finish = [&job] { job.OperFinal(); };
  hooks.percent = [&job](int p) { job.OperPercent(p); };
  hooks.circular = [&job] { job.OperCircular(); };
  hooks.stopped = [&job] { return job.Terminated(); };
  hooks.ask = [&job](int nr, const QString& t) { return job.Ask(nr, t); };
  hooks.label = [&job](int s, int n) { job.ShowStep(s, n); };
  return hooks;
}

// Runs the built operation of a mode (build, volumes, trim, join, change) on
// the job's request; false for a mode whose operation is not built here.
bool RunBuiltInOperation(int mode, TExecutaCalculeModel& job) {
  if (mode == tmBuild) {
    TModelBuild build(*job.Request(), job.FCfgM3D, HooksOfJob(job));
    build.MakeM3D();
    job.FCfgM3D.codVizModel = build.Cfg.codVizModel;
    return true;
  }
  if (mode == tmVolumes) {
    const TTerrainRun& run = TerrainRun();
    TVolumeOptions o;
    o.drawInCad = run.VolDrawInCad;
    o.drawSolids = run.VolDrawSolids;
    o.groupSelSets = run.VolGroupSelSets && run.VolDrawSolids;
    o.extrudeByDirection = run.VolExtrudeByDirection;
    o.sliceBy3Points = run.VolSliceBy3Points;
    TVolumeCalc op(*job.Request(), job.FCfgM3D, HooksOfJob(job));
    op.CalcVol(o);
    return true;
  }
  if (mode == tmTrim || mode == tmChange || mode == tmJoin) {
    TModelRework op(*job.Request(), job.FCfgM3D, HooksOfJob(job));
    if (mode == tmTrim)
      op.TrimM3D();
    else if (mode == tmJoin)
      op.JoinM3D();
    else
      op.ChangeM3D();
    return true;
  }
  return false;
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
  TakeOverRun();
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
  // The drawing script and the error file of an earlier run are not this
  // run's: the CAD, called at the end, finds only what this run wrote.
  for (const QString& old : {run.Files.entitiesLsp, run.Files.errFile})
    if (!old.isEmpty() && QFileInfo(old).isFile()) QFile::remove(old);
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
