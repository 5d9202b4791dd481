// What the record cells of the sector editor's window (TSCWinCells: the
// per-row windows of the persons, deeds, registrations, contests and the
// description, the bulk record commands and the accepted messages) ask of
// the window: the editor, its table, rows and address, the work's data, the
// message window, the parts they start, the few window controls they read,
// the work's document and the table's hints.
#pragma once

#include <QString>
#include <functional>

#include "EditingNames.h"
#include "SCWinTableHost.h"

class QAction;

namespace plovit::frame {
class TPlovCfgFile;
}
namespace plovit::cadastre {
class TMemRowStore;
class TWorkDocument;
}  // namespace plovit::cadastre

namespace plovit::cadastre::gui {

class TFormCheckTabSC;
class TSCWinChecks;
class TSCWinOptions;
class TSCWinRows;
class TSCWinStatus;

class TSCCellsHost : public TSCTableHost {
 public:
  virtual TMemRowStore* WorkRows() const = 0;
  // The open work's document; the hints over the table shown again for a
  // column (every column: col < 0).
  virtual TWorkDocument* WorkDocument() const = 0;
  virtual void ForgetCellHints(int col) = 0;
  virtual TFormCheckTabSC* FormCheck() const = 0;
  virtual TSCWinChecks& Checks() = 0;
  virtual TSCWinOptions& Options() = 0;
  virtual TSCWinStatus& Status() = 0;
  virtual TSCWinRows& Rows() = 0;
  // The drawing menu's zoom item (it may not exist yet).
  virtual QAction* ZoomSelAction() const = 0;
  // The configuration the description windows read: one object, read again
  // after the configuration dialog, so the open windows follow it.
  virtual const frame::TPlovCfgFile* RowCfg() = 0;

 protected:
  ~TSCCellsHost() = default;
};

}  // namespace plovit::cadastre::gui
