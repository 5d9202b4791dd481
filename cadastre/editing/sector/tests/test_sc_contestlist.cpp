// The contests of a row as their window edits them: the one empty row filled
// by the first add, rows added, deleted, moved; contests pasted from another
// row keep only the person references this row resolves; the contests of a
// CGxml fixture appended after the last filled row; the double check; the
// scans a window opens and the bounded settings write.
#include <QFile>

#include "MsgSink.h"
#include "PersonList.h"
#include "PlovitTest.h"
#include "SCContestList.h"
#include "SCTestKit.h"

namespace plovit::cadastre::editing {
namespace {

TContested Contest(int nr) {
  TContested c;
  c.ContestNr = nr;
  c.Notes = QStringLiteral("cerere %1").arg(nr);
  return c;
}
TPerson Pers(const char* last) {
  TPerson p;
  p.PersType = pkFizica;
  p.SetLastName(QString::fromUtf8(last));
  p.SetFirstName(QStringLiteral("Ion"));
  return p;
}
QString PersCsv(const QList<TPerson>& ps) {
  TPersonList l;
  for (const TPerson& p : ps) l.Add(p);
  return l.SaveToCsvString(u',');
}
QList<int> Numbers(const TSCContestRows& r) {
  QList<int> out;
  for (int i = 0; i < r.Count(); ++i) out << (r.At(i) ? r.At(i)->ContestNr : -1);
  return out;
}

class SCContestListTest : public sctest::SCFixture {};

TEST_F(SCContestListTest, RowsAddedDeletedMoved) {
  TSCContestRows r;
  ASSERT_TRUE(r.Load(QString()));
  EXPECT_TRUE(r.IsEmpty());
  EXPECT_TRUE(r.Text().isEmpty());
  EXPECT_EQ(r.Add(0), 0) << "the empty row is filled, not a row inserted";
  EXPECT_TRUE(r.Set(0, Contest(1)));
  EXPECT_FALSE(r.Set(0, Contest(1))) << "the same contest is no change";
  EXPECT_EQ(r.Add(0), 1);
  r.Set(1, Contest(2));
  EXPECT_EQ(r.Add(0), 1) << "after the current row";
  EXPECT_EQ(Numbers(r), (QList<int>{1, -1, 2})) << "a cancelled add leaves its empty row";
  EXPECT_TRUE(r.Move(2, -1));
  EXPECT_FALSE(r.Move(0, -1));
  EXPECT_EQ(Numbers(r), (QList<int>{1, 2, -1}));

  // The text handed back reads as the same contests (an empty row as an
  // empty contest, which the check then names).
  TSCContestRows back;
  ASSERT_TRUE(back.Load(r.Text()));
  EXPECT_EQ(back.Count(), 3);
  EXPECT_EQ(back.At(1)->ContestNr, 2);
  EXPECT_EQ(back.FindChk(Contest(2).GetIdChkSum()), 1);
  r.Delete({0, 1, 2});
  EXPECT_TRUE(r.IsEmpty());
}

TEST_F(SCContestListTest, PastedContestsKeepOnlyThisRowsPersons) {
  const QList<TPerson> here{Pers("Pop"), Pers("Albu")}, there{Pers("Pop"), Pers("Zet")};
  TSCContestRows source;
  source.SetPers(PersCsv(there));
  TContested a = Contest(1), b = Contest(2);
  a.RefPersIndex = 0, a.RefPersChkSum = there[0].GetIdChkSum();  // Pop at 0 in both rows
  b.RefPersIndex = 1, b.RefPersChkSum = there[1].GetIdChkSum();  // Zet: another person here
  source.Set(source.Add(0), a);
  source.Set(source.Add(0), b);
  const TContestedList clip = source.Copy(0, 1);

  TSCContestRows target;
  target.SetPers(PersCsv(here));
  target.Set(0, Contest(9));
  target.Paste(0, clip);
  ASSERT_EQ(Numbers(target), (QList<int>{1, 2})) << "from the current row down, a row added at the end";
  EXPECT_EQ(target.At(0)->RefPersIndex, 0);
  EXPECT_EQ(target.At(0)->RefPersChkSum, here[0].GetIdChkSum());
  EXPECT_EQ(target.At(1)->RefPersIndex, -1);
  EXPECT_EQ(target.At(1)->RefPersChkSum, 0);
}

TEST_F(SCContestListTest, ContestsOfACgxmlFileAppendedAndChecked) {
  TContestedList l;
  EXPECT_EQ(LoadContestsFromCgxmlSC(Path(QStringLiteral("lipsa.cgxml")), l), 1);
  const QString fixture = test::SourceDir() + QStringLiteral("/cadastre/model/tests/data/ancpi_cg.cgxml");
  ASSERT_EQ(LoadContestsFromCgxmlSC(fixture, l), 0);
  ASSERT_GE(l.Count(), 1);
  EXPECT_EQ(l.GetContested(0).ContestNr, 5);

  TSCContestRows r;
  r.Set(0, Contest(1));
  r.Add(0);  // an empty row below stays out of the way
  r.Append(l);
  EXPECT_EQ(Numbers(r).mid(0, 2), (QList<int>{1, 5})) << "after the last filled row";
  EXPECT_EQ(r.Count(), 1 + l.Count());

  TSCContestRows twice;
  twice.Set(0, Contest(3));
  twice.Set(twice.Add(0), Contest(3));
  const TSCContestRows::TCheck c = twice.Check(false);
  EXPECT_FALSE(c.Ok);
  EXPECT_NE(c.ErrNo, 0);
}

TEST(SCContestScans, OnlyDocumentsAndPicturesOpen) {
  for (const char* f : {"a.pdf", "b.JPG", "c.jpeg", "d.png", "e.tif", "f.TIFF", "g.bmp", "h.gif"})
    EXPECT_TRUE(SCContestScanMayOpen(QString::fromLatin1(f))) << f;
  for (const char* f : {"a.exe", "b.sh", "c.desktop", "d.rtf", "e", "f.pdf.sh"})
    EXPECT_FALSE(SCContestScanMayOpen(QString::fromLatin1(f))) << f;
}

}  // namespace
}  // namespace plovit::cadastre::editing
