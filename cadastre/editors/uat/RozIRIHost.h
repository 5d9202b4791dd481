// What every part of the UAT editor's window (RozIRI*.h) may ask of the
// window: the window itself (the owner of the menus and dialogs), the core
// with its rows and files, the table, the check and limits windows, the other
// parts, the work panel's values, the checks before a run and the busy state.
// Each part's own host (RozIRI*Host.h) derives from this and adds only what
// that part alone needs; the window implements this once.
#pragma once

#include <QDate>
#include <QString>
#include <QtGlobal>
#include <cstdint>

#include "EditingNames.h"
#include "WindowBus.h"

class QWidget;

namespace plovit {
class TXStringGrid;
}
namespace plovit::cadastre {
class TMemRowStore;
class TWorkDocument;
struct TPersAut;
}  // namespace plovit::cadastre
namespace plovit::cadastre::editing {
class TUATCadRequests;
class TUATEditor;
class TUATSectorFiles;
struct TUATEditorFiles;
}  // namespace plovit::cadastre::editing

namespace plovit::cadastre::gui {

class TFormCheckTabSC;
class TFormLimUAT;
class TRozIRICells;
class TRozIRICheck;
class TRozIRIDock;
class TRozIRIDocs;
class TRozIRIDraw;
class TRozIRILimits;
class TRozIRIOpts;
class TRozIRIRegister;
class TRozIRIRenum;
class TRozIRIReports;
class TRozIRIStatus;
class TRozIRISync;

class TRozIRIHost {
 public:
  virtual QWidget& HostWindow() = 0;
  virtual TUATEditor& Editor() = 0;
  virtual TMemRowStore& WorkRows() = 0;
  virtual const TUATEditorFiles& EditorFiles() const = 0;
  // The rows' sector files (null until the window made them).
  virtual TUATSectorFiles* SectorFiles() = 0;
  virtual TXStringGrid& Table() = 0;
  // The check window and the limits window (null while none was made); the
  // check window made and shown, a plain line of it, a line of it under a
  // row (a row above 0 leads to that row's cell).
  virtual TFormCheckTabSC* FormCheck() const = 0;
  virtual TFormLimUAT* FormLimUAT() const = 0;
  virtual void OpenCheckWindow() = 0;
  virtual void CheckLine(const QString& text, bool bold) = 0;
  virtual void CheckRowLine(const QString& text, bool bold, bool child, int col, int row) = 0;
  // The other parts of the window.
  virtual TRozIRICells& Cells() const = 0;
  virtual TRozIRICheck& Check() const = 0;
  virtual TRozIRIStatus& Status() const = 0;
  virtual TRozIRISync& Sync() const = 0;
  // The work panel: county and UAT chosen (the UAT's code), the drawing as
  // typed, the work date (today without the panel), the authorised person's
  // name, the folder first offered by the UAT's file dialogs, the panel's
  // values gathered into the work, the options panel opened or closed.
  virtual QString ChosenCountyText() const = 0;
  virtual QString ChosenUATText() const = 0;
  virtual int32_t ChosenSiruta() const = 0;
  virtual QString DrawingFileText() const = 0;
  virtual QDate WorkDate() const = 0;
  virtual QString AuthorNameText() const = 0;
  virtual QString UATInitialDir() const = 0;
  virtual void PanelToInfo() = 0;
  virtual void SetOptPanelOpen(bool open, bool animate) = 0;
  // The table's menu, the geometry mark and the totals brought up to date.
  virtual void SetEnabledMenuGrid() = 0;
  virtual void SetHasValidGeom(bool valid) = 0;
  virtual void UpdateTotals() = 0;
  // The window's handle on the message bus, its busy state, the start of
  // an action, the time of the current run.
  virtual WindowHandle BusHandle() const = 0;
  virtual bool IsBusy() const = 0;
  virtual void PrepareAction() = 0;
  // The start of a command over the sectors: not while busy, the action
  // prepared, and an empty table says so (730) and runs nothing.
  virtual bool BeginSectorCommand() = 0;
  virtual qint64 ElapsedOfRun() const = 0;
  // The checks before a run: the sector table, the signature file (with
  // addSemn, the file must be given).
  virtual bool IsValidSectorTable(bool checkHandles, bool checkCounty, bool checkFolder, bool checkOutlines) = 0;
  virtual bool CheckFisSemnAut(bool addSemn) = 0;

 protected:
  ~TRozIRIHost() = default;
};

}  // namespace plovit::cadastre::gui
