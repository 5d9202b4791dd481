// The colour levels editor on the offscreen platform: the levels given in
// shown as colour names, the row tools, a level file loaded at the current
// row and saved, "Ok" handing back the rows' levels and Cancel the old ones.
#include <QApplication>
#include <QTableWidget>
#include <QTemporaryDir>

#include "CfgLevels.h"
#include "FormNivCul.h"
#include "PlovitTest.h"

using namespace plovit;
using namespace plovit::config;
using namespace plovit::config::gui;

TEST(FormNivCul, RowsFilesOkAndCancel) {
  QByteArray down;
  for (int v = 160; v >= 10; v -= 10) down.append(char(v));
  {
    TFormNivCul f(nullptr);
    f.SetLevels(QByteArray("\x01\x05\x08", 3));
    EXPECT_EQ(f.Grid()->rowCount(), 16);
    EXPECT_EQ(f.Grid()->item(0, 0)->text(), QStringLiteral("red"));
    EXPECT_EQ(f.Grid()->item(2, 0)->text(), QStringLiteral("8"));
    // Cancel keeps nothing of the edits.
    f.Reverse();
    f.reject();
    EXPECT_TRUE(f.Levels().isEmpty());
  }
  TFormNivCul f(nullptr);
  f.SetLevels(down);
  f.Reverse();
  f.Grid()->setCurrentCell(0, 0);
  f.RowMove(1);
  f.Grid()->setCurrentCell(5, 0);
  f.RowAdd();
  f.Grid()->item(5, 0)->setText(QStringLiteral("not a colour"));
  f.AcceptLevels();
  QByteArray want;
  want.append(char(20)).append(char(10));
  for (int v = 30; v <= 160; v += 10) want.append(char(v));
  EXPECT_EQ(f.Levels(), want);

  // Saved and loaded at row 5 of a 16-row grid: 20 levels fill rows 5..24.
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("l.pal"));
  QByteArray twenty;
  for (int i = 1; i <= 20; ++i) twenty.append(char(i));
  ASSERT_TRUE(WritePalFile(file, twenty).isEmpty());
  TFormNivCul g(nullptr);
  g.SetLevels(down);
  g.Grid()->setCurrentCell(4, 0);
  EXPECT_TRUE(g.LoadFile(file).isEmpty());
  EXPECT_EQ(g.Grid()->rowCount(), 24);
  g.AcceptLevels();
  EXPECT_EQ(g.Levels(), down.left(4) + twenty);
  EXPECT_FALSE(g.LoadFile(dir.filePath(QStringLiteral("none.pal"))).isEmpty());
  const QString saved = dir.filePath(QStringLiteral("s.pal"));
  EXPECT_TRUE(g.SaveFile(saved).isEmpty());
  EXPECT_EQ(ReadPalFile(saved), down.left(4) + twenty);
}
