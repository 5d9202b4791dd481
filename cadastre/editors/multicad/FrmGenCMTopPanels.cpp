// The strip above the multiple-cadastre table: the work-number search box
// over column 2, the row count over column 3, then the title; kept in line
// with the columns whenever their widths or the table's place change.
#include <algorithm>

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPoint>
#include <QVBoxLayout>

#include "FrmGenCMParts.h"
#include "GenCMLayout.h"
#include "FormPlace.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

void TFormGenCM::BuildTopPanelsCM(QWidget* parent, QVBoxLayout* top) {
  FTopStripCM = new QWidget(parent);
  FTopStripCM->setObjectName(QStringLiteral("PanelTopGridCM"));
  auto* strip = new QHBoxLayout(FTopStripCM);
  strip->setContentsMargins(0, 0, 0, 0);
  strip->setSpacing(0);
  PanelSelNrLucr = new QWidget(FTopStripCM);
  PanelSelNrLucr->setObjectName(QStringLiteral("PanelSelNrLucr"));
  auto* sel = new QHBoxLayout(PanelSelNrLucr);
  sel->setContentsMargins(0, 0, 0, 0);
  sel->setSpacing(0);
  sel->addStretch(1);  // the search box joins at the right end
  PanelNrTotImob = new QWidget(FTopStripCM);
  PanelNrTotImob->setObjectName(QStringLiteral("PanelNrTotImob"));
  auto* count = new QHBoxLayout(PanelNrTotImob);
  count->setContentsMargins(0, 0, 0, 0);
  LabelNrTotImob =
      new QLabel(QStringLiteral("(%1)").arg(std::max(0, XStringGridParc->RowCount() - 1)), PanelNrTotImob);
  LabelNrTotImob->setObjectName(QStringLiteral("LabelNrTotImob"));
  LabelNrTotImob->setAlignment(Qt::AlignCenter);
  count->addWidget(LabelNrTotImob);
  strip->addWidget(PanelSelNrLucr);
  strip->addWidget(PanelNrTotImob);
  if (LabelTitluDateLucr) {
    LabelTitluDateLucr->setParent(FTopStripCM);
    strip->addWidget(LabelTitluDateLucr, 1);
  } else {
    strip->addStretch(1);
  }
  top->addWidget(FTopStripCM);

  auto widths = XStringGridParc->OnColWidthsChanged;
  XStringGridParc->OnColWidthsChanged = [this, widths](TXStringGrid* g) {
    if (widths) widths(g);
    XStringGridParcColWidthsChanged();
  };
}

void TFormGenCM::AlignTopPanels() {
  if (!FTopStripCM || !PanelSelNrLucr || !PanelNrTotImob || !XStringGridParc) return;
  const int cols[4] = {XStringGridParc->ColWidths(0), XStringGridParc->ColWidths(1), XStringGridParc->ColWidths(2),
                       XStringGridParc->ColWidths(3)};
  // What stands left of the table's first column, as laid out: the visible
  // left docking panels with their splitters and the table's frame. No menu
  // image stands at the strip's left here (the options panel opens from
  // the tool bar).
  const int left = XStringGridParc->viewport()->mapTo(this, QPoint(0, 0)).x() -
                   FTopStripCM->mapTo(this, QPoint(0, 0)).x();
  const TCMTopPanelWidths w = CMTopPanelWidths(cols, 0, left);
  if (PanelSelNrLucr->width() != w.selPanel || PanelSelNrLucr->minimumWidth() != w.selPanel)
    PanelSelNrLucr->setFixedWidth(w.selPanel);
  if (EditSelNrLucr) {
    if (EditSelNrLucr->width() != w.selEdit) EditSelNrLucr->setFixedWidth(w.selEdit);
    // The hint text inside the box only when it fits whole (the box's frame
    // and margins taken off); the box's tool tip says the same.
    const QString full = EditSelNrLucr->property("FullPlaceholder").toString();
    const int room = w.selEdit - ui::ScaleToFormDpi(this, 10);
    EditSelNrLucr->setPlaceholderText(EditSelNrLucr->fontMetrics().horizontalAdvance(full) <= room ? full : QString());
  }
  if (PanelNrTotImob->width() != w.countPanel || PanelNrTotImob->minimumWidth() != w.countPanel)
    PanelNrTotImob->setFixedWidth(w.countPanel);
}

void TFormGenCM::XStringGridParcColWidthsChanged() {
  if (FActivated) AlignTopPanels();
}

}  // namespace plovit::cadastre::gui
