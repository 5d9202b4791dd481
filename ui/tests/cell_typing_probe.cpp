// Helper of the cell typing test under a real X server: a window with one
// grid whose column 1 is a list of use codes (each item chosen writes its
// code) and whose column 2 is a date. It prints, in screen pixels, the
// centre of each cell of rows 1 to 3 ("CELL col row x y") and, whenever the
// list of a cell opens, the centre of its fourth item ("ITEM x y"); when the window
// closes it prints every cell of rows 1 to 3 ("TEXT col row text").
#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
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
    resize(520, 260);
    grid = new TXStringGrid(this);
    grid->setGeometry(10, 10, 500, 240);
    grid->Options |= goEditing;
    grid->SetColCount(3);
    grid->SetRowCount(4);
    grid->SetColWidths(1, 200);
    grid->SetColWidths(2, 140);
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
    for (int r = 1; r <= 3; ++r) grid->SetCells(2, r, QStringLiteral("01.03.2024"));
    // The open list of the cell: its fourth item's place.
    watch = new QTimer(this);
    connect(watch, &QTimer::timeout, this, [this] {
      TComboInplace* c = combo->Inplace();
      const bool open = c && c->view()->isVisible();
      if (open && !wasOpen) openedAt.start();
      // Told once the list takes clicks: it lets the release of the click
      // that opened it pass for a double-click's time.
      if (open && !told && openedAt.isValid() && openedAt.elapsed() > QApplication::doubleClickInterval() + 100) {
        told = true;
        QAbstractItemView* v = c->view();
        Say(QStringLiteral("ITEM %1 %2").arg(ScreenPx(v->viewport(), v->visualRect(v->model()->index(3, 0)).center()).x())
                .arg(ScreenPx(v->viewport(), v->visualRect(v->model()->index(3, 0)).center()).y()));
      }
      if (!open) told = false;
      wasOpen = open;
    });
    watch->start(20);
  }
  void SayCells() {
    for (int r = 1; r <= 3; ++r)
      for (int c = 1; c <= 2; ++c) {
        const QPoint p = ScreenPx(grid->viewport(), grid->CellRect(c, r).center());
        Say(QStringLiteral("CELL %1 %2 %3 %4").arg(c).arg(r).arg(p.x()).arg(p.y()));
      }
  }

 protected:
  void closeEvent(QCloseEvent* e) override {
    grid->ForceToStopCellEditing();
    for (int r = 1; r <= 3; ++r)
      for (int c = 1; c <= 2; ++c) Say(QStringLiteral("TEXT %1 %2 %3").arg(c).arg(r).arg(grid->Cells(c, r)));
    QWidget::closeEvent(e);
  }

 private:
  TXStringGrid* grid = nullptr;
  TComboCellEditor* combo = nullptr;
  TDateTimePickerCellEditor* date = nullptr;
  QTimer* watch = nullptr;
  bool wasOpen = false, told = false;
  QElapsedTimer openedAt;
};

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  TProbeWindow w;
  w.show();
  QTimer::singleShot(300, &w, [&w] {
    w.SayCells();
    Say(QStringLiteral("READY"));
  });
  QTimer::singleShot(120000, &app, &QCoreApplication::quit);
  return app.exec();
}
