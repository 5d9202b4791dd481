// What the row menus of the sector editor's window (TSCWinRowMenu: the
// table's context menu and the row previews) ask of the window: the editor,
// its table, rows and address, the program's options, the parts whose
// commands the menus hold, the table's edit commands and the warnings a
// preview shows.
#pragma once

#include <QString>
#include <functional>

#include "EditingNames.h"
#include "SCWinTableHost.h"


namespace plovit::cadastre {
class TMemRowStore;
struct TGenValueOptVUD;
}  // namespace plovit::cadastre

namespace plovit::cadastre::gui {

class TSCWinChecks;
class TSCWinOptions;
class TSCWinRows;

class TSCRowMenuHost : public TSCTableHost {
 public:
  virtual bool EditorMade() const = 0;
  virtual TMemRowStore* WorkRows() const = 0;
  virtual TGenValueOptVUD& ProgramOptions() = 0;
  virtual TSCWinOptions& Options() = 0;
  virtual TSCWinRows& Rows() = 0;
  virtual TSCWinChecks& Checks() = 0;
  // The table's edit commands the context menu holds.
  virtual void UndoClick() = 0;
  virtual void RedoClick() = 0;
  virtual void CutGridClick() = 0;
  virtual void CopyGridClick() = 0;
  virtual void PasteGridClick() = 0;
  virtual void DeleteGridClick() = 0;
  virtual void FindClick() = 0;
  virtual void FindNextClick() = 0;
  virtual void ReplaceClick() = 0;
  // The warnings of a row refused for a preview.
  virtual void ShowAtentMsgDateImob(int row, int number, const QString& a1, const QString& a2, const QString& a3) = 0;
  virtual void ShowAtentMsgCooImob(int row, int number, const QString& a1, const QString& a2) = 0;
  virtual void ShowAtentMsgDateList(int col, int row, int number, const QString& a1) = 0;
  // A preview's file kept to be removed when the window closes.
  virtual void KeepTmpFile(const QString& file) = 0;

 protected:
  ~TSCRowMenuHost() = default;
};

}  // namespace plovit::cadastre::gui
