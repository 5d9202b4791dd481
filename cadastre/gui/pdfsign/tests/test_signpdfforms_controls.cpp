// The two PDF signing windows against the table of their controls
// (tests/data/signpdfforms_controls.txt, read by testsupport/ControlTable.h),
// the row delete button of the dialog and the hint of a cut file name.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>

#include "ControlTable.h"
#include "HintWindows.h"
#include "GridCooFiles.h"
#include "FrmFindReplace.h"
#include "PlovitTest.h"
#include "SignPdfForms.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

QString Table() { return test::SourceDir() + QStringLiteral("/cadastre/gui/pdfsign/tests/data/signpdfforms_controls.txt"); }

TEST(SignPdfFormsControls, BothWindowsHoldEveryControlOfTheirTable) {
  QTemporaryDir dir;
  {
    TFormSignPdfFiles form(dir.filePath("VUD.ini"), dir.filePath("settings.ini"));
    const QStringList missing = test::controls::Missing(&form, Table(), QStringLiteral("TFormSignPdfFiles"), QString());
    EXPECT_TRUE(missing.isEmpty()) << "not in the dialog:\n" << missing.join(u'\n').toStdString();
    // The colour hint that tells a run's count lives as long as the dialog.
    EXPECT_TRUE(ui::ColorHintWindow());
  }
  EXPECT_FALSE(ui::ColorHintWindow());
  TFormCmdSignPdfFiles cmd(QString(), QString(), dir.path(), dir.filePath("VUD.ini"));
  const QStringList missing = test::controls::Missing(&cmd, Table(), QStringLiteral("TFormCmdSignPdfFiles"), QString());
  EXPECT_TRUE(missing.isEmpty()) << "not in the command-line window:\n" << missing.join(u'\n').toStdString();
}

// The files added leave the current cell on the last one; the delete button
// removes the selected rows whole, and is disabled when no file is left.
TEST(SignPdfFormsControls, TheDeleteButtonRemovesTheSelectedRows) {
  QTemporaryDir dir;
  QStringList files;
  for (const char* n : {"a.pdf", "b.pdf", "c.pdf", "d.pdf"}) {
    QFile f(dir.filePath(n));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    files << dir.filePath(n);
  }
  TFormSignPdfFiles form(dir.filePath("VUD.ini"), QString());
  auto* del = form.findChild<QPushButton*>(QStringLiteral("ToolButtonDelRow"));
  auto* grid = form.findChild<TXStringGrid*>(QStringLiteral("XStringGridFiles"));
  ASSERT_TRUE(del && grid);
  EXPECT_FALSE(del->isEnabled());
  grid->SetCol(2);
  form.AddFilesToGrid(files);
  EXPECT_EQ(form.RowFiles(), files);
  // The current cell is the file of the last row added.
  EXPECT_EQ(grid->Col(), 1);
  EXPECT_EQ(grid->Row(), 4);
  ASSERT_TRUE(del->isEnabled());
  // Rows 2 and 3 (b and c), from a selection of one column only.
  grid->SetSelection(TGridRect{2, 2, 2, 3});
  del->click();
  EXPECT_EQ(form.RowFiles(), (QStringList{files[0], files[3]}));
  grid->SetSelection(TGridRect{1, 1, 2, 2});
  del->click();
  EXPECT_TRUE(form.RowFiles().isEmpty());
  EXPECT_FALSE(del->isEnabled());
  EXPECT_FALSE(form.CanSign());
}

// The mouse over a file name wider than its column makes the grid's hint
// that name whole; over a name that fits, over the kind and off the cells
// the hint is empty again.
TEST(SignPdfFormsControls, AFileNameCutByItsColumnIsTheGridsHint) {
  QTemporaryDir dir;
  const QString longName = dir.filePath(QString(120, u'x') + QStringLiteral(".pdf"));
  const QString shortName = dir.filePath(QStringLiteral("a.pdf"));
  for (const QString& n : {longName, shortName}) {
    QFile f(n);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  TFormSignPdfFiles form(dir.filePath("VUD.ini"), QString());
  auto* grid = form.findChild<TXStringGrid*>(QStringLiteral("XStringGridFiles"));
  ASSERT_TRUE(grid);
  form.resize(900, 400);
  form.show();
  form.AddFilesToGrid({longName, shortName});
  QApplication::processEvents();
  int rowLong = 0, rowShort = 0;
  for (int r = 1; r < grid->RowCount(); ++r) {
    if (grid->Cells(1, r) == longName) rowLong = r;
    if (grid->Cells(1, r) == shortName) rowShort = r;
  }
  ASSERT_TRUE(rowLong > 0 && rowShort > 0);
  const auto moveTo = [&](const QPoint& p) {
    QMouseEvent e(QEvent::MouseMove, QPointF(p), QPointF(grid->viewport()->mapToGlobal(p)), Qt::NoButton,
                  Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(grid->viewport(), &e);
  };
  const struct {
    int col, row;
    QString hint;
  } cases[] = {{1, rowLong, longName}, {1, rowShort, QString()}, {2, rowLong, QString()}, {1, rowLong, longName}};
  for (const auto& c : cases) {
    const QRect rc = grid->CellRect(c.col, c.row);
    ASSERT_FALSE(rc.isEmpty()) << c.col << " " << c.row;
    moveTo(rc.center());
    EXPECT_EQ(grid->toolTip(), c.hint) << c.col << " " << c.row;
  }
  moveTo(QPoint(grid->viewport()->width() - 2, grid->viewport()->height() - 2));
  EXPECT_TRUE(grid->toolTip().isEmpty());
}

// The settings button and closing end the edit of a cell first; closing
// also closes the find window.
TEST(SignPdfFormsControls, SettingsAndClosingEndTheCellEditAndTheFindWindow) {
  QTemporaryDir dir;
  QFile f(dir.filePath("a.pdf"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.close();
  TFormSignPdfFiles form(dir.filePath("VUD.ini"), dir.filePath("settings.ini"));
  auto* grid = form.findChild<TXStringGrid*>(QStringLiteral("XStringGridFiles"));
  ASSERT_TRUE(grid);
  form.show();
  form.AddFilesToGrid({dir.filePath("a.pdf")});
  bool editingWhenOpened = true;
  form.SetOpenSignSettings([&](QWidget*) {
    editingWhenOpened = grid->EditorMode();
    return false;
  });
  grid->SetCol(2);
  grid->SetEditorMode(true);
  ASSERT_TRUE(grid->EditorMode());
  form.ToolButtonOptVUDClick();
  EXPECT_FALSE(editingWhenOpened);
  auto* find = form.findChild<QAction*>(QStringLiteral("Find"));
  ASSERT_TRUE(find);
  find->trigger();
  const auto findShown = [] { return ui::FindReplaceDialog() && ui::FindReplaceDialog()->isVisible(); };
  ASSERT_TRUE(findShown());
  grid->SetEditorMode(true);
  form.close();
  EXPECT_FALSE(grid->EditorMode());
  EXPECT_FALSE(findShown());
  EXPECT_FALSE(coordtables::CloseFindDialog());  // closed already
}

}  // namespace
}  // namespace plovit::cadastre::gui
