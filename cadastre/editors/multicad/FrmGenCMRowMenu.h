// The row menu of the multiple-cadastre window and its commands on the current
// row (folders, titles, previews, renumbering). Made by the window, which it
// knows through TCMRowMenuHost alone.
#pragma once

#include "FrmGenCM.h"

namespace plovit::cadastre::gui {

class TCMRowMenuPart {
 public:
  explicit TCMRowMenuPart(TCMRowMenuHost& host) : W(host) {}

  // ---- the commands on the current row (FrmGenCMRow.cpp)
  // The row menu and its button at the right end of the current row's last
  // cell (shown while that column is visible).
  QMenu* RowMenu() const { return FRowMenu; }
  QToolButton* RowMenuButton() const { return FRowMenuButton; }
  // An item of the row menu by its name (null before the menu is made); the
  // window wires the items whose commands other parts hold.
  QAction* RowMenuAction(const char* name) const;
  // The items' states worked out again at the next update.
  void ResetRowMenuCache() { FRowMenuCache.Reset(); }
  // The items enabled for row (computed again only for another row).
  void UpdateRowMenu(int row);
  // The row menu for the current row at the point (moved up when it would
  // leave the screen's work area).
  void PopupRowMenu(const QPoint& global);
  // The current row's folder shown (made when missing).
  bool OpenDirImob1Click();
  // The current row's title documents opened: deed scans, then PDFs found by
  // number; a number without one is told (276). The number opened.
  int PrevTitlu1Click();
  // The current row's work alone in Google Earth (after the notice); with
  // GERowFile set, written to the file it names instead.
  bool ImobDrawToGE1Click();
  std::function<QString()> GERowFile;
  // The title of the row shown when a column-9 cell is selected while the
  // title button is down: in the docked viewer (the option of the works'
  // options) or by the desktop; an error as a hint at the table.
  void ViewTitluProp(int col, int row, bool keepFocus = true);
  QToolButton* ViewTitleButton() const { return ToolButtonViewTP; }
  // The folders of all rows made (the counts shown, the works folder opened).
  TCMCreateDirs CreateDirsClick();
  // After question 369, the files generated for every row deleted by name
  // inside the rows' own folders, then their empty sub-folders; the counts shown.
  TCMDelGen ToolButtonDelAllDocsClick();
  // After question 344, the PAD drawings of every row given the names of
  // their PAD annex PDFs (with ".dwg"); the count shown.
  TCMPadRename ToolButtonRenameDwgPADClick();
  QWidget* TitleViewer() const { return W.TitleViewerCM(); }
  // The current row's PAD drawing brought forward in the CAD that holds it,
  // else opened by the desktop; none found: 266 and the row's folder opened.
  bool OpenImobDwg1Click();
  // The current row's PAD annex PDF and final documentation PDF opened (1011
  // when the annex is not saved, 100 when the file is missing).
  bool PrevPAD1Click();
  bool PrevDocFin1Click();
  // Column 2 of the selected rows renumbered from the number asked (185
  // outside column 2); one step of the history.
  int RenumNrLucrClick();
  // The points of all works renumbered from the name asked (30 on an empty
  // table, 1500 when the works have no points).
  bool RenumPointsClick();
  // The row menu (FrmGenCMRow.cpp).
  void BuildRowMenuCM();

 private:
  // The current row's preview files after the works folder passed its check;
  // false (told) when the row's data do not load.
  bool RowPreviewCM(TCMRowPreview& p);

  TCMRowMenuHost& W;
  TCMRowMenuCache FRowMenuCache;
  // The titles of the row last shown.
  QString FLastSelNrTP;
  QMenu* FRowMenu = nullptr;
  QToolButton* FRowMenuButton = nullptr;
  QToolButton* ToolButtonViewTP = nullptr;
};

}  // namespace plovit::cadastre::gui
