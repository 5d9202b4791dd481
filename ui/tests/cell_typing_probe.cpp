// Helper of the cell typing test under a real X server: a window with one
// grid whose column 1 is a list of use codes (each item chosen writes its
// code), whose column 2 is a date and whose column 3 a long list (as long as
// the deed types' list, taller than the screen, drawn by the cell, its
// cell holding an item from its middle). It prints, in screen pixels, the
// centre of each cell of rows 1 to 3 ("CELL col row x y"), the centre of the
// long list's box once it stands in its cell ("BOX x y") and, whenever a
// list opens, the centre of its fourth item, for the long list the fourth
// of the rows in view ("ITEM x y", with "WANT text" its text), with the rows
// the long list stands over and its drop-down count ("LISTROWS n of m");
// when the
// window closes it prints every cell of rows 1 to 3 ("TEXT col row text").
#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QScreen>
#include <QTimer>
#include <cstdio>

#include "CellEditor.h"
#include "CellEditorDate.h"
#include "XStringGrid.h"

using namespace plovit;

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

class TProbeWindow : public QWidget {
 public:
  TProbeWindow() {
    setWindowTitle(QStringLiteral("Cell typing probe"));
    resize(660, 260);
    grid = new TXStringGrid(this);
    grid->setGeometry(10, 10, 640, 240);
    grid->Options |= goEditing;
    grid->SetColCount(4);
    grid->SetRowCount(4);
    grid->SetColWidths(1, 200);
    grid->SetColWidths(2, 140);
    grid->SetColWidths(3, 140);
    combo = new TComboCellEditor(this);
    combo->AddOnlyUpperCase = true;
    combo->StopEditAfterSelectItem = true;
    combo->SetStyle(csDropDownList);
    combo->SetItems({QStringLiteral("A - arabil"), QString::fromUtf8("CA - ape curgătoare"),
                     QString::fromUtf8("CC - curţi construcţii"), QString::fromUtf8("CF - căi ferate"),
                     QStringLiteral("CL - cimitire"), QStringLiteral("DR - drumuri")});
    date = new TDateTimePickerCellEditor(this);
    date->SetFormat(QStringLiteral("dd.MM.yyyy"));
    grid->Columns(1)->SetEditor(combo);
    grid->Columns(2)->SetEditor(date);
    types = new TComboCellEditor(this);
    types->StopEditAfterSelectItem = true;
    types->SetStyle(csOwnerDrawFixed);
    types->SetDropDownCount(20);
    QStringList many;
    for (int i = 1; i <= 471; ++i) many << QStringLiteral("Tip act %1").arg(i, 3, 10, QLatin1Char('0'));
    types->SetItems(many);
    grid->Columns(3)->SetEditor(types);
    grid->SetCells(3, 1, QStringLiteral("Tip act 240"));
    for (int r = 1; r <= 3; ++r) grid->SetCells(2, r, QStringLiteral("01.03.2024"));
    // The open list of the cell: its fourth item's place.
    watch = new QTimer(this);
    connect(watch, &QTimer::timeout, this, [this] {
      TComboInplace* box = types->Inplace();
      const bool boxShown = box && box->isVisible();
      // Told once the box stands still in its cell.
      const QPoint boxAt = boxShown ? ScreenPx(box, box->rect().center()) : QPoint();
      if (boxShown && !boxTold && boxAt == lastBoxAt && ++boxStill > 5) {
        boxTold = true;
        Say(QStringLiteral("BOX %1 %2").arg(boxAt.x()).arg(boxAt.y()));
      }
      if (boxAt != lastBoxAt) boxStill = 0;
      lastBoxAt = boxAt;
      if (!boxShown) boxTold = false;
      TComboInplace* c = combo->Inplace() && combo->Inplace()->view()->isVisible() ? combo->Inplace() : box;
      const bool open = c && c->view()->isVisible();
      if (open && !wasOpen) openedAt.start();
      // Told once the list takes clicks: it lets the release of the click
      // that opened it pass for a double-click's time.
      if (open && !told && openedAt.isValid() && openedAt.elapsed() > QApplication::doubleClickInterval() + 100) {
        told = true;
        QAbstractItemView* v = c->view();
        const QModelIndex top = v->indexAt(QPoint(1, 1));
        const QModelIndex at = v->model()->index(c == box && top.isValid() ? top.row() + 3 : 3, 0);
        if (c == box) Say(QStringLiteral("WANT ") + at.data().toString());
        const QPoint p = ScreenPx(v->viewport(), v->visualRect(at).center());
        Say(QStringLiteral("ITEM %1 %2").arg(p.x()).arg(p.y()));
        // How many rows the open list stands over.
        if (c == box && v->visualRect(at).height() > 0)
          Say(QStringLiteral("LISTROWS %1 of %2").arg(v->viewport()->height() / v->visualRect(at).height()).arg(c->maxVisibleItems()));
      }
      if (!open) told = false;
      wasOpen = open;
    });
    watch->start(20);
  }
  void SayCells() {
    for (int r = 1; r <= 3; ++r)
      for (int c = 1; c <= 3; ++c) {
        const QPoint p = ScreenPx(grid->viewport(), grid->CellRect(c, r).center());
        Say(QStringLiteral("CELL %1 %2 %3 %4").arg(c).arg(r).arg(p.x()).arg(p.y()));
      }
  }

 protected:
  void closeEvent(QCloseEvent* e) override {
    grid->ForceToStopCellEditing();
    for (int r = 1; r <= 3; ++r)
      for (int c = 1; c <= 3; ++c) Say(QStringLiteral("TEXT %1 %2 %3").arg(c).arg(r).arg(grid->Cells(c, r)));
    QWidget::closeEvent(e);
  }

 private:
  TXStringGrid* grid = nullptr;
  TComboCellEditor* combo = nullptr;
  TDateTimePickerCellEditor* date = nullptr;
  TComboCellEditor* types = nullptr;
  QTimer* watch = nullptr;
  bool wasOpen = false, told = false, boxTold = false;
  QPoint lastBoxAt;
  int boxStill = 0;
  QElapsedTimer openedAt;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  TProbeWindow w;
  // At the foot of the screen, as the deeds' table stands in its editor: a
  // list opened there has no room below its box.
  if (const QScreen* screen = QGuiApplication::primaryScreen())
    w.move(20, screen->availableGeometry().bottom() - w.height() - 40);
  w.show();
  QTimer::singleShot(300, &w, [&w] {
    w.SayCells();
    Say(QStringLiteral("READY"));
  });
  QTimer::singleShot(120000, &app, &QCoreApplication::quit);
  return app.exec();
}
