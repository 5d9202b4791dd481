// Bulk changes of the sector table: observations given and taken (equal
// ones untouched), registrations sorted by position after the selection is
// reduced to their column, and contests copied from another sector file by
// land identifier: new, appended without doubles, unknown identifiers
// listed, the first of two equal identifiers only; the work stays modified
// after an undo reaches the saved state.
#include "Contested.h"
#include "FileDocCad.h"
#include "GenSCEditor.h"
#include "Imobil.h"
#include "RegistrationList.h"
#include "SCBulk.h"
#include "SCTestKit.h"
#include "WorkTestKit.h"
#include "WorkUndo.h"

namespace plovit::cadastre::editing {
namespace {

QString Desc(const QString& obs) {
  TImobil im;
  im.FObservatii = obs;
  return im.SaveToCsvString(u',');
}
QString Obs(const TWorkRowStore& rows, int row) {
  TImobil im;
  return im.LoadFromCsvString(rows.Cell(wcImobil, row), u',') ? im.FObservatii : QStringLiteral("<unread>");
}
QString Contests(std::initializer_list<int> numbers) {
  TContestedList l;
  for (int n : numbers) {
    TContested c;
    c.ContestNr = n;
    c.Notes = QStringLiteral("cerere %1").arg(n);
    l.Add(c, false);
  }
  return l.SaveToCsvString(u',');
}
QList<int> ContestNumbers(const TWorkRowStore& rows, int row) {
  TContestedList l;
  QList<int> out;
  if (rows.Cell(wcContestatii, row).isEmpty() || !l.LoadFromCsvString(rows.Cell(wcContestatii, row), u','))
    return out;
  for (int i = 0; i < l.Count(); ++i) out << l.GetContested(i).ContestNr;
  return out;
}

class SCBulkTest : public sctest::SCFixture {};

TEST_F(SCBulkTest, ObservationsGivenAndTaken) {
  TMemRowStore fresh(kSectorColCount, 5);
  fresh.SetCell(wcImobil, 1, Desc(QString()));
  fresh.SetCell(wcImobil, 2, Desc(QStringLiteral("gard")));
  fresh.SetCell(wcImobil, 3, Desc(QStringLiteral("alta")));
  fresh.SetCell(wcImobil, 4, QStringLiteral("nu se citeşte"));
  rows.TakeRows(fresh);
  EXPECT_EQ(SCObsSelFault(rows, wcImobil, wcImobil, false), 0);
  EXPECT_EQ(SCObsSelFault(rows, wcPersoane, wcPersoane, false), 1561);
  EXPECT_EQ(SCObsSelFault(rows, wcImobil, wcActe, true), 1562);

  const QByteArray before = wftest::RowsState(rows);
  EXPECT_EQ(SetObsSelImobSC(rows, 1, 4, QStringLiteral("gard")), 2) << "the equal one is left";
  EXPECT_EQ(Obs(rows, 1), QStringLiteral("gard"));
  EXPECT_EQ(Obs(rows, 3), QStringLiteral("gard"));
  EXPECT_EQ(rows.Cell(wcImobil, 4), QStringLiteral("nu se citeşte"));
  ASSERT_EQ(rows.UndoStack()->Index(), 1);
  rows.UndoStack()->Undo();
  EXPECT_EQ(wftest::RowsState(rows), before);

  EXPECT_EQ(SetObsSelImobSC(rows, 1, 4, QString()), 2) << "an empty text empties";
  EXPECT_EQ(SetObsSelImobSC(rows, 1, 4, QString(), true), 0) << "nothing left to delete";
  TMemRowStore empty(kSectorColCount, 2);
  rows.TakeRows(empty);
  EXPECT_EQ(SCObsSelFault(rows, wcImobil, wcImobil, false), 155);
}

TEST_F(SCBulkTest, RegistrationsSortedByPosition) {
  TRegistrationList l;
  for (int pos : {3, 1, 2}) {
    TRegistration r;
    r.Position = pos;
    l.Add(r);
  }
  TMemRowStore fresh(kSectorColCount, 3);
  fresh.SetCell(wcInscrieri, 1, l.SaveToCsvString(u','));
  rows.TakeRows(fresh);
  EXPECT_EQ(SortRegsSC(rows, wcActe, 1, wcContestatii, 2), 1) << "12..14 reduced to 13";
  TRegistrationList sorted;
  ASSERT_TRUE(sorted.LoadFromCsvString(rows.Cell(wcInscrieri, 1), u','));
  ASSERT_EQ(sorted.Count(), 3);
  EXPECT_EQ(sorted.GetRegistration(0).Position, 1);
  EXPECT_EQ(sorted.GetRegistration(2).Position, 3);
  EXPECT_EQ(SortRegsSC(rows, wcActe, 1, wcActe, 2), -185);
  EXPECT_EQ(SortRegsSC(rows, wcInscrieri, 2, wcInscrieri, 2), -247);
}

TEST_F(SCBulkTest, ContestsCopiedByLandIdentifierStayModifiedAfterUndo) {
  // The other file: 101 with contests 1 and 2, 102 with 5, 999 unknown, 103
  // with nothing.
  TFileDocCad other(true);
  TMemRowStore theirs(other.Rows().ColCount(), 5);
  const struct {
    const char* id;
    QString contests;
  } fileRows[] = {{"101", Contests({1, 2})}, {"102", Contests({5})}, {"999", Contests({7})}, {"103", QString()}};
  for (int i = 0; i < 4; ++i) {
    theirs.SetCell(wcIdTeren, i + 1, QString::fromLatin1(fileRows[i].id));
    theirs.SetCell(wcContestatii, i + 1, fileRows[i].contests);
  }
  other.Rows().TakeRows(theirs);
  TFileHandle h;
  const QString file = Path(QStringLiteral("alt.SCxml"));
  ASSERT_TRUE(other.SaveToXmlFile(file, false, false, h));
  h = TFileHandle();

  // Ours: 101 twice (the first takes them), 102 already holding 5 and 6.
  TMemRowStore fresh(kSectorColCount, 5);
  fresh.SetCell(wcIdTeren, 1, QStringLiteral("101"));
  fresh.SetCell(wcIdTeren, 2, QStringLiteral("102"));
  fresh.SetCell(wcContestatii, 2, Contests({5}));
  fresh.SetCell(wcIdTeren, 3, QStringLiteral("101"));
  fresh.SetCell(wcIdTeren, 4, QStringLiteral("103"));
  rows.TakeRows(fresh);
  Editor();
  // A saved state, then one recorded edit.
  rows.SetModified(false);
  rows.SetCellRecorded(kSCColObsLucru, 4, QStringLiteral("notă"));
  Editor().MarkModified();

  const TSCContestCopy first = AddContestsFromFileSC(Editor(), file);
  EXPECT_EQ(first.ReadError, 0);
  EXPECT_EQ(ContestNumbers(rows, 1), (QList<int>{1, 2}));
  EXPECT_TRUE(ContestNumbers(rows, 3).isEmpty()) << "only the first row of an identifier";
  EXPECT_EQ(first.New, 1);
  EXPECT_EQ(first.Appended, 0) << "102 holds contest 5 already";
  EXPECT_EQ(ContestNumbers(rows, 2), (QList<int>{5}));
  EXPECT_EQ(first.Unknown, 1);
  bool unknown = false;
  for (const TCMReportLine& l : first.Report)
    unknown = unknown || l.text == QStringLiteral("Imobilul cu ID teren: 999 din fişierul: „alt.SCxml”");
  EXPECT_TRUE(unknown);

  rows.UndoStack()->Undo();  // the edit before the copy: back at the save point
  EXPECT_EQ(ContestNumbers(rows, 1), (QList<int>{1, 2})) << "the copy has no undo record";
  EXPECT_TRUE(rows.Modified()) << "the copied contests are not saved";
  EXPECT_TRUE(Editor().Modified());

  // Appending: a file row with a contest the row lacks.
  rows.SetCell(wcContestatii, 1, Contests({1}));
  const TSCContestCopy again = AddContestsFromFileSC(Editor(), file);
  EXPECT_EQ(again.Appended, 1);
  EXPECT_EQ(ContestNumbers(rows, 1), (QList<int>{1, 2}));

  const QByteArray before = wftest::RowsState(rows);
  EXPECT_NE(AddContestsFromFileSC(Editor(), Path(QStringLiteral("lipsa.SCxml"))).ReadError, 0);
  EXPECT_EQ(wftest::RowsState(rows), before);
}

}  // namespace
}  // namespace plovit::cadastre::editing
