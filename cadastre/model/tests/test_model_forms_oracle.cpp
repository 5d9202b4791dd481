// The stored and written forms of the model against independent readers and
// writers: stream layouts written by python3's struct module from the record
// tables, areas against exact fractions in python3, the coordinate table
// through the office suite, and the outline record the simulated CAD writes.
#include "Parcele.h"
#include "VudGlobals.h"

#include "FisRtf.h"
#include "PropRtf.h"
#include "RtfToPdf.h"

#include "ModelTestKit.h"
#include "PlovitTest.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;

namespace {

class ModelOracle : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    modeltest::ModelTest::SetUp();
    cadastre::GWorkWithPts = true;
  }
};

// The layouts of the record tables, written with struct: "<" little endian,
// i 4-byte integer, d 8-byte double, B one byte; a text is its UTF-16 LE byte
// count and bytes.
const char* const kLayoutScript = R"PY(
import struct, sys
def s(t):
    b = t.encode('utf-16-le')
    return struct.pack('<i', len(b)) + b
def point(name, idx, x, y):
    return s(name) + struct.pack('<idd', idx, x, y)
def sub(nr, smas, dest, cat, val, title, tarla, parcel, topo, notes):
    return (s(nr) + struct.pack('<dB', smas, dest & 0xFF) + s(cat) + struct.pack('<d', val)
            + s(title) + s(tarla) + s(parcel) + s(topo) + s(notes))
def sublist(subs):
    return struct.pack('<i', len(subs)) + b''.join(subs)
def unit(bid, ident, cadv, cfv, topo, tronson, sc, et, ap, sconstr, sutila, kind, cpc, cti, notes, rooms):
    return (struct.pack('<ii', bid, ident) + s(cadv) + s(cfv) + s(topo) + s(tronson) + s(sc) + s(et)
            + s(ap) + struct.pack('<ddBBBB', sconstr, sutila, kind & 0xFF, 0, 0, 0)
            + s(cpc) + s(cti) + s(notes) + struct.pack('<i', rooms))
def building(cfv, cadv, grp, hasniv, niv, sdesf, hasacte, acte, sacte, val, inscr, topo, notes, units, parts):
    return (s(cfv) + s(cadv) + s(grp) + struct.pack('<BidBBddi', hasniv, niv, sdesf, hasacte, acte, sacte, val, inscr)
            + s(topo) + s(notes) + struct.pack('<i', len(units)) + b''.join(units)
            + struct.pack('<i', len(parts)) + b''.join(s(p) for p in parts))
address = bytes.fromhex(sys.argv[1])
pts = [('1', 500000.5, 400000.25), ('2', 500040.0, 400000.25), ('3', 500040.0, 400030.75)]
subs = [sub('1', 1000.0, 1, 'CC', 12.5, '45', '12', '1/2', '101', 'gard'),
        sub('2', 200.0, 0, 'A', 0.0, '', '', '', '', '')]
units = [unit(1, 3, 'C-3', 'CF 9', '7', 'T1', 'A', '2', '5', 60.0, 50.5, 0, '1/4', '1/8', 'ap 5', 2)]
bld = building('100', '200', 'CL', 1, 2, 170.5, 1, 1, 85.0, 12.25, 0, '12|85.4', 'casa', units, ['Pod'])
empty_bld = building('', '', '', 0, 0, 0.0, 0, 0, 0.0, 0.0, 0, '', '', [], [])
parcel = (struct.pack('<iii', 0xFF00FF, 0x1FFFFFFF, 2) + s('2F') + struct.pack('<i', 0)
          + struct.pack('<ddddB', 500000.5, 400000.25, 500040.0, 400030.75, 1) + address
          + sublist(subs) + empty_bld + struct.pack('<Bdddi', 1, 500030.0, 400010.0, 0.5, len(pts))
          + b''.join(point(n, k + 1, x, y) for k, (n, x, y) in enumerate(pts)))
for blob in (point('P1', 1, 500000.5, 400000.25), sublist(subs), bld, parcel):
    print(blob.hex())
)PY";

template <class Rec>
QByteArray OracleBytes(const Rec& r) {
  QBuffer b;
  b.open(QIODevice::ReadWrite);
  TRecWriter w(b);
  r.SaveToStream(w);
  return b.data();
}

