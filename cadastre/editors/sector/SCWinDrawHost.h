// What the drawing and Google Earth part of the sector editor's window
// (TSCWinDraw) asks of the window: the editor, its table, rows and address,
// the start's data, the drawing options, the checks and the options panel it
// runs before a drawing, the few controls it keeps in step, and the drawing's
// state it shares with the window (TSCDrawState).
#pragma once

#include <QString>
#include <functional>
#include <memory>

#include "EditingNames.h"
#include "SCWinTableHost.h"
#include "WindowBus.h"

class QAction;
class QToolButton;

namespace plovit {
class TSendCadCmd;
}
namespace plovit::cadastre {
class TMemRowStore;
struct TGenValueOptVUD;
struct TPersAut;
}  // namespace plovit::cadastre
namespace plovit::cadastre::editing {
class TCMAddress;
class TSCEditor;
struct TSCLayout;
struct TSCPolyRequest;
}  // namespace plovit::cadastre::editing

namespace plovit::cadastre::gui {

class TFormCheckTabSC;
class TSCWinChecks;
class TSCWinOptions;
struct TSCStart;

class TSCDrawHost : public TSCTableHost {
 public:
  virtual TSCEditor& Editor() = 0;
  virtual TMemRowStore* WorkRows() const = 0;
  virtual TCMAddress& Address() = 0;
  // The mouse wheel passed the handle column's rows since the last zoom
  // (taken once: the next zoom is skipped).
  virtual bool TakeZoomSkip() = 0;
  virtual TSCLayout& RememberedLayout() = 0;
  virtual const TSCStart& StartData() const = 0;
  // The lines a "GSC" start took from the exchange file (taken once).
  virtual QStringList TakeLinesFromTmp() = 0;
  // The documentation options (the building labels' font and sizes).
  virtual TGenValueOptVUD& ProgramOptions() = 0;
  virtual const TPersAut& OptPersAut() const = 0;
  virtual TFormCheckTabSC* FormCheck() const = 0;
  virtual TSCWinChecks& Checks() = 0;
  virtual TSCWinOptions& Options() = 0;
  virtual bool IsProcessBusy() const = 0;
  virtual WindowHandle BusHandle() const = 0;
  // The reports' settings given the configuration before a drawing.
  virtual void ApplyCfgToReports() = 0;
  // The Google Earth file's save dialog a test puts in place (empty: the
  // system's).
  virtual const std::function<QString(const QString& proposed)>& GESaveDialogHook() const = 0;
  // The save-into-drawing button (its menu) and the two controls of the
  // zoom to the selected property.
  virtual QToolButton* SaveDrawButton() const = 0;
  virtual QAction* ZoomSelAction() const = 0;
  virtual QToolButton* ZoomSelButton() const = 0;

 protected:
  ~TSCDrawHost() = default;
};

// The drawing's state the window shares with the part: a save into the
// drawing waiting for its answer, the entity last zoomed to, the outline
// asked of the CAD and the CAD's command sender (made when first needed).
struct TSCDrawState {
  bool& EntAreDrawn;
  QString& LastSelEntId;
  TSCPolyRequest& PolyRequest;
  std::unique_ptr<TSendCadCmd>& SendCad;
};

}  // namespace plovit::cadastre::gui
