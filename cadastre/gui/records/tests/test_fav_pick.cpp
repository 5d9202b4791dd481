// The favourites picked in the real pick-one-item dialog (offscreen): newest
// first, a deletion and the pick come back and the list is written back.
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "FavPick.h"
#include "FrmDlgSelItem.h"
#include "UiTestUtil.h"
#include "VudGlobals.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

TEST(FavPick, DeleteAndPickInTheDialog) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString saved = cadastre::VudIniFileName;
  cadastre::VudIniFileName = dir.filePath(QStringLiteral("VUD.ini"));
  QString msg;
  for (int32_t s : {10, 20, 30}) {
    TLocalitate l;
    l.Siruta = s;
    ASSERT_TRUE(AddLocToFavBeep(l, msg));
  }
  TLocalitate again;
  again.Siruta = 20;
  EXPECT_FALSE(AddLocToFavBeep(again, msg));
  uitest::OnNextModal([&](QWidget* w) {
    auto* f = qobject_cast<ui::TFormDlgSelItem*>(w);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->ButtonEdit->isVisible());
    f->RadioButtonClick(f->RadioButtonAt(0));  // the newest (30)
    f->ButtonDelClick();
    f->RadioButtonClick(f->RadioButtonAt(0));  // now 20
    f->Frame.ButtonSelect->click();
  });
  TLocalitate out;
  int count = 0;
  ASSERT_TRUE(LoadLocFromFav(nullptr, QString(), false, out, count));
  EXPECT_EQ(out.Siruta, 20);
  EXPECT_EQ(count, 2);
  EXPECT_EQ(FavLocCount(), 2);
  cadastre::VudIniFileName = saved;
}
