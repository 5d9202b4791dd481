// What the row commands of the sector editor's window (TSCWinRows: the
// rows' tools, the renumbering, the deletions, the scanned files and the
// contests from a file) ask of the window: the editor, its table, rows and
// address, the program's options, the parts they start, the message window
// and the title viewer, the window's updates and edit commands; and the
// dialogs tests put in place of the real ones (TSCRowsDialogs).
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

#include "EditingNames.h"
#include "SCWinTableHost.h"
#include "WindowBus.h"

namespace plovit::cadastre {
class TMemRowStore;
struct TFilterAttDeed;
struct TFilterDelActe;
struct TGenValueOptVUD;
}  // namespace plovit::cadastre

namespace plovit::cadastre::gui {

class TFormCheckTabSC;
class TFormRenCadSC;
class TFormViewPdf;
class TSCWinChecks;
class TSCWinDraw;
class TSCWinOptions;
class TSCWinStatus;

class TSCRowsHost : public TSCTableHost {
 public:
  virtual TMemRowStore* WorkRows() const = 0;
  virtual TGenValueOptVUD& ProgramOptions() = 0;
  virtual TSCWinOptions& Options() = 0;
  virtual TSCWinStatus& Status() = 0;
  virtual TSCWinChecks& Checks() = 0;
  virtual TFormCheckTabSC* FormCheck() const = 0;
  virtual void OpenCheckWindow() = 0;
  virtual TFormViewPdf* FormViewPdf() const = 0;
  virtual WindowHandle BusHandle() const = 0;
  virtual void GoToCell(int col, int row, int colWidth) = 0;
  virtual void UpdateCount() = 0;
  virtual void UpdateReplaceStrButton() = 0;
  virtual void UndoClick() = 0;
  virtual void RedoClick() = 0;
  // The drawing part (the zoom to the selected property, the CAD's command
  // sender).
  virtual TSCWinDraw& Draw() = 0;
  // The current row moved without the title viewer showing its title.
  virtual void MoveRowKeepingTitle(int row) = 0;

 protected:
  ~TSCRowsHost() = default;
};

// The dialogs a test puts in place of the real ones; the part sets the real
// ones where a test set none.
struct TSCRowsDialogs {
  // The renumbering dialog's exec().
  std::function<int(TFormRenCadSC&)> RenCadRun;
  // The coordinate view of every point: it gets the title and answers
  // whether the renumbering was asked.
  std::function<bool(const QString& title)> ViewCoo;
  // The scanned files added to or deleted from the selected properties.
  std::function<QStringList(const QString& dir)> ScanFiles;
  std::function<bool(TFilterAttDeed& filter)> AttachFilter;
  // The folder of a copy or a move: the dialog's prompt and where it starts.
  std::function<QString(const QString& title, const QString& start)> Folder;
  std::function<bool(TFilterDelActe& filter)> DelActeFilter;
  std::function<bool(const QString& prompt, QString& value)> InputText;
  std::function<int()> DelKind;  // 0..5, -1 cancelled
  std::function<QString()> ContestFile;
};

}  // namespace plovit::cadastre::gui
