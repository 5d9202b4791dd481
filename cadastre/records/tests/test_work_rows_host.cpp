// The host a per-row window gets over an editor's work row store: nested
// groups make one undo step, an unchanged text is no write, the hidden
// column is neither read nor written, and once the editor is gone nothing
// is read or written. A part handed back by a window goes through the row's
// record into its kind's column, as one step, and the work it leaves is
// stored byte for byte as the same list's text written into the cell.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "Contested.h"
#include "DeedList.h"
#include "MsgSink.h"
#include "PersonList.h"
#include "RowBinding.h"
#include "WorkCols.h"
#include "WorkDocument.h"
#include "WorkRecord.h"
#include "WorkRowStore.h"
#include "WorkUndo.h"

namespace plovit::cadastre {
namespace {

TEST(WorkRowsHost, NestedGroupsAreOneStepAndOnlyChangesAreWritten) {
  TMemRowStore rows(6, 3);
  rows.SetCell(2, 1, QStringLiteral("a"));
  bool alive = true;
  int written = 0;
  QList<QPair<int, int>> current;
  const TRowHost h = WorkRowsHost([&]() -> TWorkRowStore* { return alive ? &rows : nullptr; },
                                  [&](int c, int r) { current.append({c, r}); }, [&] { ++written; }, 4);
  EXPECT_EQ(h.RowCount(), 3);
  EXPECT_EQ(h.Cell(2, 1), QStringLiteral("a"));
  EXPECT_EQ(h.Cell(9, 1), QString());  // outside the table: empty

  h.Group(true);
  h.WriteCell(2, 1, QStringLiteral("a"));  // the same text: no write
  h.Group(true);
  h.WriteCell(2, 2, QStringLiteral("b"));
  h.WriteCell(3, 2, QStringLiteral("c"));
  h.Group(false);
  EXPECT_TRUE(rows.UndoStack()->MacroOpen());  // the inner close leaves the step open
  h.Group(false);
  h.Group(false);  // one close too many changes nothing
  EXPECT_FALSE(rows.UndoStack()->MacroOpen());
  EXPECT_EQ(rows.UndoStack()->Index(), 1);
  EXPECT_EQ(written, 2);
  rows.UndoStack()->Undo();
  EXPECT_EQ(rows.Cell(2, 2), QString());
  EXPECT_EQ(rows.Cell(3, 2), QString());

  // The hidden column reads empty and is never written.
  rows.SetCell(4, 1, QStringLiteral("kept"));
  EXPECT_EQ(h.Cell(4, 1), QString());
  h.WriteCell(4, 1, QStringLiteral("x"));
  EXPECT_EQ(rows.Cell(4, 1), QStringLiteral("kept"));

  h.SetCurrentCell(3, 2);
  alive = false;  // the editor closed
  h.SetCurrentCell(1, 1);
  h.WriteCell(2, 1, QStringLiteral("z"));
  h.Group(true);
  EXPECT_EQ(h.RowCount(), 0);
  EXPECT_EQ(h.Cell(2, 1), QString());
  EXPECT_EQ(rows.Cell(2, 1), QStringLiteral("a"));
  EXPECT_FALSE(rows.UndoStack()->MacroOpen());
  EXPECT_EQ(current, (QList<QPair<int, int>>{{3, 2}}));
  EXPECT_EQ(written, 2);
}

struct TRefusalSink : TMsgSink {
  QStringList errors;
  void ShowErrMsg(const QString& text, bool, bool, bool) override { errors << text; }
  bool TakesFormlessMessages() const override { return true; }
};

// Two contests, the second with the fields of the list's second section.
TContestedList TwoContests() {
  TContestedList l;
  TContested a, b;
  a.ContestNr = 4, a.Notes = QStringLiteral("cerere 4, \"gard\"");
  b.ContestNr = 9, b.Notes = QStringLiteral("cerere 9");
  b.ActeDepuse = QStringLiteral("act; anexă"), b.Stare = QStringLiteral("soluţionată");
  l.Add(a, false);
  l.Add(b, false);
  return l;
}

TEST(WorkRowsHost, APartGoesThroughTheRowsRecordIntoItsKindsColumnAsOneStep) {
  TRefusalSink sink;
  SetMsgSink(&sink);
  TMemRowStore rows(kSectorColCount, 3);
  rows.SetCell(kRowIdCol, 1, QStringLiteral("101"));
  int written = 0;
  const TRowHost h = WorkRowsHost([&]() -> TWorkRowStore* { return &rows; }, {}, [&] { ++written; });
  const TRowBinding b(h, wcContestatii, 1);
  TPersonList persons;
  TPerson p;
  p.SetLastName(QStringLiteral("Pop"));
  persons.Add(p);
  TDeedList deeds;
  TDeed d;
  d.Number = QStringLiteral("12");
  deeds.Add(d, false);
  const TContestedList contests = TwoContests();
  struct TCase {
    TRowPart part;
    int col;
    QString text;
  };
  const TCase cases[] = {{&contests, wcContestatii, contests.SaveToCsvString(u',')},
                         {&persons, wcPersoane, persons.SaveToCsvString(u',')},
                         {&deeds, wcActe, deeds.SaveToCsvString(u',')}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.col);
    ASSERT_FALSE(c.text.isEmpty());
    EXPECT_EQ(RowPartColumn(c.part), c.col);
    EXPECT_EQ(RowPartText(c.part), c.text);
    const int steps = rows.UndoStack()->Count(), seen = written;
    ASSERT_TRUE(b.WritePart(c.part));
    EXPECT_EQ(rows.Cell(c.col, 1), c.text) << "the record's writer, as the cell was written before";
    EXPECT_EQ(rows.UndoStack()->Count(), steps + 1);
    EXPECT_EQ(written, seen + 1);
    // Written again unchanged: no step, nothing told.
    ASSERT_TRUE(b.WritePart(c.part));
    EXPECT_EQ(rows.UndoStack()->Count(), steps + 1);
    EXPECT_EQ(written, seen + 1);
  }
  TContestedList back;
  ASSERT_TRUE(rows.ReadContested(1, back));
  ASSERT_EQ(back.Count(), 2);
  EXPECT_EQ(back.GetContested(1).Stare, QStringLiteral("soluţionată"));

