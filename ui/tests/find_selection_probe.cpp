// Helper of the find window test under a real X server: a window with a grid
// and the modeless find and replace window open over it. It prints, in screen
// pixels, the centres of two cells of the grid ("CELL col row x y") and of a
// place of the find window that takes no focus ("NOTE x y"), and each time
// the find window becomes active the state of its "only in selection" box and
// the control that has the focus ("ACTIVE insel focus").
#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <cstdio>

#include "FrmFindReplace.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::ui;

namespace {

void Say(const QString& line) {
  std::printf("%s\n", qPrintable(line));
  std::fflush(stdout);
}

QPoint ScreenPx(const QWidget* w, const QPoint& p) {
  const QPoint g = w->mapToGlobal(p);
  const qreal k = w->devicePixelRatioF();
  return {int(g.x() * k), int(g.y() * k)};
}

// Tells the find window's state once each activation has been handled.
class TActivationTeller : public QObject {
 public:
  explicit TActivationTeller(TFormFindReplace* d) : FDialog(d) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == FDialog && e->type() == QEvent::ActivationChange)
      QTimer::singleShot(0, this, [this] {
        if (!FDialog->isActiveWindow()) return;
        QWidget* f = QApplication::focusWidget();
        Say(QStringLiteral("ACTIVE %1 %2")
                .arg(FDialog->CheckBoxInSelection->isChecked() ? 1 : 0)
                .arg(f && !f->objectName().isEmpty() ? f->objectName() : QStringLiteral("-")));
      });
    return false;
  }

 private:
  TFormFindReplace* FDialog;
};

// Ends the probe when its window closes.
class TCloseEnds : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Close) QTimer::singleShot(0, qApp, &QCoreApplication::quit);
    return false;
  }
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle(QStringLiteral("Find selection probe"));
  window.setGeometry(40, 300, 520, 260);
  auto* grid = new TXStringGrid(&window);
  grid->setGeometry(10, 10, 500, 240);
  grid->SetColCount(4);
  grid->SetRowCount(6);
  for (int r = 1; r < 6; ++r)
    for (int c = 1; c < 4; ++c) grid->SetCells(c, r, QStringLiteral("P%1%2").arg(c).arg(r));
  window.show();
  TFindEvent find = [](const QString&, bool, bool, bool, bool, bool, bool, bool&, bool&) {};
  ShowFindReplaceDialog(grid, true, false, true, QStringLiteral("Note"), find, nullptr, nullptr, nullptr,
                        [grid] { return grid->HasCellsSelected(); });
  TFormFindReplace* d = FindReplaceDialog();
  TActivationTeller teller(d);
  d->installEventFilter(&teller);
  // Closing the probe's window ends it, the find window with it.
  TCloseEnds ends;
  window.installEventFilter(&ends);
  // The places are told once both windows stand still.
  QTimer told;
  QElapsedTimer still;
  QString last;
  QObject::connect(&told, &QTimer::timeout, [&] {
    const QString now = QStringLiteral("%1 %2").arg(d->x()).arg(window.x());
    if (now != last) {
      last = now;
      still.start();
      return;
    }
    if (!d->isVisible() || still.elapsed() < 500) return;
    told.stop();
    for (const QPoint& c : {QPoint(1, 1), QPoint(2, 3)}) {
      const QPoint p = ScreenPx(grid->viewport(), grid->CellRect(c.x(), c.y()).center());
      Say(QStringLiteral("CELL %1 %2 %3 %4").arg(c.x()).arg(c.y()).arg(p.x()).arg(p.y()));
    }
    const QPoint n = ScreenPx(d->LabelNote, QPoint(d->LabelNote->width() / 2, d->LabelNote->height() / 2));
    Say(QStringLiteral("NOTE %1 %2").arg(n.x()).arg(n.y()));
    Say(QStringLiteral("READY"));
  });
  told.start(50);
  return app.exec();
}
