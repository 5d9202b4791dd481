// The Ctrl state of the model-file grids offscreen: the row under the mouse
// in column 0, the text-file icon while Ctrl is held (the cell repainted at
// the press and at the release, wherever the key goes), the hints over
// column 0 and over cut texts.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTemporaryDir>

#include "ModelGridBox.h"
#include "Pages2TestKit.h"
#include "PlovitTest.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre::gui;
using namespace plovit::cadastre::gui;

namespace {

void MoveTo(TXStringGrid* g, int col, int row) {
  const QPoint p = g->CellRect(col, row).center();
  QMouseEvent e(QEvent::MouseMove, p, g->viewport()->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(g->viewport(), &e);
}

void Ctrl(QWidget* target, bool press) {
  QKeyEvent e(press ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Control,
              press ? Qt::ControlModifier : Qt::NoModifier);
  QApplication::sendEvent(target, &e);
}

// The extension column 0 of the row was painted with, since the last reset.
struct PaintProbe {
  QStringList painted;
  void Install(TModelGridBox& box, int row) {
    TXStringGrid* g = box.XStringGridFisModel;
    auto original = g->OnDrawCell;
    g->OnDrawCell = [this, &box, row, original](TXStringGrid* grid, int c, int r, const QRect& rect, QPainter& p) {
      if (c == 0 && r == row) painted << box.ShownExtension(r);
      original(grid, c, r, rect, p);
    };
  }
  QStringList Take() {
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    QStringList t = painted;
    painted.clear();
    return t;
  }
};

const QString kOpenHint =
    QString::fromUtf8("Deschide fişierul sau apăsând şi tasta Ctrl pentru a deschide ca fişier text");

}  // namespace

TEST(ModelGridCtrl, CtrlShowsTheTextIconOnTheRowUnderTheMouseInColumnZero) {
  QTemporaryDir dir;
  test::Touch(dir.filePath("m/a.rtf"));
  test::Touch(dir.filePath("m/b.htm"));
  QWidget window;
  auto* box = new TModelGridBox(&window, QString());
  auto* other = new QLineEdit(&window);  // the key goes to another control
  box->ProgFolder = dir.path();
  box->LoadModel(pages2test::ModelList(QStringLiteral("m/"), {QStringLiteral("a.rtf"), QStringLiteral("b.htm")}));
  box->resize(700, 300);
  window.resize(720, 360);
  window.show();
  TXStringGrid* g = box->XStringGridFisModel;
  PaintProbe probe;
  probe.Install(*box, 2);
  probe.Take();

  MoveTo(g, 0, 2);
  EXPECT_EQ(box->CtrlRow(), 2);
  EXPECT_EQ(g->viewport()->cursor().shape(), Qt::ArrowCursor);
  EXPECT_EQ(box->ShownExtension(2), ".HTM");
  probe.Take();

  Ctrl(other, true);
  EXPECT_TRUE(box->CtrlHeld());
  EXPECT_EQ(box->ShownExtension(2), ".TXT");
  EXPECT_EQ(box->ShownExtension(1), ".RTF");  // only the row under the mouse
  EXPECT_EQ(probe.Take(), QStringList{".TXT"});  // repainted at the press
  Ctrl(other, true);  // the key repeating: nothing more to paint
  EXPECT_TRUE(probe.Take().isEmpty());
  Ctrl(other, false);
  EXPECT_FALSE(box->CtrlHeld());
  EXPECT_EQ(probe.Take(), QStringList{".HTM"});  // and at the release

  // Over a data cell no row takes the state; Ctrl repaints nothing.
  MoveTo(g, 1, 2);
  EXPECT_EQ(box->CtrlRow(), -1);
  probe.Take();
  Ctrl(other, true);
  EXPECT_EQ(box->ShownExtension(2), ".HTM");
  EXPECT_TRUE(probe.Take().isEmpty());
  Ctrl(other, false);

  // Leaving the grid ends the state.
  MoveTo(g, 0, 1);
  EXPECT_EQ(box->CtrlRow(), 1);
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(g->viewport(), &leave);
  EXPECT_EQ(box->CtrlRow(), -1);
}

TEST(ModelGridCtrl, HintsOverColumnZeroAndOverCutTexts) {
  QTemporaryDir dir;
  test::Touch(dir.filePath("m/a.rtf"));
  for (const QString& suffix : {QString(), QStringLiteral("PP")}) {
    TModelGridBox box(nullptr, suffix);
    box.ProgFolder = dir.path();
    cadastre::TItemModel m = pages2test::ModelList(QStringLiteral("m/"), {QStringLiteral("a.rtf"), QStringLiteral("lipsa.rtf")});
    m.LstFileModel[0].Folder = QStringLiteral("D");
    m.LstFileModel[1].Folder = QString(60, u'W');
    box.LoadModel(m);
    box.resize(700, 300);
    box.show();
    TXStringGrid* g = box.XStringGridFisModel;
    struct Case {
      int col, row;
      QString hint;
    } cases[] = {
        {0, 1, suffix.isEmpty() ? kOpenHint : QString()},  // the file exists; only the CP grid
        {0, 2, QString()},                                  // a missing file
        {2, 1, QString()},                                  // a short text
        {2, 2, QString(60, u'W')},                          // wider than its column
        {1, 0, QString()},                                  // the titles
    };
    for (const Case& c : cases) {
      EXPECT_EQ(box.CellHint(c.col, c.row), c.hint) << suffix.toStdString() << c.col << c.row;
      MoveTo(g, c.col, c.row);
      EXPECT_EQ(box.CurrentHint(), c.hint);
    }
  }
}
