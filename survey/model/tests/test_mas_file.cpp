// The measurement file: every field through a save and a load, values out
// of range taking their defaults, the header rules, short and damaged
// files, and a save that fails leaving the old job as it was.
#include <gtest/gtest.h>

#include "Mas.h"
#include "SaveFaults.h"

#include <QFile>
#include <QTemporaryDir>

using namespace plovit::survey;

namespace {

QString Write(const QTemporaryDir& dir, const QString& name, const QString& text, bool utf16 = true) {
  const QString path = dir.filePath(name);
  QFile f(path);
  f.open(QIODevice::WriteOnly);
  if (utf16) {
    f.write("\xff\xfe");
    f.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  } else {
    f.write(text.toLatin1());
  }
  return path;
}

TMas Sample() {
  TMas m;
  m.FOptCalcRad = OptCalcRadRec{false, true, 0.012345678901234, -0.01, false, 1, 1.000012345678, true, 0.03, 0.05, 0.1};
  m.AddPnt("10", 512345.123456789, 398765.987654321, 123.456, "ST");
  m.AddPnt("Ţ2", 1.5, -2.25, 0, "");
  m.AddStn("10");
  m.StnSetHs(0, 1.55);
  m.StnAddViz(0, "Ţ2", 123.4567, 100);
  m.StnAddMas(0, "101", 12.345, 45.678901234567, 98.7654, 1.3, "gard-1");
  m.StnAddMas(0, "102", 0, 300.5, 301.25, 0, "");
  m.AddStn("");
  return m;
}

}  // namespace

TEST(MasFile, EveryFieldComesBack) {
  QTemporaryDir dir;
  const TMas m = Sample();
  const QString path = dir.filePath("job.txt");
  ASSERT_TRUE(m.SaveToFile(path));
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  ASSERT_TRUE(bytes.startsWith("\xff\xfe"));
  const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
  EXPECT_TRUE(text.startsWith("Plovit50\r\n\r\nPARAMETERS\r\n0\r\n1\r\n")) << text.left(60).toStdString();
  EXPECT_TRUE(text.contains("NS,Ţ2,,123.4567,100.0,,\r\n")) << text.toStdString();
  EXPECT_TRUE(text.contains("SS,102,0.0,300.5,301.25,0.0,\r\n"));
  TMas r;
  ASSERT_TRUE(r.LoadFromFile(path, tfmPlovit));
  EXPECT_TRUE(r.FOptCalcRad == m.FOptCalcRad);
  ASSERT_EQ(r.CountPnts(), 2);
  EXPECT_EQ(r.GetPnt(0).n, 512345.123456789);
  EXPECT_EQ(r.GetPnt(1).dp, "Ţ2");
  ASSERT_EQ(r.CountStns(), 2);
  EXPECT_EQ(r.StnGetHs(0), 1.55);
  EXPECT_EQ(r.StnGetViz(0, 0).pv, "Ţ2");
  EXPECT_EQ(r.StnGetMas(0, 0).hz, 45.678901234567);
  EXPECT_EQ(r.StnGetMas(0, 0).cod, "gard-1");
  EXPECT_EQ(r.StnGetMas(0, 1).di, 0);
  EXPECT_EQ(r.StnGetST(1), "");
}

TEST(MasFile, RangesDefaultsHeadersAndShortFiles) {
  QTemporaryDir dir;
  TMas m;
  m.FOptCalcRad.TolZ = 7;
  // Out of range: the defaults; a missing line keeps the value.
  ASSERT_TRUE(m.LoadFromFile(Write(dir, "a.txt",
                                   "  Plovit50  \r\nPARAMETERS\r\n0\r\nx\r\n0.06\r\n0.01\r\n1\r\n3\r\n0\r\n1\r\n400\r\n"
                                   "0.5\r\nEND\r\n"),
                             tfmPlovit));
  const OptCalcRadRec& o = m.FOptCalcRad;
  EXPECT_FALSE(o.AddPtSt);
  EXPECT_TRUE(o.CalcZ);  // "x": the default
  EXPECT_EQ(o.ColHz, 0);
  EXPECT_EQ(o.IdxVt, 0.01);
  EXPECT_EQ(o.OptRD, 0);
  EXPECT_EQ(o.FactSc, 1);
  EXPECT_TRUE(o.DstStad);
  EXPECT_EQ(o.TolHz, 0.02);
  EXPECT_EQ(o.TolNE, 0.5);
  EXPECT_EQ(o.TolZ, 7);
  // Points: N not a number skipped; Z missing 0; a station without its END.
  TMas p;
  ASSERT_TRUE(p.LoadFromFile(Write(dir, "b.txt",
                                   "Plovit50\r\nPOINTS\r\nP1,100,200\r\nP2,abc,200,5\r\n,1,2,3\r\nEND\r\nSTATION\r\nS,x\r\n"
                                   "SS,7,,12.5,99,1.2,a b;c\r\nSS,,,,,,\r\nNS,8,,1,2\r\nNS,,,1,2\r\n",
                                   false),
                             tfmPlovit));
  ASSERT_EQ(p.CountPnts(), 1);
  EXPECT_EQ(p.GetPnt(0).z, 0);
  ASSERT_EQ(p.CountStns(), 1);
  EXPECT_EQ(p.StnGetHs(0), 0);
  ASSERT_EQ(p.StnGetCountMas(0), 1);
  EXPECT_EQ(p.StnGetMas(0, 0).di, 0);  // direction only
  EXPECT_EQ(p.StnGetMas(0, 0).cod, "a-b-c");
  EXPECT_EQ(p.StnGetCountViz(0), 1);
  // The header in another case is refused and nothing is read; one line
  // that is not a job loads as empty; two such lines are refused.
  TMas q;
  EXPECT_FALSE(q.LoadFromFile(Write(dir, "c.txt", "plovit50\r\nPOINTS\r\nP1,1,2\r\nEND\r\n"), tfmPlovit));
  EXPECT_TRUE(q.IsEmpty());
  EXPECT_TRUE(q.LoadFromFile(Write(dir, "d.txt", "something\r\n"), tfmPlovit));
  EXPECT_FALSE(q.LoadFromFile(Write(dir, "e.txt", "something\r\nelse\r\n"), tfmPlovit));
  EXPECT_TRUE(q.LoadFromFile(Write(dir, "f.txt", ""), tfmPlovit));
  EXPECT_FALSE(q.LoadFromFile("  ", tfmPlovit));
  EXPECT_TRUE(q.IsEmpty());
}

TEST(MasFile, AFailedSaveLeavesTheOldJob) {
  const TMas m = Sample();
  const plovit::test::TWriterUnderTest w{"job.txt", QByteArray("\xff\xfeP\0l\0", 6),
                                         [&m](const QString& path, QString* why) { return m.SaveToFile(path, why); }};
  plovit::test::ExpectReadOnlyFileKept(w);
  plovit::test::ExpectMountFaultsHandled(w);
  plovit::test::ExpectKillLeavesOldOrNew(w, 10);
}
