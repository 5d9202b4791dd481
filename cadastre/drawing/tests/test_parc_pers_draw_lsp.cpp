// The parcels-with-holders drawer: its script checked and run in the
// simulated CAD, the saved drawing read back by ezdxf.
#include "ParcPersDrawLsp.h"

#include "CadsimTest.h"
#include "DrawTestKit.h"
#include "Imobil.h"
#include "Imobile.h"
#include "LspTestKit.h"
#include "Parcela.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {
// Every session of these tests is run again in the cadsim program.
const bool kProgramMode = cadsimtest::ProgramModeSuite();
}  // namespace

using namespace plovit;
using namespace plovit::cadastre;
using plovit::cadastre::TImobil;
using plovit::cadastre::TParcela;

namespace {

// A property: land 40 x 30 at (x, y) and, when house, a building C1 inside.
TImobil* ParcPersProperty(double x, double y, bool house, uint8_t type, const QString& lot) {
  auto* im = new TImobil();
  im->FImobilType = type;
  im->FNrLot = lot;
  im->Parcele.Add(drawtestkit::Rect(x, y, 40, 30, true, 0));
  if (house) im->Parcele.Add(drawtestkit::Rect(x + 10, y + 10, 12, 8, false, 1));
  return im;
}

TParcPersLayers ParcPersLayers() {
  TParcPersLayers l;
  l.Teren = "IMOBIL";
  l.Cladiri = "CLADIRI";
  l.Texte = "TEXT";
  l.GrosTeren = 0.3;
  l.GrosCladiri = 0.53;
  l.GrosTexte = 0.13;
  l.CulTeren = 6;
  l.CulCladiri = 3;
  l.CulTexte = 7;
  return l;
}

struct ParcPersRun {
  QTemporaryDir dir;
  cadsimtest::Sim sim;
  QString script, checker;
  bool Draw(TImobile& work, const QString& holders) {
    work.SetMinMaxForAll();
    script = dir.filePath("Entities.lsp");
    // 2 mm labels at 1:500 are 1.0 drawing unit high.
    TParcPersDrawLsp d(&work, cadastre::kPropPADDefaults, "Arial;arial.ttf", 2.0, 0.9, 500);
    if (!d.Draw("PLOVIT", holders, script, ParcPersLayers(), 30.0)) return false;
    checker = lsptestkit::CheckScript(script);
    return true;
  }
  // The model space as ezdxf reads it: one line per entity.
  QString Read() {
    return drawtestkit::SaveAndRead(
        sim, dir, "parcele.dxf",
        "for n in ('IMOBIL', 'CLADIRI', 'TEXT'):\n"
        "  l = d.layers.get(n)\n"
        "  print('LAYER', n, l.color, l.dxf.lineweight)\n"
        "for e in d.modelspace():\n"
        "  t = e.dxftype()\n"
        "  if t == 'LWPOLYLINE': print(t, e.dxf.layer, e.closed, '%.2f' % e.dxf.const_width, len(e))\n"
        "  elif t == 'TEXT': print(t, e.dxf.layer, '%.2f' % e.dxf.height, u(e.dxf.text))\n"
        "  elif t == 'MTEXT': print(t, e.dxf.layer, '%.2f' % e.dxf.char_height, e.dxf.attachment_point, "
        "repr(u(e.plain_text())))\n"
        "  else: print(t)\n");
  }
};

}  // namespace

