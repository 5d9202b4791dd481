// Instrument definition files: reading, defaults for bad values, short blocks
// and a write read back.
#include "FisInstr.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace plovit;

TEST(InstrumentDef, ReadDefaultsShortBlocksAndRoundTrip) {
  const QStringList lines{"Instrument", "Stație totală", "descr", ".gsi", "9", "3", "x", "1", "2", "1",
                          "1", "PPPPPPPP NNNNNNNNnnn/", "", "", "0", "^", "/", "Instrument", "Scurt"};
  const QList<InstrRec> l = ParseInstrumentDef(lines);
  ASSERT_EQ(l.size(), 2);
  EXPECT_EQ(l[0].Nume, QStringLiteral("Stație totală"));
  EXPECT_EQ(l[0].Port, 0);      // 9 is out of range
  EXPECT_EQ(l[0].Baudrate, 3);
  EXPECT_EQ(l[0].DataBits, 3);  // invalid text
  EXPECT_TRUE(l[0].AcceptAlphaChar);
  EXPECT_EQ(l[0].FormatData, QStringLiteral("PPPPPPPP NNNNNNNNnnn/"));
  EXPECT_EQ(l[0].LinFinTx, QStringLiteral("/"));
  EXPECT_TRUE(l[1].Nume.isEmpty());  // cut short: an empty record

  QTemporaryDir dir;
  InstrumentDefFileName() = dir.filePath("Instrument.def");
  InstrList() = l;
  ASSERT_TRUE(SaveInstrumentDefFile());
  InstrList().clear();
  ASSERT_TRUE(LoadInstrumentDefFile());
  ASSERT_EQ(InstrList().size(), 2);
  EXPECT_EQ(InstrList()[0].FormatData, l[0].FormatData);
  EXPECT_EQ(InstrList()[0].Ext, QStringLiteral(".gsi"));
  EXPECT_EQ(InstrumentFileFilter(0), QStringLiteral("Stație totală (*.gsi)|*.gsi"));
  EXPECT_EQ(InstrumentFileFilter(5), QString());
  InstrRec r;
  r.Nume = "x";
  InitInstrRec(r);
  EXPECT_EQ(r.Nume, QStringLiteral("New Instrument"));
  EXPECT_EQ(r.Baudrate, 6);
}

TEST(InstrumentTemplates, WritingLines) {
  InstrRec r;
  r.FormatData = QStringLiteral("PPPPPPPP NNNNNNNNnnn/");
  TTradCoo t(r);
  t.DP = QStringLiteral("17");
  t.N = 4500.1234;
  bool err = true;
  EXPECT_EQ(t.GetLinCooTx(0, err), QStringLiteral("00000017 00004500123\n"));
  EXPECT_FALSE(err);
  r.Supress0 = true;
  EXPECT_EQ(TTradCoo(r).GetLinCooTx(0, err).isEmpty(), false);
  TTradCoo s(r);
  s.DP = QStringLiteral("17");
  s.N = 4500.1234;
  EXPECT_EQ(s.GetLinCooTx(0, err), QStringLiteral("      17     4500123\n"));
  r.AcceptAlphaChar = true;
  TTradCoo a(r);
  a.DP = QStringLiteral("17");
  a.N = 4500.1234;
  EXPECT_EQ(a.GetLinCooTx(0, err), QStringLiteral("17           4500123\n"));

  InstrRec n;
  n.FormatData = QStringLiteral("NNNNNN/sNNNNNN/NNNNNNN/");
  TTradCoo m(n);
  m.NrZecCoo = 1;
  m.N = -12.5;
  EXPECT_EQ(m.GetLinCooTx(0, err), QStringLiteral("-012.5\n"));
  EXPECT_EQ(m.GetLinCooTx(1, err), QStringLiteral("-0012.5\n"));
  m.NrZecCoo = 0;
  m.N = 12345678;
  EXPECT_EQ(m.GetLinCooTx(2, err), QString());
  EXPECT_TRUE(err);

  InstrRec c;
  c.FormatData = QStringLiteral("P,N,E,Z,C^/");
  c.AcceptAlphaChar = true;
  c.LinIniTx = QStringLiteral("START^/");
  TTradCoo f(c);
  f.DP = QStringLiteral("ST1");
  f.N = 4500.5;
  f.E = 3200.25;
  f.Z = 98.1;
  f.CP = QStringLiteral("GARD");
  EXPECT_EQ(f.GetLinCooTx(0, err), QStringLiteral("ST1,4500.500,3200.250,98.100,GARD\r\n"));
  EXPECT_EQ(f.GetLinIniTx(), QStringLiteral("START\r\n"));
}

