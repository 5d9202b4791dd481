// What the record cells of the sector editor's window (TSCWinCells: the
// per-row windows of the persons, deeds, registrations, contests and the
// description, the bulk record commands and the accepted messages) ask of
// the window: the editor, its table, rows and address, the work's data, the
// message window, the parts they start and the few window controls they
// read; and the state the window shares with the part (TSCCellsState).
#pragma once

#include <QString>
#include <array>
#include <functional>
#include <memory>

#include "EditingNames.h"
#include "SCWinTableHost.h"

class QAction;

namespace plovit {
class TStringList;
}
namespace plovit::frame {
class TPlovCfgFile;
}
namespace plovit::cadastre {
class TMemRowStore;
class TWorkDocument;
}  // namespace plovit::cadastre
namespace plovit::cadastre::editing {
class TCMAddress;
class TSCEditor;
}  // namespace plovit::cadastre::editing

namespace plovit::cadastre::gui {

class TFormCheckTabSC;
class TSCWinChecks;
class TSCWinOptions;
class TSCWinRows;
class TSCWinStatus;

class TSCCellsHost : public TSCTableHost {
 public:
  virtual TSCEditor& Editor() = 0;
  virtual TMemRowStore* WorkRows() const = 0;
  virtual TCMAddress& Address() = 0;
  virtual TFormCheckTabSC* FormCheck() const = 0;
  virtual TSCWinChecks& Checks() = 0;
  virtual TSCWinOptions& Options() = 0;
  virtual TSCWinStatus& Status() = 0;
  virtual TSCWinRows& Rows() = 0;
  virtual bool IsProcessBusy() const = 0;
  // The drawing menu's zoom item and the rows menu's lock of the
  // description columns (either may not exist yet).
  virtual QAction* ZoomSelAction() const = 0;
  virtual QAction* LockColDescAction() const = 0;
  // The configuration the description windows read: one object, read again
  // after the configuration dialog, so the open windows follow it.
  virtual const frame::TPlovCfgFile* RowCfg() = 0;

 protected:
  ~TSCCellsHost() = default;
};

// The state the window shares with the part: the work's document the per-row
// windows read (through the window while it exists), the row each column's
// hint was last shown for, and the accepted messages' dialog a test puts in
// place of the real one.
struct TSCCellsState {
  std::unique_ptr<TWorkDocument>& Doc;
  std::array<int, 18>& LastRowHint;
  std::function<bool(TStringList& items, bool& changed)>& MsgAcceptDialog;
};

}  // namespace plovit::cadastre::gui
