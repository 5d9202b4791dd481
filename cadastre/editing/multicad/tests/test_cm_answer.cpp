// The CAD side's answer after a drawing of the table: its records read
// (the drawing's name, a record cut short at the end), refused whole when a
// line is not what it claims, each record written into the row it names in
// one undo step, and the table's modified state after the drawing.
#include "CMTestKit.h"
#include "GenCMAnswer.h"
#include "Imobil.h"
#include "Imobile.h"
#include "Parcela.h"
#include "WorkTestKit.h"

namespace plovit::cadastre::editing {
namespace {

QStringList Lines(const char* text) { return QString::fromUtf8(text).split(QStringLiteral("\r\n")); }

class CMAnswerTest : public cmtest::CMFixture {
 protected:
  void SetUp() override {
    CMFixture::SetUp();
    // Each work with its land and one building.
    TMemRowStore fresh(kCadMultiColCount, 3);
    cmtest::FillTwoWorks(fresh, cmtest::OnePropertyDesc(true));
    for (int r = 1; r <= 2; ++r) fresh.OutlineToChange(r)->FHasXYeti = true;
    rows.TakeRows(fresh);
  }
  // The handles of the row's land and of its building.
  std::pair<QString, QString> Handles(int row) {
    TImobile l;
    EXPECT_TRUE(l.LoadFromCsvString(rows.Cell(10, row), u','));
    return {l.GetImobil(0)->GetParcelaTeren()->FCadHnd, l.GetImobil(0)->Parcele.GetParcela(1)->FCadHnd};
  }
};

TEST_F(CMAnswerTest, RecordsAreReadAndACutRecordKeepsWhatItHas) {
  TCMDrawAnswer a;
  QString why;
  ASSERT_TRUE(ParseDrawAnswerCM(Lines("DWG_FILE\r\n/lucrari/plan.dwg\r\nzgomot\r\nPARC_IMOB\r\n2A\r\n2\r\nC2\r\nENDC\r\n"
                                      "ENDS\r\nENDU\r\nPARC_IMOB\r\n1a\r\n1\r\nC1\r\nENDC\r\nD9"),
                                a, &why))
      << why.toStdString();
  EXPECT_TRUE(a.hasDwg);
  EXPECT_EQ(a.dwgFile, QStringLiteral("/lucrari/plan.dwg"));
  ASSERT_EQ(a.records.size(), 2u);
  EXPECT_EQ(a.records[0].handle, QStringLiteral("2A"));
  EXPECT_EQ(a.records[0].row, 2);
  EXPECT_EQ(a.records[0].constr, QStringList{QStringLiteral("C2")});
  EXPECT_EQ(a.records[1].teren, QStringList{QStringLiteral("D9")});
  EXPECT_TRUE(a.records[1].constrOther.isEmpty());
}

TEST_F(CMAnswerTest, ABadLineRefusesTheWholeAnswer) {
  struct Case {
    const char* name;
    const char* text;
    const char* why;
  } cases[] = {
      {"handle", "PARC_IMOB\r\n1A\r\n1\r\nENDC\r\nENDS\r\nENDU\r\nPARC_IMOB\r\n(command)\r\n2\r\n", "line 8"},
      {"row", "PARC_IMOB\r\n1A\r\ndoi\r\n", "row number"},
      {"list handle", "PARC_IMOB\r\n1A\r\n1\r\nC1; rm -rf\r\nENDC\r\n", "entity handle"},
  };
  for (const Case& c : cases) {
    TCMDrawAnswer a;
    a.dwgFile = QStringLiteral("kept");
    QString why;
    EXPECT_FALSE(ParseDrawAnswerCM(Lines(c.text), a, &why)) << c.name;
    EXPECT_TRUE(why.contains(QLatin1String(c.why))) << c.name << ": " << why.toStdString();
    EXPECT_EQ(a.dwgFile, QStringLiteral("kept")) << c.name;
  }
}

TEST_F(CMAnswerTest, EachRecordGoesToItsRowInOneStep) {
  TCMDrawAnswer a;
  ASSERT_TRUE(ParseDrawAnswerCM(Lines("PARC_IMOB\r\nAA\r\n0\r\nENDC\r\nENDS\r\nENDU\r\n"
                                      "PARC_IMOB\r\nBB\r\n9\r\nENDC\r\nENDS\r\nENDU\r\n"
                                      "PARC_IMOB\r\n2C\r\n2\r\nC7\r\nENDC\r\nENDS\r\nENDU"),
                                a));
  const QByteArray before = wftest::RowsState(rows);
  const TCMAnswerApplied r = ApplyDrawAnswerCM(rows, a, QString(), true);
  EXPECT_TRUE(r.changed);
  EXPECT_FALSE(r.dwgChanged);
  EXPECT_EQ(r.rowsWritten, 1);  // rows 0 and 9 are not data rows
  EXPECT_EQ(rows.Cell(1, 2), QStringLiteral("2C"));
  EXPECT_TRUE(rows.Cell(1, 1).isEmpty());
  EXPECT_EQ(Handles(2), std::make_pair(QStringLiteral("2C"), QStringLiteral("C7")));
  EXPECT_FALSE(rows.Outline(1)->FHasXYeti);  // labels placed again next time
  ASSERT_EQ(rows.UndoStack()->Index(), 1);
  rows.UndoStack()->Undo();
  EXPECT_EQ(rows.Cell(1, 2), QString());
  EXPECT_EQ(wftest::RowsState(rows), before);
  rows.UndoStack()->Redo();
  // The same answer again changes nothing; only another drawing name does.
  EXPECT_FALSE(ApplyDrawAnswerCM(rows, a, QString(), false).changed);
  a.hasDwg = true;
  a.dwgFile = QStringLiteral("/lucrari/nou.dwg");
  const TCMAnswerApplied r2 = ApplyDrawAnswerCM(rows, a, QStringLiteral("/lucrari/plan.dwg"), false);
  EXPECT_TRUE(r2.changed);
  EXPECT_TRUE(r2.dwgChanged);
}

TEST(CMAfterDrawing, ModifiedStateKeepsWhatItWasWhenNothingChanged) {
  struct Case {
    bool before, changed, fromCad, after;
  } cases[] = {
      {true, false, false, true},  // unsaved edits stay unsaved
      {false, false, false, false},
      {false, true, false, true},
      {true, true, true, false},   // the drawing holds the table: saved
  };
  for (const Case& c : cases)
    EXPECT_EQ(CMModifiedAfterDrawing(c.before, c.changed, c.fromCad), c.after) << c.before << c.changed << c.fromCad;
}

}  // namespace
}  // namespace plovit::cadastre::editing
