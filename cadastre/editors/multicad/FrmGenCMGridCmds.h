// The table's menu of the multiple-cadastre window: undo and redo of the
// work's history, the clipboard commands, the service contracts renumbered,
// the search repeated. Made by the window.
#pragma once

#include "FrmGenCM.h"

namespace plovit::cadastre::gui {

// What the table's menu uses of the window beyond its public face: the
// table and its rows (made after the part), the rows the cells' hints were
// last worked out for, and the frame of a command. The window hands it over.
struct TCMGridMenuHost {
  TXStringGrid* const& Grid;
  TMemRowStore* const& Store;
  int (&LastRowHint)[kCadMultiColCount];
  std::function<bool()> CommandFrame;
};

class TCMGridMenuPart {
 public:
  TCMGridMenuPart(TFormGenCM& window, TCMGridMenuHost host) : W(window), H(std::move(host)) {}

  // The table's menu (FrmGenCMGridMenu.cpp): undo and redo of the work's
  // history ("Toate modificările au fost anulate" back at the saved state),
  // the service contracts of column 13 renumbered (the count changed), the
  // selection deleted or cut as one step.
  QMenu* GridMenuCM() const { return FGridMenu; }
  void UpdateGridMenuCM();
  bool UndoClick();
  bool RedoClick();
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
  QAction* FActionUndoCM = nullptr;
  QAction* FActionRedoCM = nullptr;

  QMenu* FGridMenu = nullptr;
  QAction* FActionRenumSelRubCM = nullptr;
  QAction* FActionDelSelEntCM = nullptr;

 private:
  TFormGenCM& W;
  TCMGridMenuHost H;
};

}  // namespace plovit::cadastre::gui
