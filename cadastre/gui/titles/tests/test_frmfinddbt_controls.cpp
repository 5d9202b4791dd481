// The parcel search window and the two reports it opens against the table of
// the controls, boxes, menus and menu items they are built of
// (tests/data/formfinddbt_controls.txt, read by testsupport/ControlTable.h).
#include <gtest/gtest.h>

#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>

#include "ControlTable.h"
#include "FormRapSpcDB.h"
#include "FormRapTP.h"
#include "FrmFindDBT.h"
#include "RapReportsDbFixture.h"
#include "PlovitTest.h"

namespace plovit::cadastre::gui {
namespace {

TEST(FrmFindDBTControls, TheWindowHoldsEveryControlOfItsTable) {
  QTemporaryDir dir;
  TFormFindDBT form(dir.filePath(QStringLiteral("Plovit.ini")));
  form.show();
  const QString table = test::SourceDir() + QStringLiteral("/cadastre/gui/titles/tests/data/formfinddbt_controls.txt");
  const QStringList missing = test::controls::Missing(&form, table, QStringLiteral("TFormFindDBT"), QStringLiteral("TFormFindDBT"));
  EXPECT_TRUE(missing.isEmpty()) << "not in the window:\n" << missing.join(u'\n').toStdString();
  // The note under the cadastral numbers is written in italics, inside their box.
  const auto* note = form.findChild<QLabel*>(QStringLiteral("LabelNotaNrCadIE"));
  ASSERT_NE(note, nullptr);
  EXPECT_TRUE(note->font().italic());
  EXPECT_EQ(note->parentWidget(), form.findChild<QWidget*>(QStringLiteral("MemoNrCadIE"))->parentWidget());
  QStringList menuMissing{QStringLiteral("the title menu did not open")};
  form.TitleMenuShown = [&](QMenu* menu) {
    menuMissing = test::controls::Missing(menu, table, QStringLiteral("TFormFindDBT/PopupMenuPrevDoc"), QString());
  };
  form.PopupTitleMenu();
  EXPECT_TRUE(menuMissing.isEmpty()) << "not in the title menu:\n" << menuMissing.join(u'\n').toStdString();
  form.close();
}

class FrmFindDBTReportsControls : public testkit::RapReportsDbTest {};

TEST_F(FrmFindDBTReportsControls, BothReportsHoldEveryControlOfTheirTable) {
  const QString table = test::SourceDir() + QStringLiteral("/cadastre/gui/titles/tests/data/formfinddbt_controls.txt");
  TDdaptReportSource src(db_);
  {
    TFormRapTP form(nullptr, &src);
    const QStringList missing = test::controls::Missing(&form, table, QStringLiteral("TFormRapTP"), QString());
    EXPECT_TRUE(missing.isEmpty()) << "not in the title-check report:\n" << missing.join(u'\n').toStdString();
  }
  TFormRapSpcDB form(nullptr, &src);
  const QStringList missing = test::controls::Missing(&form, table, QStringLiteral("TFormRapSpcDB"), QString());
  EXPECT_TRUE(missing.isEmpty()) << "not in the blanks report:\n" << missing.join(u'\n').toStdString();
}

}  // namespace
}  // namespace plovit::cadastre::gui
