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
