// The UAT editor's cell editors and row menu: the zoom onto a sector, the
// outline's coordinates, a row's sector file chosen, the accepted warnings,
// sector files added or matched to the rows, the row menu button and the
// rows read again from changed files. The part reaches the window through
// TRozIRICellsHost alone.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

#include "RozIRICellsHost.h"
#include "UATCellEdit.h"

class QPainter;
class QRect;
class QToolButton;
class QWidget;

namespace plovit {
class TStringList;
}

namespace plovit::cadastre::gui {

class TRozIRICells {
 public:
  explicit TRozIRICells(TRozIRICellsHost& host) : W(host) {}

  // The part's buttons: the zoom toggle of the tool bar (pressed: the
  // current cell's sector zoomed to at once) and the row menu button over
  // the table's viewport.
  QToolButton* MakeZoomButton(QWidget* parent);
  void MakeRowMenuButton(QWidget* viewport);

  // The CAD zoomed onto the sector of a column-1 cell while the zoom button
  // is down (a wheel turn in the column skips one).
  void ZoomToSectEnt(int col, int row);
  QToolButton* ZoomButton() const { return ToolButtonUseZoomSel; }
  TUATZoomSel& ZoomSel() { return FZoomSel; }
  // Sends the zoom command (replaced by the tests).
  std::function<void(uint32_t handle)> SendZoom;
  // Column 1's "°": the outline's coordinates, 1531 for a row with a file,
  // else a polyline picked in the CAD ("+SelEntPoly ").
  void IdEntElipsisClick();
  // Column 4's "···": a sector file chosen and read into the row, one undo
  // step; the dialog (replaced by the tests) gets the folder, the file and
  // the filter and answers the chosen file.
  void FileSCButtonClick();
  std::function<QString(const QString& dir, const QString& file, int& filter)> SectFileDialog;
  // Column 12's "···": the accepted warnings shown for removal and reorder
  // (the dialog replaced by the tests; true when the user saved).
  void MsgAcceptButtonClick();
  std::function<bool(TStringList& items, bool& changed)> MsgAcceptDialog;
  // Sector files appended as rows (dropped on the table), one undo step.
  void AddSectFromFilesUAT(const QStringList& files);
  // Sector files chosen (the dialog replaced by the tests) and, as the user
  // asks, appended as rows or matched to the rows by sector number (Ctrl+I).
  void ToolButtonRowsLoadFilesClick();
  std::function<QStringList(const QString& dir)> RowsFilesDialog;
  // Sector files matched to the rows by sector number, the others appended
  // on request (questions 346, 397 and 347), one undo step.
  void LoadSectFromFilesIdentUAT(const QStringList& files);
  // How dropped sector files are taken: 0 appended, 1 identified by sector
  // number, -1 not at all (the question replaced by the tests).
  std::function<int()> AskAddMode;
  // The button beside column 12 of the current row (shown while that column
  // is the last one in view): the row's sector file in a sector editor.
  QToolButton* RowMenuButton() const { return FRowMenuButton; }
  void PlaceRowMenuButton();
  // As one undo step: the rows' paths made relative to the sector folder and
  // the rows whose file changed on disk since it was read filled from it
  // again (an unreadable one cleared, unless keepUnreadable: a save keeps
  // what such a row holds); the number of rows read again. With report,
  // each row filled is told in the check window, under the heading
  // "ACTUALIZARE SECTOARE CADASTRALE" written once before the first.
  int UpdateRowsOfChangedFilesUAT(bool report = false, bool keepUnreadable = false);
  // Column 4 made relative to the sector folder as one undo step; the number
  // of cells changed.
  int SetRelativeFilePathsUAT();
  // The open work file shown in the file manager.
  void ShowInExplorerClick();
  // Every property of every sector into one sector file (the dialog
  // replaced by the tests).
  void SaveAllImobToSCxmlClick();
  std::function<QString(const QString& dir)> SaveSCDialog;
  // A column's header caption on one line.
  QString GetColCaptionText(int index) const;

  // Used by the window and its other parts.
  void DrawCellMarks(int col, int row, const QRect& rect, QPainter& p);
  bool FillRowFromFile(int row, const QString& file);
  // The identifier cell's editor entered at a row (the zoom follows unless a
  // wheel turn skips it), and the wheel turned over that column.
  void HandleEnterEdit(int col, int row, const QString& text) {
    if (FZoomSel.EnterEdit(text)) ZoomToSectEnt(col, row);
  }
  void ZoomWheelTurned() { FZoomSel.WheelTurned(); }
  // The folder the sector files were last chosen in.
  const QString& SCInitialDir() const { return FSCInitialDir; }
  // The sector-file dialog (one file, or several): the known kinds of sector
  // file as its filters, `filter` the one shown first and, on OK, the one
  // chosen. Empty when cancelled.
  QStringList ChooseSectorFiles(const QString& title, const QString& dir, const QString& file, int& filter,
                                bool several);
  int& SectFileFilter() { return FSectFileFilter; }

 private:
  // The end of a run that took chosen files into the table: the missing
  // files named (and nothing more), else a changed table marked, the totals
  // and the menu brought up to date, the warning of rows taken with errors.
  void EndFilesRun(const QString& missing, bool changed, bool withErrors);
  TRozIRICellsHost& W;
  TUATZoomSel FZoomSel;
  int FSectFileFilter = 1;
  QString FSCInitialDir;
  // The name and the filter last chosen in the dialog that saves every property as one sector file.
  QString FSCInitialFN;
  int FSCSaveFilter = 1;
  QToolButton* FRowMenuButton = nullptr;
  QToolButton* ToolButtonUseZoomSel = nullptr;
};

}  // namespace plovit::cadastre::gui