TEST_F(ModelOracle, StreamLayoutsEqualTheTables) {
  PLOVIT_REQUIRE_TOOL("python3");
  TParcPoint pt;
  pt.FNoPt = "P1";
  pt.FIdxTab = 1;
  pt.X = 500000.5;
  pt.Y = 400000.25;

  TSubParceleList subs;
  TSubParcela a = modeltest::Sub("1", 1000, 1, "CC");
  a.ValImpozit = 12.5;
  a.SetTitluProp("45");
  a.SetNrTarla("12");
  a.SetNrParcela("1/2");
  a.NrTopo = "101";
  a.SetMentiuni("gard");
  subs.Add(a);
  subs.Add(modeltest::Sub("2", 200, 0, "A"));

  TConstrInfo c;
  c.NrCfVeche = "100";
  c.NrCadVechi = "200";
  c.CodGrupDest = "CL";
  c.HasNrNiv = true;
  c.NrNiv = 2;
  c.Sdesf = 170.5;
  c.HasAreActe = c.AreActe = true;
  c.Sacte = 85;
  c.ValImpozit = 12.25;
  c.FNrTopoSmasaux = "12|85.4";
  c.FMentiuni = "casa";
  TIUinfo u;
  u.BuidingID = 1;
  u.Identifier = 3;
  u.NrCadVechi = "C-3";
  u.NrCfVeche = "CF 9";
  u.NrTopo = "7";
  u.Tronson = "T1";
  u.Sc = "A";
  u.Et = "2";
  u.NrAp = "5";
  u.Sconstr = 60;
  u.Sutila = 50.5;
  u.TipCota = 0;
  u.CotaPartCom = "1/4";
  u.CotaTerenIndiv = "1/8";
  u.Mentiuni = "ap 5";
  u.NrCamere = 2;
  c.LstIUinfo = {u};
  c.LstPartiComInfo = {TPartiComInfo{"Pod"}};

  TParcela land;
  land.FColor = kColorMagenta;
  land.FPenWidth = 2;
  land.FCadHnd = "2F";
  land.SubParceleList = subs;
  land.FHasXYeti = true;
  land.FXeti = 500030;
  land.FYeti = 400010;
  land.FOeti = 0.5;
  for (auto [n, x, y] : {std::tuple{"1", 500000.5, 400000.25}, std::tuple{"2", 500040.0, 400000.25},
                         std::tuple{"3", 500040.0, 400030.75}}) {
    TParcPoint p;
    p.FNoPt = n;
    p.X = x;
    p.Y = y;
    land.AddPoint(p);
  }
  land.SetMinMaxForAllPoints();
  QBuffer addr;
  addr.open(QIODevice::ReadWrite);
  land.Address().SaveToStream(&addr);
  QBuffer whole;
  whole.open(QIODevice::ReadWrite);
  land.SaveToStream(&whole);

  const auto run = test::Run("python3", {"-c", kLayoutScript, QString::fromLatin1(addr.data().toHex())});
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QList<QByteArray> lines = run.out.trimmed().split('\n');
  ASSERT_EQ(lines.size(), 4);
  const QByteArray ours[] = {OracleBytes(pt), OracleBytes(subs), OracleBytes(c), whole.data()};
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ours[i].toHex(), lines.at(i).trimmed()) << "record " << i;

  // Our readers read what python wrote, and write it back the same.
  QByteArray bytes = QByteArray::fromHex(lines.at(2).trimmed());
  QBuffer dev(&bytes);
  dev.open(QIODevice::ReadOnly);
  TRecReader r(dev);
  TConstrInfo back;
  ASSERT_TRUE(back.LoadFromStream(r)) << r.Reason().toStdString();
  EXPECT_EQ(OracleBytes(back), bytes);
  EXPECT_TRUE(back.IsEqualWith(c));
  QByteArray pbytes = QByteArray::fromHex(lines.at(3).trimmed());
  QBuffer pdev(&pbytes);
  pdev.open(QIODevice::ReadOnly);
  TParcela p;
  bool oom = false;
  QString why;
  ASSERT_TRUE(p.LoadFromStream(&pdev, oom, &why)) << why.toStdString();
  QBuffer again;
  again.open(QIODevice::ReadWrite);
  p.SaveToStream(&again);
  EXPECT_EQ(again.data(), pbytes);
}

TEST_F(ModelOracle, AreasAgreeWithExactFractions) {
  PLOVIT_REQUIRE_TOOL("python3");
  QRandomGenerator gen(20261217);
  QString input;
  std::vector<double> ours;
  for (int k = 0; k < 200; ++k) {
    TParcela p;
    const int n = 3 + int(gen.bounded(40));
    const double cx = 300000 + gen.bounded(400000.0), cy = 300000 + gen.bounded(400000.0);
    for (int i = 0; i < n; ++i) {
      const double ang = 2 * M_PI * i / n, r = 5 + gen.bounded(500.0);
      p.AddPoint(RoundDec(cx + r * std::cos(ang), 3), RoundDec(cy + r * std::sin(ang), 3));
    }
    for (int i = 0; i < p.CountPoint(); ++i)
      input += QString::number(p.GetPoint(i).X, 'g', 17) + u' ' + QString::number(p.GetPoint(i).Y, 'g', 17) + u' ';
    input += u'\n';
    ours.push_back(p.Area());
  }
  const char* script =
      "import sys\nfrom fractions import Fraction as F\n"
      "for line in sys.stdin:\n"
      "    v=[F(float(t)) for t in line.split()]\n"
      "    xs,ys=v[0::2],v[1::2]; n=len(xs)\n"
      "    a=sum(xs[i]*ys[(i+1)%n]-xs[(i+1)%n]*ys[i] for i in range(n))\n"
      "    print(repr(float(abs(a)/2)))\n";
  const auto run = test::Run("python3", {"-c", script}, input.toLatin1());
  ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
  const QList<QByteArray> lines = run.out.trimmed().split('\n');
  ASSERT_EQ(size_t(lines.size()), ours.size());
  for (size_t i = 0; i < ours.size(); ++i) {
    const double exact = lines.at(int(i)).toDouble();
    EXPECT_NEAR(ours[i], exact, 1e-6 + exact * 1e-12) << i;
  }
}

