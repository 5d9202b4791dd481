// The strip above the multiple-cadastre table (the work-number search box
// over column 2, the row count over column 3, the title) kept in line with
// the columns, and the table's focus events.
#include <algorithm>

#include <QHBoxLayout>
#include <QPoint>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "FrmGenCM.h"
#include "GenCMEditor.h"
#include "GenCMLayout.h"
#include "WorkGridStore.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

void TFormGenCM::BuildTopPanelsCM(QWidget* parent, QVBoxLayout* top) {
  auto* strip = new QHBoxLayout;
  strip->setContentsMargins(0, 0, 0, 0);
  strip->setSpacing(0);
  PanelSelNrLucr = new QWidget(parent);
  PanelSelNrLucr->setObjectName(QStringLiteral("PanelSelNrLucr"));
  auto* sel = new QHBoxLayout(PanelSelNrLucr);
  sel->setContentsMargins(0, 0, 0, 0);
  sel->setSpacing(0);
  sel->addStretch(1);  // the search box joins at the right end
  PanelNrTotImob = new QWidget(parent);
  PanelNrTotImob->setObjectName(QStringLiteral("PanelNrTotImob"));
  auto* count = new QHBoxLayout(PanelNrTotImob);
  count->setContentsMargins(0, 0, 0, 0);
  LabelNrTotImob = new QLabel(QStringLiteral("(%1)").arg(std::max(0, XStringGridParc->RowCount() - 1)), PanelNrTotImob);
  LabelNrTotImob->setObjectName(QStringLiteral("LabelNrTotImob"));
  LabelNrTotImob->setAlignment(Qt::AlignCenter);
  count->addWidget(LabelNrTotImob);
  strip->addWidget(PanelSelNrLucr);
  strip->addWidget(PanelNrTotImob);
  if (LabelTitluDateLucr) strip->addWidget(LabelTitluDateLucr, 1);
  else strip->addStretch(1);
  top->addLayout(strip);

  // The table's own events (earlier handlers kept).
  auto widths = XStringGridParc->OnColWidthsChanged;
  XStringGridParc->OnColWidthsChanged = [this, widths](TXStringGrid* g) {
    if (widths) widths(g);
    XStringGridParcColWidthsChanged();
  };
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

void TFormGenCM::AlignTopPanels() {
  if (!PanelSelNrLucr || !PanelNrTotImob || !XStringGridParc) return;
  const int cols[4] = {XStringGridParc->ColWidths(0), XStringGridParc->ColWidths(1), XStringGridParc->ColWidths(2),
                       XStringGridParc->ColWidths(3)};
  // What stands left of the table (the visible left docking panels with
  // their splitters, the options panel while it is open), as laid out.
  const int left = XStringGridParc->mapTo(this, QPoint(0, 0)).x() - PanelSelNrLucr->mapTo(this, QPoint(0, 0)).x();
  const TCMTopPanelWidths w = CMTopPanelWidths(cols, 0, left);
  PanelSelNrLucr->setFixedWidth(w.selPanel);
  if (EditSelNrLucr) EditSelNrLucr->setFixedWidth(w.selEdit);
  PanelNrTotImob->setFixedWidth(w.countPanel);
}

void TFormGenCM::XStringGridParcColWidthsChanged() {
  if (FActivated) AlignTopPanels();
}

void TFormGenCM::XStringGridParcEnter() { UpdateCommandStates(); }

void TFormGenCM::XStringGridParcExit() {
  if (!FEditor || !FStore) return;
  if (FStore->Modified()) FEditor->SetModified(true);
  UpdateNrTotLucr();
  // Recorded: Undo keeps the table and its history in step; the history
  // drops a step that changed nothing.
  FEditor->NormalizeCols(true);
}

}  // namespace plovit::cadastre::gui
