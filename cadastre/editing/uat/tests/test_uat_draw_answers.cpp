// The UAT editor's drawing requests and the CAD's answers without widgets:
// the "+DelEntImob " request, "DONE" into the sector and limits tables,
// "DELETED" limited to the chosen rows, and the Google Earth file names.
#include <gtest/gtest.h>

#include "FileUAT.h"
#include "GenUATRules.h"
#include "UATDrawAnswers.h"
#include "WorkRowStore.h"
#include "WorkTestKit.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::editing;
using namespace plovit::cadastre::wftest;

namespace {

void Fill(TMemRowStore& t) {
  for (int r = 1; r < t.RowCount(); ++r) t.SetCell(kUATColSectNr, r, QString::number(r));
}

TEST(UATDrawAnswers, DeleteRequestNamesTheChosenRowsOutlines) {
  TMemRowStore t(kUATSectorColCount, 5);
  Fill(t);
  t.SetCell(kUATColHandle, 1, "1A");
  t.SetCell(kUATColHandle, 3, "3C");
  t.SetCell(kUATColHandle, 4, "4D");
  EXPECT_EQ(UATDelEntRequest(77, t, 1, 3), (QStringList{"77", "77", "1A", "3C"}));
  EXPECT_EQ(UATDelEntRequest(77, t, 2, 2), (QStringList{"77", "77"}));  // sent with the handles only
}

TEST(UATDrawAnswers, DoneFillsSectorAndLimitRowsAsOneStepEach) {
  TMemRowStore s(kUATSectorColCount, 4);
  Fill(s);
  TMemRowStore lim(kUATLimitColCount, 3);
  s.SetCell(kUATColHandle, 2, "OLD");
  const int n = s.RowCount();  // 4: limits rows are numbered from 4 + row
  const QStringList lines = {"DWG_FILE", "/w/plan.dwg",
                             "PARC_IMOB", "1F", "1", "ENDC",
                             "PARC_IMOB", "2F", "2", "X1", "X2", "ENDC",
                             "PARC_IMOB", "99", "0", "ENDC",          // row 0: ignored
                             "PARC_IMOB", "L1", QString::number(n + 1), "ENDC",
                             "PARC_IMOB", "ZZ", "unu", "ENDC",        // a bad row: ignored
                             "PARC_IMOB", "L9", QString::number(n + 9)};  // beyond the limits: ignored
  const int undoBefore = s.UndoStack()->Count();
  const TUATDoneResult r = LoadSavedSectEntities(lines, s, &lim);
  EXPECT_TRUE(r.HasDwg);
  EXPECT_EQ(r.DwgFile, "/w/plan.dwg");
  EXPECT_EQ(r.Written, 3);
  EXPECT_TRUE(r.Changed);
  EXPECT_EQ(s.Cell(kUATColHandle, 1), "1F");
  EXPECT_EQ(s.Cell(kUATColHandle, 2), "2F");
  EXPECT_EQ(s.Cell(kUATColHandle, 3), "");
  EXPECT_EQ(lim.Cell(kUATColHandle, 1), "L1");
  EXPECT_EQ(s.UndoStack()->Count(), undoBefore + 1);
  s.UndoStack()->Undo();
  EXPECT_EQ(s.Cell(kUATColHandle, 2), "OLD");
  EXPECT_EQ(s.Cell(kUATColHandle, 1), "");
  // The same handles again change nothing.
  s.UndoStack()->Redo();
  EXPECT_FALSE(LoadSavedSectEntities(lines, s, &lim).Changed);
}

TEST(UATDrawAnswers, DeletedClearsOnlyTheChosenRows) {
  TMemRowStore t(kUATSectorColCount, 5);
  Fill(t);
  for (int r = 1; r <= 4; ++r) {
    t.SetCell(kUATColHandle, r, r == 4 ? "2B" : QStringLiteral("%1%2").arg(r).arg(QChar(u'A' + r - 1)));
    t.SetCell(kUATColArea, r, "100");
    t.SetOutline(r, Square(500000 + 10 * r, 600000, 10, QStringLiteral("P"), 4 * r));
  }
  // Rows 1..3 chosen; "2B" also stands in row 4, which is outside them.
  EXPECT_EQ(UATApplyDeleted({"DEL_ENTS", "2B", "", "9Z", "1A"}, t, 1, 3), 2);
  EXPECT_EQ(t.Cell(kUATColHandle, 1), "");
  EXPECT_EQ(t.Outline(1), nullptr);
  EXPECT_EQ(t.Cell(kUATColArea, 2), "");
  EXPECT_EQ(t.Cell(kUATColHandle, 3), "3C");
  EXPECT_EQ(t.Cell(kUATColHandle, 4), "2B");
  EXPECT_NE(t.Outline(4), nullptr);
  t.UndoStack()->Undo();
  EXPECT_EQ(t.Cell(kUATColHandle, 1), "1A");
  EXPECT_NE(t.Outline(1), nullptr);
  EXPECT_EQ(t.Cell(kUATColArea, 2), "100");
  // Not the deleted-entities list: nothing.
  EXPECT_EQ(UATApplyDeleted({"ENT_POLY", "1A"}, t, 1, 4), 0);
  EXPECT_EQ(UATApplyDeleted({"DEL_ENTS"}, t, 1, 4), 0);
  EXPECT_EQ(t.Cell(kUATColHandle, 1), "1A");
}

TEST(UATDrawAnswers, GoogleEarthFileNames) {
  const struct {
    TUATGEKind kind;
    const char *uat, *dwg, *want;
  } cases[] = {
      {TUATGEKind::Intravilan, "/d/Bistrita.UATxml", "", "Intravilan - Bistrita.kmz"},
      {TUATGEKind::Intravilan, "", "C:\\w\\plan.dwg", "Intravilan - plan.kmz"},
      {TUATGEKind::All, "/d/Bistrita.UATxml", "plan.dwg", "Tot - Bistrita.kmz"},
      {TUATGEKind::Extravilan, "", "", "Extravilan.kmz"},
      {TUATGEKind::NrPost, "", "", "NrPost.kmz"},
      {TUATGEKind::NrPost, "/d/a.b.UATxml", "", "NrPost - a.b.kmz"},
      {TUATGEKind::Sectors, "/d/Bistrita.UATxml", "", "Bistrita.kmz"},
      {TUATGEKind::Sectors, "", "", ""},
  };
  for (const auto& c : cases) EXPECT_EQ(UATGEFileName(c.kind, c.uat, c.dwg), QString::fromUtf8(c.want)) << c.want;
  EXPECT_EQ(UATGEImobSelector(TUATGEKind::Intravilan), 1);
  EXPECT_EQ(UATGEImobSelector(TUATGEKind::Extravilan), 0);
  EXPECT_EQ(UATGEImobSelector(TUATGEKind::All), -1);
}

}  // namespace
