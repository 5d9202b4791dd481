// The multiple-cadastre table's focus events: entering refreshes the
// command states, leaving marks, counts and tidies the table.
#include <QApplication>

#include "FrmGenCMParts.h"
#include "GenCMEditor.h"
#include "WorkGridStore.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

void TFormGenCM::BuildGridFocusCM() {
  // The table's own events (earlier handlers kept).
  auto enter = XStringGridParc->OnEnter;
  XStringGridParc->OnEnter = [this, enter](TXStringGrid* g) {
    if (enter) enter(g);
    XStringGridParcEnter();
  };
  auto exit = XStringGridParc->OnExit;
  XStringGridParc->OnExit = [this, exit](TXStringGrid* g) {
    if (exit) exit(g);
    XStringGridParcExit();
  };
}

void TFormGenCM::XStringGridParcEnter() {
  UpdateCommandStates();
  ShowPolyCellButtonCM(XStringGridParc->Row());
}

void TFormGenCM::XStringGridParcExit() {
  if (!FEditor || !FStore) return;
  // Another window taking the activation is no exit: the table keeps the
  // window's focus (the CAD brought to the front, a message box).
  const QWidget* now = QApplication::focusWidget();
  if (!now || now->window() != window()) return;
  UpdateNrTotLucr();
  // Recorded: Undo keeps the table and its history in step; the history
  // drops a step that changed nothing.
  FEditor->NormalizeCols(true);
}

}  // namespace plovit::cadastre::gui
