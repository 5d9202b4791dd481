// The table's menu of the multiple-cadastre window: undo and redo of the
// work's history, the clipboard commands, the service contracts renumbered,
// the search repeated. Made by the window, which it knows through
// TCMGridMenuHost alone.
#pragma once

#include "FrmGenCM.h"

namespace plovit::cadastre::gui {

class TCMGridMenuPart {
 public:
  explicit TCMGridMenuPart(TCMGridMenuHost& host) : W(host) {}

  // The table's menu (FrmGenCMGridMenu.cpp): undo and redo of the work's
  // history ("Toate modificările au fost anulate" back at the saved state),
  // the service contracts of column 13 renumbered (the count changed), the
  // selection deleted or cut as one step.
  QMenu* GridMenuCM() const { return FGridMenu; }
  // An item of the menu by its name (null before the menu is made); the
  // window wires the items whose commands it or other parts hold.
  QAction* GridMenuAction(const char* name) const;
  void UpdateGridMenuCM();
  bool UndoClick();
  bool RedoClick();
  // False while a cell is being typed into; else the cell's editor closed.
  bool LeaveCellForHistory();
  int RenNrCtrPrestClick();
  void DeleteGridClick();
  void CutGridClick();
  // Copy with the table's own payload; paste as Ctrl+V does (the payload
  // and the column rules); all cells selected; the columns fitted to the
  // window; the last search repeated.
  void CopyGridClick();
  void PasteGridClick();
  void SelectallGridClick();
  void AutoFitToWindow1Click();
  void FindNextClick();
  // The table's context menu: cell editing ends and the commands' states
  // are refreshed before it opens at the point.
  void XStringGridParcContextPopup(const QPoint& at);
  void BuildGridMenuCM();

 private:
  TCMGridMenuHost& W;
  QAction* FActionUndoCM = nullptr;
  QAction* FActionRedoCM = nullptr;
  QMenu* FGridMenu = nullptr;
};

}  // namespace plovit::cadastre::gui
