// The parcel search window against the table of the controls, boxes, menus
// and menu items it is built of (tests/data/formfinddbt_controls.txt, read by
// testsupport/ControlTable.h).
#include <gtest/gtest.h>

#include <QMenu>
#include <QTemporaryDir>

#include "ControlTable.h"
#include "FrmFindDBT.h"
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
  QStringList menuMissing{QStringLiteral("the title menu did not open")};
  form.TitleMenuShown = [&](QMenu* menu) {
    menuMissing = test::controls::Missing(menu, table, QStringLiteral("TFormFindDBT/PopupMenuPrevDoc"), QString());
  };
  form.PopupTitleMenu();
  EXPECT_TRUE(menuMissing.isEmpty()) << "not in the title menu:\n" << menuMissing.join(u'\n').toStdString();
  form.close();
}

}  // namespace
}  // namespace plovit::cadastre::gui