TEST(ParcPersDraw, LandAndBuildingsWithOneHolderOrSeveral) {
  {
    ParcPersRun r;
    TImobile work;
    work.Add(ParcPersProperty(500000, 400000, true, cadastre::kImobVechi, {}));
    ASSERT_TRUE(r.Draw(work, "Popescu \"Ion\" \\ ș ț"));
    EXPECT_EQ(r.checker, "");
    ASSERT_TRUE(r.sim.RunFile(r.script)) << r.sim.Log().toStdString();
    // Lineweights snap to the CAD's steps (0.53 -> 0.53, 0.3 -> 0.30,
    // 0.13 -> 0.13); widths are paper mm x 0.5 (0.2 -> 0.10, 0.4 -> 0.20).
    EXPECT_EQ(r.Read(),
              "LAYER IMOBIL 6 30\nLAYER CLADIRI 3 53\nLAYER TEXT 7 13\n"
              "LWPOLYLINE IMOBIL True 0.10 4\n"
              "TEXT TEXT 1.00 Popescu \"Ion\" \\ ș ț\n"
              "LWPOLYLINE CLADIRI True 0.20 4\n"
              "TEXT TEXT 1.00 C1");
  }
  {
    ParcPersRun r;
    TImobile work;
    work.Add(ParcPersProperty(500000, 400000, false, cadastre::kImobVechi, {}));
    ASSERT_TRUE(r.Draw(work, "Popescu Ion\\nIonescu Ana"));
    EXPECT_EQ(r.checker, "");
    ASSERT_TRUE(r.sim.RunFile(r.script)) << r.sim.Log().toStdString();
    EXPECT_TRUE(r.Read().endsWith("MTEXT IMOBIL 1.00 5 'Popescu Ion\\nIonescu Ana'")) << r.Read().toStdString();
  }
  {
    // Backslashes and braces in the names are no MTEXT codes: the reader
    // gets each name back (a double quote as an apostrophe).
    ParcPersRun r;
    TImobile work;
    work.Add(ParcPersProperty(500000, 400000, false, cadastre::kImobVechi, {}));
    ASSERT_TRUE(r.Draw(work, "Pop\\{e}scu; \"Ion\" ș\\nIonescu\\Pa ț"));
    EXPECT_EQ(r.checker, "");
    ASSERT_TRUE(r.sim.RunFile(r.script)) << r.sim.Log().toStdString();
    EXPECT_TRUE(r.Read().endsWith("MTEXT IMOBIL 1.00 5 \"Pop\\\\{e}scu; 'Ion' ș\\nIonescu\\\\Pa ț\""))
        << r.Read().toStdString();
  }
}

TEST(ParcPersDraw, LotsOfASplitAndAMerge) {
  struct Case {
    int8_t op;
    const char* want;
  } cases[] = {
      // The split labels its new properties, the merge its existing ones.
      {5, "TEXT TEXT 1.00 Popescu\nTEXT TEXT 1.00 Lot 1\nTEXT TEXT 1.00 Lot 2"},
      {2, "TEXT TEXT 1.00 Lot 7\nTEXT TEXT 1.00 Popescu\nTEXT TEXT 1.00 Popescu"},
  };
  for (const auto& c : cases) {
    ParcPersRun r;
    TImobile work;
    work.FOperType = c.op;
    work.Add(ParcPersProperty(500000, 400000, false, cadastre::kImobVechi, "7"));
    work.Add(ParcPersProperty(500000, 400100, false, cadastre::kImobNou, "1"));
    work.Add(ParcPersProperty(500050, 400100, false, cadastre::kImobNou, "2"));
    ASSERT_TRUE(r.Draw(work, "Popescu"));
    ASSERT_TRUE(r.sim.RunFile(r.script)) << r.sim.Log().toStdString();
    QStringList texts;
    for (const QString& l : r.Read().split('\n'))
      if (l.startsWith("TEXT ") || l.startsWith("-") || l.contains("missing")) texts << l;
    if (texts.value(0) == "-") continue;
    EXPECT_EQ(texts.join('\n'), c.want) << int(c.op);
  }
}

TEST(ParcPersDraw, AWorkWithoutPointsWritesNothingAndLeavesTheOldScript) {
  ParcPersRun r;
  const QString script = r.dir.filePath("Entities.lsp");
  QFile old(script);
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("(princ \"older work\")\r\n");
  old.close();
  TImobile work;
  auto* im = new TImobil();
  im->Parcele.Add(new TParcela());
  work.Add(im);
  TParcPersDrawLsp d(&work, cadastre::kPropPADDefaults, "Arial;arial.ttf", 2.0, 0.9, 500);
  EXPECT_FALSE(d.Draw("PLOVIT", "Popescu", script, ParcPersLayers(), 30.0));
  QFile f(script);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), "(princ \"older work\")\r\n");
  // A script that cannot be saved gives false as well.
  TImobile ok;
  ok.Add(ParcPersProperty(500000, 400000, false, cadastre::kImobVechi, {}));
  ok.SetMinMaxForAll();
  TParcPersDrawLsp d2(&ok, cadastre::kPropPADDefaults, "Arial;arial.ttf", 2.0, 0.9, 500);
  EXPECT_FALSE(d2.Draw("PLOVIT", "Popescu", r.dir.filePath("no/such/dir/Entities.lsp"), ParcPersLayers(), 30.0));
}

