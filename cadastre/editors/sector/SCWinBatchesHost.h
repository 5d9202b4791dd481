// What the save menu's batches of the sector editor's window (TSCWinBatches:
// the documents, the deliveries, the land-parcel plan, the valuation report,
// the work register and the split into several sectors) ask of the window:
// the editor, its table, rows and address, the work's data, the program's
// and the remembered options, the checks they run first, the other parts
// they start, and the dialogs tests put in place of the real ones
// (TSCBatchesDialogs).
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "EditingNames.h"
#include "SCWinTableHost.h"

class QObject;
class QToolButton;

namespace plovit::cadastre {
class TInfoSuplLucr;
class TMemRowStore;
struct TGenValueOptVUD;
}  // namespace plovit::cadastre
namespace plovit::cadastre::sc {
class TCheckGridSC;
}
namespace plovit::cadastre::editing {
struct TSCLayout;
}  // namespace plovit::cadastre::editing

namespace plovit::cadastre::gui {

class TFormCheckTabSC;
class TFormMakeMultiSC;
class TSCWinCells;
class TSCWinChecks;
class TSCWinOptions;
class TSCWinRowMenu;
class TSCWinStatus;

class TSCBatchesHost : public TSCTableHost {
 public:
  virtual TMemRowStore* WorkRows() const = 0;
  virtual TGenValueOptVUD& ProgramOptions() = 0;
  virtual TSCLayout& RememberedLayout() = 0;
  virtual TFormCheckTabSC* FormCheck() const = 0;
  virtual sc::TCheckGridSC* CheckGridSC() const = 0;
  virtual TSCWinChecks& Checks() = 0;
  virtual TSCWinOptions& Options() = 0;
  // The documentation options button, where the documents to save are chosen.
  virtual QToolButton* OptVUDButton() const = 0;
  virtual TSCWinStatus& Status() = 0;
  virtual TSCWinCells& Cells() = 0;
  virtual void GoToCell(int col, int row, int colWidth) = 0;
  virtual void ApplyCfgToReports() = 0;
  // The row menus' part (its previews' annex settings).
  virtual TSCWinRowMenu& RowMenu() = 0;
  // The window ready for a file command, the options panel shut after the
  // edit windows.
  virtual bool ReadyForFileCommand(const std::function<bool()>& rowsReady) = 0;
  // The check button's state during a batch, and what follows the running
  // check's end.
  virtual void SetCheckButtonEnabled(bool enabled) = 0;
  virtual void SetAfterCheck(std::function<void()> next) = 0;
  // The save button's key presses given to filter first (the documents'
  // batch takes its keys).
  virtual void FilterSaveButtonKeys(QObject* filter) = 0;
  // A hint over the middle of the editor's window.
  virtual void ShowWindowHint(const QString& text) = 0;
  // After a dialog of the window's changed the configuration: the window laid
  // out again for another visual style; the open description windows reading
  // the configuration written.
  virtual void RestyleSC() = 0;
  virtual void ReloadRowCfgSC() = 0;

 protected:
  ~TSCBatchesHost() = default;
};

// The dialogs a test puts in place of the real ones (each empty: the real one).
struct TSCBatchesDialogs {
  std::function<QString(const QString& proposed)> DocsSave;
  std::function<QStringList()> OpisFiles;
  std::function<QString()> OpisFolder;
  std::function<QString(const QString& start)> SaveDocsFolder;
  // The parcel-plan information edited before the parcel-plan documents.
  std::function<bool(TInfoSuplLucr& rec)> InfoSuplPP;
  // The association dialog of the works register (start folder in).
  std::function<QString(const QString& startDir)> RegLucrAssoc;
  std::function<int(TFormMakeMultiSC&)> SplitRun;
};

}  // namespace plovit::cadastre::gui