  // A row whose identifier changed is refused and keeps its cells.
  rows.SetCell(kRowIdCol, 1, QStringLiteral("999"));
  const TContestedList one = [] {
    TContestedList l;
    TContested c;
    c.ContestNr = 1;
    l.Add(c, false);
    return l;
  }();
  EXPECT_FALSE(b.WritePart(&one));
  EXPECT_EQ(sink.errors.size(), 1);
  EXPECT_EQ(rows.Cell(wcContestatii, 1), contests.SaveToCsvString(u','));

  // A host without a part writer (a plain grid's) takes the part's text
  // through its cell writer, in the part's column.
  TRowHost plain;
  plain.RowCount = [] { return 3; };
  plain.Cell = [](int c, int) { return c == kRowIdCol ? QStringLiteral("7") : QString(); };
  QList<QPair<int, QString>> cells;
  plain.WriteCell = [&](int c, int, const QString& t) { cells.append({c, t}); };
  ASSERT_TRUE(TRowBinding(plain, wcContestatii, 2).WritePart(&contests));
  EXPECT_EQ(cells, (QList<QPair<int, QString>>{{wcContestatii, contests.SaveToCsvString(u',')}}));
  SetMsgSink(nullptr);
}

// The work a part's write leaves is stored as the one whose cell got the
// list's text: the same file, byte for byte.
TEST(WorkRowsHost, APartWrittenThroughTheRecordStoresTheSameFile) {
  QTemporaryDir viaPart, viaCell;
  ASSERT_TRUE(viaPart.isValid() && viaCell.isValid());
  const TContestedList contests = TwoContests();
  const auto work = [](TWorkDocument& doc) {
    TMemRowStore& rows = doc.Rows();
    rows.SetRowCount(3);
    rows.SetCell(kRowIdCol, 1, QStringLiteral("101"));
    rows.SetCell(kRowIdCol, 2, QStringLiteral("102"));
  };
  TWorkDocument a(TWorkKind::Sector), b(TWorkKind::Sector);
  work(a), work(b);
  const TRowBinding bound(WorkRowsHost([&]() -> TWorkRowStore* { return &a.Rows(); }, {}), wcContestatii, 2);
  ASSERT_TRUE(bound.WritePart(&contests));
  b.Rows().SetCellRecorded(wcContestatii, 2, contests.SaveToCsvString(u','));
  const QString fa = viaPart.filePath(QStringLiteral("w.SCxml")), fb = viaCell.filePath(QStringLiteral("w.SCxml"));
  ASSERT_TRUE(a.Save(fa));
  ASSERT_TRUE(b.Save(fb));
  QFile ra(fa), rb(fb);
  ASSERT_TRUE(ra.open(QIODevice::ReadOnly) && rb.open(QIODevice::ReadOnly));
  const QByteArray bytes = ra.readAll();
  EXPECT_TRUE(bytes.contains("cerere 9"));
  EXPECT_EQ(bytes, rb.readAll());
}

}  // namespace
}  // namespace plovit::cadastre
