// A sector file a sector editor saved, taken back: only the rows naming it
// (letter case aside) are filled again in one undo step, each told, and a
// file that does not read leaves its row as it was.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "FileUAT.h"
#include "GenUATRules.h"
#include "UATSavedFileRows.h"
#include "WorkRowStore.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

QString Romanian(int, const char* text) { return QString::fromUtf8(text); }

TEST(UATSavedFileRows, OnlyTheRowsOfTheFileAndAnUnreadableOneKept) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  const QString bad = dir.filePath(QStringLiteral("S2.scxml"));
  {
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a sector file");
  }
  TMemRowStore t(kUATSectorColCount, 4);
  for (int r = 1; r <= 3; ++r) {
    t.SetCell(kUATColSectNr, r, QString::number(r));
    t.SetCell(kUATColFile, r, QStringLiteral("S%1.scxml").arg(r));
  }
  t.SetCell(kUATColArea, 2, QStringLiteral("123"));
  const auto fileOf = [&](int r) { return dir.filePath(t.Cell(kUATColFile, r)); };
  QStringList lines;
  std::vector<int> done;
  const int steps = t.UndoStack() ? t.UndoStack()->Index() : 0;
  const TUATSavedFileRows r = RereadRowsOfSavedFileUAT(
      t, dir.filePath(QStringLiteral("s2.SCXML")), fileOf, dir.path() + u'/', {}, Romanian,
      [&](const QString& l) { lines << l; }, [&](int row) { done.push_back(row); });
  EXPECT_EQ(r.Rows, (std::vector<int>{2}));
  EXPECT_EQ(done, (std::vector<int>{2}));
  EXPECT_FALSE(r.Changed);
  EXPECT_EQ(t.Cell(kUATColArea, 2), QStringLiteral("123")) << "kept as it was";
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[0].contains(QStringLiteral("S2.scxml"))) << lines[0].toStdString();
  EXPECT_FALSE(lines[0].contains(dir.path())) << "the sector folder left out";
  EXPECT_TRUE(lines[1].contains(QStringLiteral("nu poate fi citit")));
  if (t.UndoStack()) { EXPECT_EQ(t.UndoStack()->Index(), steps) << "nothing changed, no step"; }

  const TUATSavedFileRows none =
      RereadRowsOfSavedFileUAT(t, dir.filePath(QStringLiteral("S9.scxml")), fileOf, QString(), {}, Romanian, {}, {});
  EXPECT_TRUE(none.Rows.empty());
}

}  // namespace