TEST(ParcPersDraw, OgrReadsTheLayersAndTheClosedOutlines) {
  PLOVIT_REQUIRE_TOOL("ogrinfo");
  ParcPersRun r;
  TImobile work;
  work.Add(ParcPersProperty(500000, 400000, true, cadastre::kImobVechi, {}));
  ASSERT_TRUE(r.Draw(work, "Popescu"));
  ASSERT_TRUE(r.sim.RunFile(r.script)) << r.sim.Log().toStdString();
  const QString dxf = r.dir.filePath("ogr.dxf");
  QString err;
  ASSERT_TRUE(r.sim.s.SaveDxf(dxf, &err)) << err.toStdString();
  const auto o = plovit::test::Run("ogrinfo", cadsimtest::OgrDxfOptions(dxf) + QStringList{"-ro", "-al", dxf});
  ASSERT_TRUE(o.finished && o.exitCode == 0) << o.err.toStdString();
  // One line per feature: its layer, its pen (the layer's colour and
  // lineweight) and, for a line, whether it ends where it starts and its corners.
  QStringList got;
  QString layer, style;
  for (const QString& l : QString::fromUtf8(o.out).split('\n')) {
    const QString t = l.trimmed();
    if (t.startsWith("Layer (String) = ")) layer = t.mid(17);
    if (t.startsWith("Style = ")) style = t.mid(8).section('(', 0, 0) == "PEN" ? t.mid(8) : "LABEL";
    if (t.startsWith("LINESTRING")) {
      const QStringList pts = t.section('(', 1).chopped(1).split(',');
      got << layer + ' ' + style + (pts.first() == pts.last() ? " closed " : " open ") + QString::number(pts.size() - 1);
    } else if (t.startsWith("POINT")) {
      got << layer + ' ' + style;
    }
  }
  EXPECT_EQ(got.join('\n'),
            "IMOBIL PEN(c:#ff00ff,w:0.3g) closed 4\n"
            "TEXT LABEL\n"
            "CLADIRI PEN(c:#00ff00,w:0.53g) closed 4\n"
            "TEXT LABEL")
      << o.out.toStdString();
}

TEST(ParcPersDraw, ASecondRunKeepsOneOfEachLayerAndStyleAndDrawsTheOutlinesAgain) {
  ParcPersRun r;
  TImobile work;
  work.Add(ParcPersProperty(500000, 400000, true, cadastre::kImobVechi, {}));
  work.Add(ParcPersProperty(500050, 400000, false, cadastre::kImobVechi, {}));
  ASSERT_TRUE(r.Draw(work, "Popescu"));
  ASSERT_TRUE(r.sim.RunFile(r.script)) << r.sim.Log().toStdString();
  ASSERT_TRUE(r.sim.RunFile(r.script)) << r.sim.Log().toStdString();
  const QString out = drawtestkit::SaveAndRead(
      r.sim, r.dir, "twice.dxf",
      // The table entries counted in the file itself, not in ezdxf's tables
      // (which keep one entry of a name).
      "import collections\n"
      "raw = open(sys.argv[1], encoding='utf-8', errors='replace').read().split('\\n')\n"
      "pairs = list(zip((x.strip() for x in raw[0::2]), (x.strip() for x in raw[1::2])))\n"
      "c = collections.Counter()\n"
      "for k in range(len(pairs) - 1):\n"
      "  if pairs[k][0] == '0' and pairs[k][1] in ('LAYER', 'STYLE'):\n"
      "    n = next(v for g, v in pairs[k + 1:] if g == '2')\n"
      "    c[pairs[k][1] + ' ' + n.upper()] += 1\n"
      "print(' '.join('%s=%d' % kv for kv in sorted(c.items())))\n"
      "m = d.modelspace()\n"
      "c = collections.Counter(e.dxftype() + ' ' + e.dxf.layer for e in m)\n"
      "print(' '.join('%s=%d' % kv for kv in sorted(c.items())))\n");
  if (out == "-") GTEST_SKIP() << "python3-ezdxf missing";
  // The layers and the label style are made once; the outlines carry no mark
  // an earlier run could be found by, so each run draws its two land
  // outlines, its building and its three texts.
  EXPECT_EQ(out,
            "LAYER 0=1 LAYER CLADIRI=1 LAYER IMOBIL=1 LAYER TEXT=1 STYLE ARIAL=1 STYLE STANDARD=1\n"
            "LWPOLYLINE CLADIRI=2 LWPOLYLINE IMOBIL=4 TEXT TEXT=6");
}