TEST_F(ModelOracle, CoordinateTableReadsInTheOfficeSuite) {
  PLOVIT_REQUIRE_TOOL("soffice");
  TParcela p;
  for (auto [n, x, y] : {std::tuple{"P{1}\\x", 500000.0, 400000.0}, std::tuple{"2", 500040.0, 400000.0},
                         std::tuple{"3", 500040.0, 400030.0}, std::tuple{"4", 500000.0, 400030.0}}) {
    TParcPoint q;
    q.FNoPt = n;
    q.X = x;
    q.Y = y;
    p.AddPoint(q);
  }
  TPrnPaper paper;
  paper.Init(puMM, false);
  TFontProp f{"Liberation Sans", 10};
  documents::TRtfWriter w(f, f, f, f, paper);
  w.AddAntet("1048");
  w.AddFormatPage();
  cadastre::SaveToRtfWriter(p, &w, "Axa{N}", "E", true, true, {15, 35, 35, 25}, 0.5);
  w.AddFinalPage();
  QTemporaryDir dir;
  const QString doc = dir.filePath("coord.rtf");
  {
    QFile out(doc);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(w.Bytes());
  }
  documents::TOfficeConverter conv;
  QString error;
  ASSERT_TRUE(conv.Convert({doc}, dir.path(), "txt:Text (encoded):UTF8", {}, &error)) << error.toStdString();
  QFile txt(dir.filePath("coord.txt"));
  ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
  const QString t = QString::fromUtf8(txt.readAll());
  for (const QString& s : {QString::fromUtf8("Număr"), QString("punct"), QString("Lungimi"), QString("laturi"),
                           QString("D(i,i+1)"), QString("[m]"), QString("Coordonate puncte de contur"),
                           QString("Axa{N}"), QString("P{1}\\x"), QString("500040.000"), QString("400030.000"),
                           QString("40.000"), QString::fromUtf8("Suprafaţa = 1200mp"),
                           QString("Perimetrul = 140.000")})
    EXPECT_TRUE(t.contains(s)) << s.toStdString() << "\n" << t.toStdString();
}

TEST_F(ModelOracle, OutlinePickedInTheSimulatedCadReadsIntoALandParcel) {
  const QString cadsim = QDir(test::BinDir()).filePath("cadsim");
  ASSERT_TRUE(QFile::exists(cadsim)) << cadsim.toStdString();
  QTemporaryDir dir;
  auto write = [&](const QString& name, const QByteArray& text) {
    QFile f(dir.filePath(name));
    f.open(QIODevice::WriteOnly);
    f.write(text);
    return dir.filePath(name);
  };
  const QString draw = write("draw.lsp",
                             "(entmake '((0 . \"LWPOLYLINE\")(8 . \"PARCELE\")(90 . 4)(70 . 1)"
                             "(10 585000.5 412000.0)(10 585010.0 412000.0)(10 585010.0 412010.0)"
                             "(10 585000.5 412010.0)))\n(princ (strcat \"HANDLE=\" (cdr (assoc 5 (entget (entlast))))))\n");
  const QString dxf = dir.filePath("start.dxf");
  auto r1 = test::Run(cadsim, {"--batch", "--dxf", dxf, draw});
  ASSERT_EQ(r1.exitCode, 0) << r1.err.toStdString();
  const QString out = QString::fromUtf8(r1.out + r1.err);
  const qsizetype at = out.indexOf("HANDLE=");
  ASSERT_GE(at, 0) << out.toStdString();
  const QString handle = out.mid(at + 7).section(QRegularExpression("\\s"), 0, 0);
  const QString scen = write("scen.txt", ("pick +SelEntPoly " + handle + "\nreply +SelEntPoly POLY_SAVED\n").toUtf8());
  const QString pick = write("pick.lsp", "(command \"+SelEntPoly\")\n");
  const QString exchange = dir.filePath("Plovit.$$$");
  auto r2 = test::Run(cadsim, {"--batch", "--drawing", dxf, "--scenario", scen, "--exchange", exchange, pick});
  ASSERT_EQ(r2.exitCode, 0) << r2.err.toStdString();
  QString id;
  TParcela* p = nullptr;
  QString why;
  ASSERT_TRUE(LoadParcelaFromPolyFile(exchange, true, id, p, &why)) << why.toStdString();
  std::unique_ptr<TParcela> owned(p);
  EXPECT_EQ(id, handle);
  EXPECT_TRUE(p->IsTeren());
  ASSERT_EQ(p->CountPoint(), 4);
  EXPECT_DOUBLE_EQ(p->Area(), 9.5 * 10);
  EXPECT_EQ(QFileInfo(exchange).size(), 0);
}

}  // namespace
