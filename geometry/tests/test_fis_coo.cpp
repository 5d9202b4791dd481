// Coordinate files: reading every text form and the point-list XML, writing
// them back equal, information lines, result codes and progress.
#include "FisCoo.h"
#include "FisInstr.h"

#include "PlovitTest.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace plovit;

namespace {

void WriteBytes(const QString& name, const QByteArray& b) {
  QFile f(name);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(b);
}

TCoo Make(const QString& file, int tip, int tipNEZ = 0, QChar csv = u',', int dec = 3, int decH = 3) {
  return TCoo(file, csv, tip, tipNEZ, dec, dec, decH, decH, puMeter, false, false);
}

}  // namespace

TEST(CooFile, ReadingTextForms) {
  QTemporaryDir dir;
  const QString f = dir.filePath("p.txt");
  WriteBytes(f, "P1 4500.123 3200.456 100.5 FENCE\r\nP2 4500 3200 100 FENCE\r\n\r\n");
  TCoo c = Make(f, kTipBlank);
  ASSERT_EQ(c.LoadFromFile(), kCooOk);
  ASSERT_EQ(c.Size(), 2);
  EXPECT_EQ(c.GetE(0).dp, QStringLiteral("P1"));
  EXPECT_EQ(c.GetE(0).x, 4500.123);
  EXPECT_EQ(c.GetE(0).y, 3200.456);
  EXPECT_EQ(c.GetE(0).z, 100.5);
  EXPECT_EQ(c.GetE(0).cod1, QStringLiteral("FENCE"));
  EXPECT_EQ(c.GetE(1).z, 0);
  EXPECT_EQ(c.GetE(1).cod1, QStringLiteral("100_FENCE"));
  TCoo swapped = Make(f, kTipBlank, 1);
  ASSERT_EQ(swapped.LoadFromFile(), kCooOk);
  EXPECT_EQ(swapped.GetE(0).x, 3200.456);

  const QString csv = dir.filePath("p.csv");
  WriteBytes(csv, "P1;4500;3200\nP2 4500 3200\n");
  TCoo k = Make(csv, kTipCsv);
  ASSERT_EQ(k.LoadFromFile(), kCooOk);
  EXPECT_EQ(k.Size(), 1);

  const QString notes = dir.filePath("n.txt");
  WriteBytes(notes, "# ridicare 2026\nfără puncte aici\n");
  TCoo n = Make(notes, kTipBlank);
  EXPECT_EQ(n.LoadFromFile(), kCooNoRecord);
  EXPECT_EQ(n.Size(), 0);
  n.SetRecordInfoLine(true);
  ASSERT_EQ(n.LoadFromFile(), kCooOk);
  ASSERT_EQ(n.Size(), 2);
  EXPECT_TRUE(n.GetE(1).codIsInfoLine);

  EXPECT_EQ(Make(QStringLiteral("  "), kTipBlank).LoadFromFile(), kCooNoFileName);
  EXPECT_EQ(Make(dir.filePath("lipsa.txt"), kTipBlank).LoadFromFile(), kCooNoFile);
}

TEST(CooFile, WritingTextForms) {
  QTemporaryDir dir;
  TCoo c = Make(dir.filePath("w.txt"), kTipBlank, 0, u',', 0, 0);
  c.SetSize(2);
  TRecCoo r;
  r.dp = QStringLiteral("S 1");
  r.x = 4500.4;
  r.y = 3200.6;
  r.z = 101.25;
  r.cod1 = QStringLiteral("BORNA");
  c.SetE(0, r);
  r.dp = QStringLiteral("P2");
  r.cod1.clear();
  c.SetE(1, r);
  EXPECT_EQ(c.GetLinCoo(0, u' ', false), QStringLiteral("\"S 1\" 4500 3201 101.3 BORNA"));
  EXPECT_EQ(c.GetLinCoo(1, u' ', false), QStringLiteral("P2 4500 3201 101.3 "));
  c.SetWriteCota(false);
  EXPECT_EQ(c.GetLinCoo(0, u' ', false), QStringLiteral("\"S 1\" 4500 3201 BORNA"));
  TCoo t = Make(QString(), kTipTab);
  t.SetSize(1);
  r.dp = QString(45, u'A');
  t.SetE(0, r);
  EXPECT_EQ(t.GetLinCoo(0, u'\t', true).section(u'\t', 0, 0), QString(40, u'A'));
}

