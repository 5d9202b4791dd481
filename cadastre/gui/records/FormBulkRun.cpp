#include "FormBulkRun.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>

#include <memory>

#include "ProgressBarProc.h"
#include "RecordsKit.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

TBulkRunBar::TBulkRunBar(QWidget* window, QHBoxLayout* into) : FWindow(window) {
  Bar = new ui::TProgressBarProc(window);
  Bar->setObjectName(QStringLiteral("ProgressBarProc"));
  Bar->hide();
  ButtonStop = new QPushButton(RecTxt(5524, "Opriţi"), window);
  ButtonStop->setObjectName(QStringLiteral("ButtonStop"));
  ButtonStop->hide();
  into->addWidget(Bar, 1);
  into->addWidget(ButtonStop);
  QObject::connect(ButtonStop, &QPushButton::clicked, window, [this] { RequestStop(); });
}

TRowHost TBulkRunBar::Wrap(const TRowHost& host) {
  TRowHost h = host;
  h.RowCount = [this, inner = host.RowCount] {
    const int n = inner ? inner() : 0;
    return FStopFrom > 0 ? std::min(n, FStopFrom) : n;
  };
  h.Cell = [this, inner = host.Cell](int c, int r) {
    if (r != FRow && r > 0) {
      // A new row starts: the bar moves, events pass now and then, and a
      // Stop asked meanwhile ends the run before this row.
      FRow = r;
      if (Bar->isVisible()) Bar->CresteProces();
      if (++FSeen % EventEvery == 0) QApplication::processEvents();
      if (FStopAsked && FStopFrom == 0) FStopFrom = r;
    }
    if (FStopFrom > 0 && r >= FStopFrom) return QString();
    return inner ? inner(c, r) : QString();
  };
  return h;
}

void TBulkRunBar::Begin(TXStringGrid* grid) {
  FRunning = true, FStopAsked = false, FCloseAsked = false;
  FRow = 0, FStopFrom = 0, FSeen = 0;
  FDisabled.clear();
  if (FWindow)
    for (QWidget* w : FWindow->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      if (w != Bar && w != ButtonStop && w->isEnabled()) {
        w->setEnabled(false);
        FDisabled << w;
      }
  FGridWindow = grid ? grid->window() : nullptr;
  if (FGridWindow && FGridWindow != FWindow) FGridWindow->setEnabled(false);
  const int rows = grid ? grid->RowCount() - 1 : 0;
  Bar->InitProces(quint32(std::max(rows, 1)), 0, false);
  Bar->show();
  ButtonStop->show();
  ButtonStop->setEnabled(true);
}

void TBulkRunBar::End() {
  for (const QPointer<QWidget>& w : FDisabled)
    if (w) w->setEnabled(true);
  FDisabled.clear();
  if (FGridWindow && FGridWindow != FWindow) FGridWindow->setEnabled(true);
  Bar->hide();
  ButtonStop->hide();
  FRunning = false;
  // The close asked meanwhile once the caller's change has returned: the
  // window stays alive until then.
  if (FCloseAsked && FWindow) {
    FCloseAsked = false;
    QTimer::singleShot(0, FWindow, [w = FWindow] {
      if (w) w->close();
    });
  }
}

bool TBulkRunBar::HoldClose() {
  if (!FRunning) return false;
  FCloseAsked = true;
  return true;
}

}  // namespace plovit::cadastre::gui
