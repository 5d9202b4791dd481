// The caches of sector-file data: read once per modification time, empty
// while another process holds the file, and the title-number lookups.
#include <gtest/gtest.h>

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include "FileDocCad.h"
#include "FisUtil.h"
#include "Imobil.h"
#include "Parcela.h"
#include "VudGlobals.h"
#include "MsgSink.h"
#include "PlovitTest.h"
#include "SectorCacheVUD.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;
using plovit::cadastre::TFileDocCad;

namespace {

struct CacheQuietSink : TMsgSink {
  QStringList Shown;
  void ShowErrMsg(const QString& text, bool, bool, bool) override { Shown << text; }
};

// A sector of two properties: titles "5;7" and "12;13", tarlas 3 and 4.
bool CacheSectorFile(const QString& path) {
  TFileDocCad w(true);
  cadastre::TMemRowStore rows(w.Rows().ColCount(), 3);
  const char* titles[] = {"5;7", "12;13"};
  for (int r = 1; r <= 2; ++r) {
    rows.SetCell(cadastre::wcIdTeren, r, QString::number(100 + r));
    rows.SetCell(cadastre::wcNrTitlu, r, QString::fromLatin1(titles[r - 1]));
    rows.SetCell(cadastre::wcTarla, r, QString::number(2 + r));
    rows.SetCell(cadastre::wcParcela, r, QStringLiteral("p%1").arg(r));
  }
  w.Rows().TakeRows(rows);
  w.Info().SectNr = QStringLiteral("4");
  TFileHandle h;
  return w.SaveToXmlFile(path, false, false, h);
}

void CacheTouch(const QString& path, int addSeconds) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::ReadWrite));
  ASSERT_TRUE(f.setFileTime(QDateTime::currentDateTime().addSecs(addSeconds), QFileDevice::FileModificationTime));
}

class SectorCache : public ::testing::Test {
 protected:
  void SetUp() override { SetMsgSink(&Sink); }
  void TearDown() override { SetMsgSink(nullptr); }
  CacheQuietSink Sink;
  QTemporaryDir Dir;
};

TEST_F(SectorCache, ReadOnlyWhenTheFileChanged) {
  const QString file = Dir.filePath(QStringLiteral("s4.SCxml"));
  ASSERT_TRUE(CacheSectorFile(file));
  TDataTarlaleSC t;
  t.LoadFromFile(file);
  EXPECT_EQ(t.FileName, file);
  EXPECT_EQ(t.FileDate, SectorFileStamp(file));
  EXPECT_TRUE(t.LstTarlale.contains(QStringLiteral("3")) && t.LstTarlale.contains(QStringLiteral("4")));
  t.LstTarlale.clear();  // a mark: a second read would fill it again
  t.LoadFromFile(file);
  EXPECT_TRUE(t.LstTarlale.isEmpty()) << "the same file, unchanged: nothing read";
  CacheTouch(file, 10);
  t.LoadFromFile(file);
  EXPECT_FALSE(t.LstTarlale.isEmpty()) << "a changed file is read again";

  TDataImobSC d;
  d.LoadFromFile(file);
  ASSERT_EQ(d.ImobCount, 2);
  EXPECT_EQ(d.FindTP(QStringLiteral("12")), 1);
  EXPECT_EQ(d.FindTP(QStringLiteral("1")), -1) << "whole title numbers only";
  EXPECT_TRUE(d.FindTP(1, {QStringLiteral("x"), QStringLiteral("13")}));
  EXPECT_FALSE(d.FindTP(2, {QStringLiteral("13")}));
  EXPECT_FALSE(d.FindTP(0, {}));
  EXPECT_EQ(d.LstParc.value(0), QStringLiteral("p1"));

  TDataLocStrSC l;
  l.LoadFromFile(file, false, 0);
  EXPECT_EQ(l.FileName, file);
  l.LoadFromFile(Dir.filePath(QStringLiteral("missing.SCxml")), false, 0);
  EXPECT_TRUE(l.FileName.isEmpty());

  // A file that is no sector work: nothing cached, read again next time.
  const QString bad = Dir.filePath(QStringLiteral("bad.SCxml"));
  QFile b(bad);
  ASSERT_TRUE(b.open(QIODevice::WriteOnly));
  b.write("<x/>");
  b.close();
  TDataImobSC e;
  e.LoadFromFile(bad);
  EXPECT_TRUE(e.FileName.isEmpty());
}

