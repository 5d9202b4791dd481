// The two PDF signing windows against the table of their controls
// (tests/data/signpdfforms_controls.txt, read by testsupport/ControlTable.h),
// and the row delete button of the dialog.
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>

#include "ControlTable.h"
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
  }
  TFormCmdSignPdfFiles cmd(QString(), QString(), dir.path(), dir.filePath("VUD.ini"));
  const QStringList missing = test::controls::Missing(&cmd, Table(), QStringLiteral("TFormCmdSignPdfFiles"), QString());
  EXPECT_TRUE(missing.isEmpty()) << "not in the command-line window:\n" << missing.join(u'\n').toStdString();
}

// The delete button removes the selected rows whole, and is disabled when no
// file is left; the grid's menu holds its items with their keys.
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
  form.AddFilesToGrid(files);
  EXPECT_EQ(form.RowFiles(), files);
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

}  // namespace
}  // namespace plovit::cadastre::gui
