// The table compared with another multiple-cadastre work file: matches by
// IE number and by work number, the difference lines per record bound to
// the cell here and to the other file's row, the counters.
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "AncpiTestKit.h"
#include "DeedList.h"
#include "FileDocCad.h"
#include "FisUtil.h"
#include "GenCMCompare.h"
#include "Imobile.h"
#include "PersonList.h"
#include "PersonsTestKit.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {
namespace {

constexpr QChar kCsv = u',';

QString PropCsv(const QString& ie) {
  TImobile im;
  auto* p = new TImobil;
  p->FNrIE = ie;
  TParcela* land = ancpitest::AncpiSquare(true, 0, 100, 200, 20, QStringLiteral("p"));
  land->SubParceleList.Add(modeltest::Sub(QStringLiteral("1"), 400, 0, QStringLiteral("A")));
  p->Parcele.Add(land);
  im.Add(p);
  return im.SaveToCsvString(kCsv);
}

QString PersCsv(const QString& last) {
  TPersonList l;
  l.Add(perstest::MakePerson(pkFizica, last, QStringLiteral("Ana"), QString()));
  return l.SaveToCsvString(kCsv);
}

struct TRowText {
  QString nr, ie, pers, obs;
};

void Fill(TWorkRowStore& to, const QList<TRowText>& rows) {
  TMemRowStore fresh(kCadMultiColCount, int(rows.size()) + 1);
  for (int i = 0; i < rows.size(); ++i) {
    const TRowText& t = rows[i];
    fresh.SetCell(wcIdTeren, i + 1, t.nr);
    fresh.SetCell(wcImobil, i + 1, t.ie.isNull() ? QString() : PropCsv(t.ie));
    fresh.SetCell(wcPersoane, i + 1, t.pers.isEmpty() ? QString() : PersCsv(t.pers));
    fresh.SetCell(15, i + 1, t.obs);
  }
  to.TakeRows(fresh);
}

class CMCompare : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(tmp.isValid());
    // Row 4 has no property, so no IE number.
    Fill(rows, {{"L1", "50121", "Popescu", "a"},
                {"L2", "50122", "Ionescu", ""},
                {"L3", "70001", "", ""},
                {"L4", QString(), "Pop", ""}});
  }
  // The other file: L1 alike; L2 under another work number; L3 with a person
  // and other notes; a second row with L1's IE number.
  QString WriteOther() {
    TFileDocCad w(false);
    Fill(w.Rows(), {{"L1", "50121", "Popescu", "a"},
                    {"L2x", "50122", "Ionescu", ""},
                    {"L3", "70001", "Marin", "b"},
                    {"L9", "50121", "Popescu", "a"}});
    return Save(w, QStringLiteral("other.CMxml"));
  }
  QString Save(TFileDocCad& w, const QString& name) {
    w.Info().DestTerenType = 0;
    w.OptCadMulti().SaveFileBak = false;
    TFileHandle h;
    QString why;
    const QString path = tmp.path() + u'/' + name;
    EXPECT_TRUE(w.SaveToXmlFile(path, false, false, h, &why)) << why.toStdString();
    ReleaseFileLock(h);
    return path;
  }
  TCMOtherTable Other(const QString& path) {
    TCMOtherTable o;
    int msg = 0;
    QString why;
    EXPECT_TRUE(LoadOtherTableCM(path, o, msg, why)) << msg << " " << why.toStdString();
    return o;
  }
  // Head lines (text, row here, other row) and the detail lines under each.
  struct THead {
    QString text;
    int row, other;
    QStringList details;
    int top;  // index of the top line it hangs under
  };
  static QList<THead> Heads(const TCMReport& r) {
    QList<THead> out;
    for (int i = 0; i < r.size(); ++i) {
      const TCMReportLine& l = r[i];
      if (l.parent >= 0 && r[l.parent].parent < 0 && l.row > 0) {
        out.append({l.text, l.row, l.otherRow, {}, l.parent});
      } else if (l.parent >= 0 && !out.isEmpty() && r[l.parent].text == out.last().text) {
        EXPECT_EQ(l.row, out.last().row);
        EXPECT_EQ(l.otherRow, out.last().other);
        out.last().details << l.text + QStringLiteral(" @%1").arg(l.col);
      }
    }
    return out;
  }
  QTemporaryDir tmp;
  TMemRowStore rows{kCadMultiColCount, 2};
};