// The extents of the properties are their outlines' boxes, whether the
// land parcel of the description holds the outline's points or not (a sector
// keeps the outline with the row), and the same in the data the sector
// editor hands over (10106).
TEST_F(SectorCache, PropertyExtentsAreTheirOutlinesBoxes) {
  const QString file = Dir.filePath(QStringLiteral("s5.SCxml"));
  TFileDocCad w(true);
  cadastre::TMemRowStore rows(w.Rows().ColCount(), 3);
  for (int r = 1; r <= 2; ++r) {
    TImobil im;
    auto* land = new TParcela;
    land->SetIsTeren(true);
    const double x0 = 500000 + 100 * (r - 1), y0 = 400000;
    const std::pair<double, double> box[] = {{x0, y0}, {x0 + 30, y0}, {x0 + 30, y0 + 20}, {x0, y0 + 20}};
    if (r == 2)  // the description holds the outline too
      for (auto [x, y] : box) land->AddPoint(x, y);
    im.Parcele.Add(land);
    rows.SetCell(cadastre::wcIdTeren, r, QString::number(100 + r));
    rows.SetCell(cadastre::wcImobil, r, im.SaveToCsvString(ChCsvGrid));
    auto outline = std::make_unique<TParcela>();
    for (auto [x, y] : box) outline->AddPoint(x, y);
    rows.SetOutline(r, std::move(outline));
  }
  w.Rows().TakeRows(rows);
  const QStringList expected{QStringLiteral("500000 400000 500030 400020 500015 400010"),
                             QStringLiteral("500100 400000 500130 400020 500115 400010")};
  const auto text = [](const TMinMaxRec& m) {
    return QStringLiteral("%1 %2 %3 %4 %5 %6").arg(m.Xmin, 0, 'f', 0).arg(m.Ymin, 0, 'f', 0).arg(m.Xmax, 0, 'f', 0)
        .arg(m.Ymax, 0, 'f', 0).arg(m.Xcen, 0, 'f', 0).arg(m.Ycen, 0, 'f', 0);
  };
  // What the sector editor hands over: seven lines a property, the extent last.
  QStringList data;
  w.LoadFindDataFromGrid(w.Rows().RowCount(), data);
  ASSERT_EQ(data.size(), 14);
  for (int k = 0; k < 2; ++k) {
    const QStringList v = data[k * 7 + 6].split(QChar(cadastre::ChSepBullet));
    ASSERT_EQ(v.size(), 7) << data[k * 7 + 6].toStdString();
    TMinMaxRec m{v[0].toDouble(), v[1].toDouble(), v[2].toDouble(), v[3].toDouble(),
                 v[4].toDouble(), v[5].toDouble(), v[6].toDouble()};
    EXPECT_EQ(text(m), expected[k]) << "handed over, property " << k;
  }
  {
    TFileHandle h;
    ASSERT_TRUE(w.SaveToXmlFile(file, false, false, h));
  }
  TDataImobSC d;
  d.LoadFromFile(file);
  ASSERT_EQ(d.ImobCount, 2);
  ASSERT_EQ(d.LstLimImob.size(), size_t(2));
  for (int k = 0; k < 2; ++k) EXPECT_EQ(text(d.LstLimImob[size_t(k)]), expected[k]) << "read, property " << k;
}

TEST_F(SectorCache, EmptyWhileAnotherProcessHoldsTheFile) {
  PLOVIT_REQUIRE_TOOL("python3");
  const QString file = Dir.filePath(QStringLiteral("held.SCxml"));
  ASSERT_TRUE(CacheSectorFile(file));
  TDataTarlaleSC t;
  t.LoadFromFile(file);
  ASSERT_FALSE(t.LstTarlale.isEmpty());
  CacheTouch(file, 20);
  QProcess holder;
  holder.start(QStringLiteral("python3"),
               {QStringLiteral("-c"),
                QStringLiteral("import fcntl,sys,time\nf=open(sys.argv[1],'rb')\nfcntl.flock(f,fcntl.LOCK_EX)\n"
                               "print('locked',flush=True)\nsys.stdin.read()\n"),
                file});
  ASSERT_TRUE(holder.waitForReadyRead(10000));
  ASSERT_TRUE(holder.readAll().startsWith("locked"));
  t.LoadFromFile(file);
  EXPECT_TRUE(t.LstTarlale.isEmpty());
  EXPECT_TRUE(t.FileName.isEmpty()) << "read again once the file is free";
  holder.closeWriteChannel();
  ASSERT_TRUE(holder.waitForFinished(10000));
  t.LoadFromFile(file);
  EXPECT_FALSE(t.LstTarlale.isEmpty());
}

TEST_F(SectorCache, TheHoldingEditorsAnswerHasATimeOut) {
  const QString file = Dir.filePath(QStringLiteral("h.SCxml"));
  ASSERT_TRUE(CacheSectorFile(file));
  TDataTarlaleSC t;
  t.LstTarlale = {QStringLiteral("old")};
  EXPECT_FALSE(TakeSectorAnswer(t, file, [] { return false; }, 300)) << "no answer";
  EXPECT_TRUE(t.FileName.isEmpty() && t.LstTarlale.isEmpty()) << "an unreadable file";
  bool answered = false;
  QTimer::singleShot(150, [&] {
    t.LstTarlale = {QStringLiteral("9")};
    answered = true;
  });
  EXPECT_TRUE(TakeSectorAnswer(t, file, [&] { return answered; }, 5000));
  EXPECT_EQ(t.FileName, file);
  EXPECT_EQ(t.LstTarlale, QStringList{QStringLiteral("9")});
}

