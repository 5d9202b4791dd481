// The job of the five terrain commands: reads the request of the exchange
// file (PreluareModel) and runs the operation of the command's mode.
//
// The operations (build, volumes, trim, join, change) run per mode; one
// registered for a mode takes the place of the built one, and a mode with
// neither answers through the error report that it is not built.
#pragma once

#include <functional>
#include <memory>

#include "CalcSeparat.h"
#include "TerrainRequest.h"
#include "TerrainRun.h"

namespace plovit::terrain {

class TExecutaCalculeModel : public TCalculSeparat {
  Q_OBJECT
 public:
  // The options record is copied; the view is the dialog's (not owned).
  TExecutaCalculeModel(const CfgM3DRec& cfgM3D, TJobView* view, QObject* parent = nullptr);
  ~TExecutaCalculeModel() override;

  // Releases the work objects and clears the run's line lists.
  void CloseThread() override;

  // Reads the request (worker thread): true when it holds what the mode
  // needs; the exchange file is emptied only then. A failure leaves the
  // message in FailNo / FailText of the request and the file as it was.
  bool PreluareModel();

  // For the operations: the options copy, the request's work objects, the
  // step label ("Pasul 1 / 2"), the progress, the questions, the stop flag.
  CfgM3DRec FCfgM3D;
  TTerrainRequest* Request() const { return FRequest.get(); }
  void ShowStep(int step, int count);
  void OperInit(quint32 count) { ProgressInit(count); }
  void OperStep() { ProgressStep(); }
  void OperFinal() { ProgressFinal(); }
  void OperPercent(int procent) { ProgressPercent(procent); }
  void OperCircular() { ProgressCircular(); }
  int Ask(int nrMsg, const QString& adTxt) { return Confirm(nrMsg, adTxt); }

 protected:
  void ExecutaCalcul() override;

 private:
  void RunOperation();
  std::unique_ptr<TTerrainRequest> FRequest;
};

// The operation of a mode (1 to 5), in place of the built one (build, trim,
// change); an empty function restores the built one, or the answer "not
// built" for a mode without one. Registered before a job starts.
using TTerrainOperation = std::function<void(TExecutaCalculeModel& job)>;
void SetTerrainOperation(int mode, TTerrainOperation operation);
// Test hook: throws std::bad_alloc at the given allocation of the request reader.
void SetRequestAllocHook(std::function<void(int64_t)> hook);

}  // namespace plovit::terrain