TEST(CooFile, RoundTripWithInformationLinesAndProgress) {
  QTemporaryDir dir;
  for (int tip : {kTipCsv, kTipBlank, kTipTab, kTipXml}) {
    const QString f = dir.filePath(QStringLiteral("rt%1.dat").arg(-tip));
    TCoo w = Make(f, tip);
    w.SetSize(3);
    TRecCoo info;
    info.codIsInfoLine = true;
    info.InfoLine = QStringLiteral("# Ridicare Țăndărei, ștampila 1");
    info.cod1 = QStringLiteral("INFO_LINE");
    w.SetE(0, info);
    TRecCoo p;
    p.dp = QStringLiteral("Ș1");
    p.x = 412345.678;
    p.y = 585432.1;
    p.z = 77.125;
    p.cod1 = QStringLiteral("gard");
    w.SetE(1, p);
    p.dp = QStringLiteral("ț 2");
    p.cod1 = QStringLiteral("casă");
    w.SetE(2, p);
    int running = 0, ending = 0;
    w.SetOnProgress([&](TCoo*, TProgressStage s, uint8_t) { (s == psRunning ? running : ending) += s != psStarting; });
    ASSERT_TRUE(w.SaveToTipFile()) << w.LastError().toStdString();
    EXPECT_EQ(ending, 1);
    EXPECT_GE(running, 1);

    TCoo r = Make(f, tip);
    r.SetRecordInfoLine(true);
    ASSERT_EQ(r.LoadFromFile(), kCooOk) << tip;
    ASSERT_EQ(r.Size(), 3) << tip;
    EXPECT_TRUE(r.GetE(0).codIsInfoLine) << tip;
    EXPECT_EQ(r.GetE(0).InfoLine, info.InfoLine) << tip;
    for (int i = 1; i < 3; ++i) {
      EXPECT_EQ(r.GetE(i).dp, w.GetE(i).dp) << tip;
      EXPECT_EQ(r.GetE(i).x, w.GetE(i).x) << tip;
      EXPECT_EQ(r.GetE(i).y, w.GetE(i).y) << tip;
      EXPECT_EQ(r.GetE(i).z, w.GetE(i).z) << tip;
      EXPECT_EQ(r.GetE(i).cod1, w.GetE(i).cod1) << tip;
    }
  }
}

TEST(CooFile, XmlLayoutsAndUnits) {
  QTemporaryDir dir;
  const QString f = dir.filePath("en.xml");
  WriteBytes(f, "<?xml version=\"1.0\"?><points version=\"1.0\" points_contain=\"name,E,N,H,code\" "
                "system_name=\"\" length_units=\"cm\" scale_to_meter=\"0.01\">"
                "<pnt>A,100,200,300.5,c</pnt></points>");
  TCoo c = Make(f, kTipXml);
  ASSERT_EQ(c.LoadFromFile(), kCooOk);
  EXPECT_DOUBLE_EQ(c.GetE(0).x, 1.0);
  EXPECT_DOUBLE_EQ(c.GetE(0).y, 2.0);
  const QString g = dir.filePath("geo.xml");
  WriteBytes(g, "<?xml version=\"1.0\"?><points version=\"1.0\" points_contain=\"name,φ,λ\" "
                "system_name=\"\"><pnt>A,45,25</pnt></points>");
  EXPECT_EQ(Make(g, kTipXml).LoadFromFile(), kCooBadLayout);
}