TEST_F(CMCompare, ByIENumber) {
  const TCMOtherTable o = Other(WriteOther());
  ASSERT_EQ(o.RowCount, 4);
  EXPECT_EQ(o.NrIE, (QStringList{"50121", "50122", "70001", "50121"}));
  const TCMCompareRun run = CompareWithOtherCM(rows, o, cmpByNrIE, QStringLiteral("other.CMxml"));
  // Row 1 matches two rows there (the first alike, not listed); row 4 has no key.
  EXPECT_EQ(run.Identified, 4);
  EXPECT_EQ(run.Unidentified, 0);
  EXPECT_TRUE(run.AnyDiff);
  const QList<THead> h = Heads(run.Report);
  ASSERT_EQ(h.size(), 3);
  EXPECT_EQ(h[0].text, QStringLiteral("Imobilul cu număr IE: 50121"));
  EXPECT_EQ(h[0].row, 1);
  EXPECT_EQ(h[0].other, 4);
  EXPECT_EQ(h[0].details, QStringList{QStringLiteral("- numerele de lucrare sunt diferite @2")});
  EXPECT_EQ(h[1].row, 2);
  EXPECT_EQ(h[1].other, 2);
  EXPECT_EQ(h[1].details, QStringList{QStringLiteral("- numerele de lucrare sunt diferite @2")});
  EXPECT_EQ(h[2].row, 3);
  EXPECT_EQ(h[2].details, (QStringList{QStringLiteral("- persoane nedefinite într-unul din tabele @11"),
                                       QStringLiteral("- observaţiile de lucru sunt diferite @15")}));
  EXPECT_EQ(run.Report[h[0].top].text, QStringLiteral("IMOBILE IDENTIFICATE ÎN FIŞIER: [4]"));
}

TEST_F(CMCompare, ByWorkNumber) {
  const TCMCompareRun run = CompareWithOtherCM(rows, Other(WriteOther()), cmpByNrLucr, QStringLiteral("x"));
  EXPECT_EQ(run.Identified, 2);   // L1 (alike) and L3
  EXPECT_EQ(run.Unidentified, 2); // L2 and L4 (no property, still a key)
  const QList<THead> h = Heads(run.Report);
  ASSERT_EQ(h.size(), 3);
  EXPECT_EQ(h[0].text, QStringLiteral("Imobilul cu număr lucrare: L3"));
  EXPECT_EQ(h[0].other, 3);
  EXPECT_EQ(h[1].text, QStringLiteral("Imobilul cu număr lucrare: L2"));
  EXPECT_EQ(h[1].other, 0);
  EXPECT_EQ(h[1].details, QStringList{QStringLiteral("- neidentificat în fişierul selectat @-1")});
  EXPECT_EQ(h[2].row, 4);
  EXPECT_EQ(run.Report[h[1].top].text, QStringLiteral("IMOBILE NEIDENTIFICATE ÎN FIŞIER: [2]"));
  QStringList tail;
  for (const TCMReportLine& l : run.Report) tail << l.text;
  EXPECT_TRUE(tail.contains(QStringLiteral("     Număr imobile neidentificate în fişier: 2")));
  EXPECT_TRUE(tail.contains(QStringLiteral("     Număr imobile identificate în fişier: 2")));
  EXPECT_FALSE(tail.join(u'\n').contains(QStringLiteral("sunt identice")));
}

TEST_F(CMCompare, AllPairsAlikeSaySo) {
  TFileDocCad w(false);
  TMemRowStore copy(kCadMultiColCount, rows.RowCount());
  for (int r = 1; r < rows.RowCount(); ++r)
    for (int c = 0; c < kCadMultiColCount; ++c) copy.SetCell(c, r, rows.Cell(c, r));
  w.Rows().TakeRows(copy);
  const TCMCompareRun run =
      CompareWithOtherCM(rows, Other(Save(w, QStringLiteral("same.CMxml"))), cmpByNrLucr, QStringLiteral("same"));
  EXPECT_EQ(run.Identified, 4);
  EXPECT_FALSE(run.AnyDiff);
  EXPECT_TRUE(Heads(run.Report).isEmpty());
  bool said = false;
  for (const TCMReportLine& l : run.Report)
    said = said || l.text == QStringLiteral("     cele 4 imobile identificate sunt identice");
  EXPECT_TRUE(said);
}

TEST_F(CMCompare, UnreadableFileGivesItsMessage) {
  const QString bad = tmp.path() + QStringLiteral("/bad.CMxml");
  QFile f(bad);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("<nu este xml");
  f.close();
  TCMOtherTable o;
  int msg = 0;
  QString why;
  EXPECT_FALSE(LoadOtherTableCM(bad, o, msg, why));
  EXPECT_NE(msg, 0);
  EXPECT_EQ(o.RowCount, 0);
  EXPECT_TRUE(CompareWithOtherCM(rows, o, cmpByNrIE, bad).Report.isEmpty());
}

}  // namespace
}  // namespace plovit::cadastre::editing
