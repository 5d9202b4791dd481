// What the drawing and Google Earth part of the sector editor's window
// (TSCWinDraw) asks of the window: the editor, its table, rows and address,
// the start's data, the drawing options, the checks and the options panel it
// runs before a drawing and the few controls it keeps in step. The drawing's
// state (the CAD's command sender, a save waiting for its answer, the
// outline asked) is the part's own.
#pragma once

#include <QString>
#include <functional>

#include "EditingNames.h"
#include "SCWinTableHost.h"
#include "WindowBus.h"

class QAction;
class QToolButton;

namespace plovit {
}
namespace plovit::cadastre {
class TMemRowStore;
struct TGenValueOptVUD;
struct TPersAut;
}  // namespace plovit::cadastre
namespace plovit::cadastre::editing {
struct TSCLayout;
}  // namespace plovit::cadastre::editing

namespace plovit::cadastre::gui {

class TFormCheckTabSC;
class TSCWinChecks;
class TSCWinOptions;
class TSCWinRows;
struct TSCStart;

class TSCDrawHost : public TSCTableHost {
 public:
  virtual TMemRowStore* WorkRows() const = 0;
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
  virtual WindowHandle BusHandle() const = 0;
  // The reports' settings given the configuration before a drawing.
  virtual void ApplyCfgToReports() = 0;
  // The save-into-drawing button (its menu) and the two controls of the
  // zoom to the selected property (the rows part has the tool bar's).
  virtual QToolButton* SaveDrawButton() const = 0;
  virtual QAction* ZoomSelAction() const = 0;
  virtual TSCWinRows& Rows() = 0;

 protected:
  ~TSCDrawHost() = default;
};

}  // namespace plovit::cadastre::gui