TEST(CooFile, WritingInstrumentData) {
  QTemporaryDir dir;
  InstrRec r;
  r.FormatData = QStringLiteral("PPPP NNNNNNnn EEEEEEee CCCCCCCC^/");
  r.LinFinTx = QStringLiteral("END^/");
  InstrList() = {r};
  const QString f = dir.filePath("st.dat");
  TCoo c = Make(f, 0, 0, u',', 2, 2);
  c.SetSize(5);
  TRecCoo p;
  p.dp = QStringLiteral("ST1");
  p.x = 4500.125;
  p.y = 3200.5;
  p.cod1 = QStringLiteral("BORNA");
  for (int i = 0; i < 5; ++i) c.SetE(i, p);
  ASSERT_TRUE(c.SaveToTipFile()) << c.LastError().toStdString();
  QFile in(f);
  ASSERT_TRUE(in.open(QIODevice::ReadOnly));
  const QList<QByteArray> lines = in.readAll().split('\n');
  EXPECT_EQ(lines[4], QByteArray("0005 00450013 00320050 ST1-BORN\r"));
  EXPECT_EQ(lines[5], QByteArray("END\r"));
  p.x = 1e9;
  c.SetE(0, p);
  EXPECT_FALSE(c.SaveToTipFile());
}

// Total-station data written through a template are read back through it:
// names, coordinates, heights and codes (in the 8-bit code page) come back.
TEST(CooFile, ReadingInstrumentData) {
  QTemporaryDir dir;
  InstrRec r;
  r.FormatData = QStringLiteral("*PPPPPPPP sNNNNNNNNnnn sEEEEEEEEeee sZZZZZzzz CCCCCCCC^/");
  r.TextMask1 = QStringLiteral("*");
  r.AcceptAlphaChar = true;
  r.Supress0 = true;
  r.LinIniTx = QStringLiteral("HEADER LINE^/");
  InstrList() = {r};
  const QString f = dir.filePath("st.dat");
  TCoo w = Make(f, 0);
  w.SetSize(3);
  auto pt = [](const QString& dp, double x, double y, double z, const QString& cod) {
    TRecCoo p;
    p.dp = dp;
    p.x = x;
    p.y = y;
    p.z = z;
    p.cod1 = cod;
    return p;
  };
  const TRecCoo pts[] = {pt("ST1", 4500.123, 3200.456, 100.5, QStringLiteral("PĂDURE")),
                         pt("12", -5.25, 0.001, -2, "GARD"), pt("A_7", 99999.999, 1, 0, "X")};
  for (int i = 0; i < 3; ++i) w.SetE(i, pts[i]);
  ASSERT_TRUE(w.SaveToTipFile()) << w.LastError().toStdString();

  TCoo c = Make(f, 0);
  int ending = 0;
  c.SetOnProgress([&](TCoo*, TProgressStage s, uint8_t p) { ending += s == psEnding && p == 100; });
  ASSERT_EQ(c.LoadFromFile(), kCooOk);
  EXPECT_EQ(ending, 1);
  ASSERT_EQ(c.Size(), 3);
  for (int i = 0; i < 3; ++i) {
    const TRecCoo g = c.GetE(i);
    EXPECT_EQ(g.dp, pts[i].dp);
    EXPECT_NEAR(g.x, pts[i].x, 1e-9);
    EXPECT_NEAR(g.y, pts[i].y, 1e-9);
    EXPECT_NEAR(g.z, pts[i].z, 1e-9);
    EXPECT_EQ(g.cod1, pts[i].cod1);
    EXPECT_TRUE(g.codOn);
    EXPECT_FALSE(g.codIsInfoLine);
  }
  WriteBytes(f, "HEADER LINE\r\nno point here\r\n");
  EXPECT_EQ(c.LoadFromFile(), kCooNoRecord);
  EXPECT_EQ(c.Size(), 0);
  EXPECT_EQ(Make(f, 3).LoadFromFile(), kCooNoRecord);  // no such instrument
}
