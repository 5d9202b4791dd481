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