namespace {

struct TRecv {
  QString dp, cp;
  double n = 0, e = 0, z = 0;
};

QList<TRecv> Feed(TTradCoo& t, const QString& text) {
  QList<TRecv> out;
  for (QChar c : text)
    if (t.AddCh(c)) out.append({t.DP, t.CP, t.N, t.E, t.Z});
  return out;
}

}  // namespace

TEST(InstrumentTemplates, ReceivingFreeLinesRunningNumbersAndLastCode) {
  InstrRec r;
  r.FormatData = QStringLiteral("P,N,E,Z,C/");
  r.AcceptAlphaChar = true;
  TTradCoo t(r);
  const QList<TRecv> p = Feed(t, QStringLiteral("12,4500.5,3200.25,98.1,GARD\n"
                                                ",-1.5,2,,\n"        // no name, height or code
                                                "007,1E3,-0.25,3.5,0\n"
                                                "text only\n"));     // no coordinates: no point
  ASSERT_EQ(p.size(), 3);
  EXPECT_EQ(p[0].dp, QStringLiteral("12"));
  EXPECT_EQ(p[0].n, 4500.5);
  EXPECT_EQ(p[0].e, 3200.25);
  EXPECT_EQ(p[0].z, 98.1);
  EXPECT_EQ(p[0].cp, QStringLiteral("GARD"));
  EXPECT_EQ(p[1].dp, QStringLiteral("1"));  // the running number
  EXPECT_EQ(p[1].n, -1.5);
  EXPECT_EQ(p[1].z, 0);
  EXPECT_EQ(p[1].cp, QStringLiteral("GARD"));  // the last code repeats
  EXPECT_EQ(p[2].dp, QStringLiteral("7"));
  EXPECT_EQ(p[2].n, 1000);
  EXPECT_EQ(p[2].e, -0.25);
  EXPECT_EQ(p[2].cp, QStringLiteral("0"));
}

// Lines written through a fixed-column template are read back the same,
// also over two lines recognised by masks, with the height on the first.
TEST(InstrumentTemplates, WrittenLinesReadBack) {
  for (bool sup0 : {false, true}) {
    InstrRec r;
    r.FormatData = QStringLiteral("A ZZZZZZzzz/B PPPPPPPP sNNNNNNNnnn EEEEEEEEeee CCCCCC/");
    r.TextMask1 = QStringLiteral("A/B");
    r.AcceptAlphaChar = true;
    r.Supress0 = sup0;
    TTradCoo w(r);
    const TRecv pts[] = {{"ST1", "GARD", 4500.123, 3200.456, 100.5},
                         {"P0", "X", -12.5, -0.004, -3.25},
                         {"99", "FENCE", 0.001, 123456.789, 0}};
    QString text;
    for (const TRecv& p : pts) {
      w.DP = p.dp;
      w.CP = p.cp;
      w.N = p.n;
      w.E = p.e;
      w.Z = p.z;
      bool err = false;
      text += w.GetLinCooTx(0, err) + QStringLiteral("noise line\n") + w.GetLinCooTx(1, err);
      ASSERT_FALSE(err);
    }
    TTradCoo t(r);
    const QList<TRecv> got = Feed(t, text);
    ASSERT_EQ(got.size(), 3) << text.toStdString();
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(got[i].dp, pts[i].dp) << i;
      EXPECT_EQ(got[i].cp, pts[i].cp) << i;
      EXPECT_NEAR(got[i].n, pts[i].n, 1e-9) << i;
      EXPECT_NEAR(got[i].e, pts[i].e, 1e-9) << i;
      EXPECT_NEAR(got[i].z, pts[i].z, 1e-9) << i;
    }
  }
}

// The tail of an overlong line is not taken for a line of its own; the next
// line is read normally.
TEST(InstrumentTemplates, OverlongLineDropped) {
  InstrRec r;
  r.FormatData = QStringLiteral("P,N,E,Z,C/");
  r.AcceptAlphaChar = true;
  TTradCoo t(r);
  const QString tail = QStringLiteral("5,4500.5,3200.25,98.1,X");
  QString longLine = QString(300 - tail.size(), u'#') + tail + u'\n';
  EXPECT_TRUE(Feed(t, longLine).isEmpty());
  const QList<TRecv> p = Feed(t, QStringLiteral("6,1,2,3.5,Y\n"));
  ASSERT_EQ(p.size(), 1);
  EXPECT_EQ(p[0].dp, QStringLiteral("6"));
  EXPECT_EQ(p[0].z, 3.5);
  // A line of 256 characters with its line feed still fits.
  const QList<TRecv> q = Feed(t, QString(255 - tail.size(), u' ') + tail + u'\n');
  ASSERT_EQ(q.size(), 1);
  EXPECT_EQ(q[0].dp, QStringLiteral("5"));
}