// A sector of three properties whose land parcels hold their points in the
// description (no outline with the row), written by the sector writer: one
// land without a box of its own, one whose box was taken from an exchange
// file that gives its corners as 0 (the flag of an own box set, the box left
// at zero), one with a box of its own. The extents read back are the boxes
// python works out of the written file: the stored box where it is a box,
// else that of the points.
TEST_F(SectorCache, ExtentsOfLandParcelsWithTheirPointsInTheDescription) {
  PLOVIT_REQUIRE_TOOL("python3");
  const bool systematic = IsSystematicMode;
  IsSystematicMode = false;  // the own box is written and read only then
  struct Restore {
    bool v;
    ~Restore() { IsSystematicMode = v; }
  } restore{systematic};
  const QString file = Dir.filePath(QStringLiteral("s6.SCxml"));
  {
    TFileDocCad w(true);
    cadastre::TMemRowStore rows(w.Rows().ColCount(), 4);
    const std::vector<std::vector<std::pair<double, double>>> lands = {
        {{500000.125, 400000.5}, {500031.75, 400002.25}, {500028.5, 400019.875}, {500001.25, 400021.0}},
        {{500110.0, 400050.0}, {500140.5, 400050.0}, {500125.25, 400080.75}},
        {{499990.5, 399990.25}, {500005.0, 399985.0}, {500012.0, 399999.5}, {500004.0, 400011.0}, {499992.0, 400006.5}}};
    // The exchange file's corners of each land: none, all 0, its own box.
    const std::vector<std::vector<const char*>> corners = {
        {}, {"0", "0", "0", "0"}, {"499980", "399980", "500020", "400020"}};
    for (int r = 1; r <= 3; ++r) {
      TImobil im;
      auto* land = new TParcela;
      land->SetIsTeren(true);
      int k = 0;
      for (auto [x, y] : lands[size_t(r - 1)]) {
        TParcPoint p;
        p.SetNoPt(QString::number(r * 10 + ++k));
        p.X = x;
        p.Y = y;
        land->AddPoint(p);
      }
      land->SetMinMaxForAllPoints();
      if (const auto& c = corners[size_t(r - 1)]; !c.empty()) {
        TLandValues v;
        v[ltXMIN] = QString::fromLatin1(c[0]), v[ltYMIN] = QString::fromLatin1(c[1]);
        v[ltXMAX] = QString::fromLatin1(c[2]), v[ltYMAX] = QString::fromLatin1(c[3]);
        land->LoadMinMaxFromLandValues(true, v);
        ASSERT_FALSE(land->FUsePointsSize);
      }
      im.Parcele.Add(land);
      rows.SetCell(cadastre::wcIdTeren, r, QString::number(200 + r));
      rows.SetCell(cadastre::wcImobil, r, im.SaveToCsvString(ChCsvGrid));
    }
    w.Rows().TakeRows(rows);
    TFileHandle h;
    ASSERT_TRUE(w.SaveToXmlFile(file, false, false, h));
  }
  // The description's points: the count, then (name, X, Y) per point; the
  // stored box: four numbers joined by bullets after the parcel's number.
  const char* py = R"(
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
for im in root.find('Imobile'):
    f = (im.findtext('Col10') or '').split(',')
    def coord(t):
        try:
            return float(t) > 100000
        except ValueError:
            return False
    j = next(j for j in range(len(f) - 1) if coord(f[j]) and coord(f[j + 1]))
    n = int(f[j - 2])
    pts = [(f[j - 1 + 3 * k], float(f[j + 3 * k]), float(f[j + 1 + 3 * k])) for k in range(n)]
    xs = [p[1] for p in pts]
    ys = [p[2] for p in pts]
    box = (min(xs), min(ys), max(xs), max(ys))
    own = [t for t in f if t.count('\u2022') == 3]
    if own:
        b = tuple(float(v) for v in own[0].split('\u2022'))
        if any(b) and b[0] <= b[2] and b[1] <= b[3]:
            box = b
    print('%.4f %.4f %.4f %.4f' % box)
)";
  const auto r = ::plovit::test::Run(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(py), file});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList boxes = QString::fromUtf8(r.out).trimmed().split(u'\n');
  ASSERT_EQ(boxes.size(), 3) << r.out.toStdString();
  TDataImobSC d;
  d.LoadFromFile(file);
  ASSERT_EQ(d.ImobCount, 3);
  ASSERT_EQ(d.LstLimImob.size(), size_t(3));
  for (int k = 0; k < 3; ++k) {
    const TMinMaxRec& m = d.LstLimImob[size_t(k)];
    EXPECT_EQ(QStringLiteral("%1 %2 %3 %4")
                  .arg(m.Xmin, 0, 'f', 4)
                  .arg(m.Ymin, 0, 'f', 4)
                  .arg(m.Xmax, 0, 'f', 4)
                  .arg(m.Ymax, 0, 'f', 4),
              boxes[k].trimmed())
        << "property " << k;
    // The label point lies inside the box.
    EXPECT_TRUE(m.Xcen > m.Xmin && m.Xcen < m.Xmax && m.Ycen > m.Ymin && m.Ycen < m.Ymax) << "property " << k;
  }
}

}  // namespace
