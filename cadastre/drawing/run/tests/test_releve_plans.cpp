// The building survey sheet: A4 portrait and A3 landscape run in the
// simulated CAD; python3 (ezdxf) reads the DXF: one page block (14) and one
// signature box (15) at the view centre, the cells, title, scale and their
// offsets; a rerun leaves one of each; a firm's representative; a narrow A3
// table width refused on either page; hostile texts unchanged.
#include "CadsimTest.h"
#include "DrawTestKit.h"
#include "Imobil.h"
#include "Imobile.h"
#include "LspTestKit.h"
#include "MyIniFis.h"
#include "PadRun.h"
#include "PadTestKit.h"
#include "PersAutVUD.h"
#include "RecordingSink.h"
#include "RelevePlans.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace plovit;
using namespace plovit::cadastre;
using plovit::cadastre::TImobil;
using plovit::cadastre::TImobile;

namespace {

// Every session runs again in the cadsim program.
const bool kProgramMode = cadsimtest::ProgramModeSuite();

// The sheet read back: "blocks 14 n 15 m", then for each text of the page and
// of the box its world position less the view centre and its text.
const char* kReadSheet =
    "import sys\n"
    "cx, cy = float(sys.argv[2]), float(sys.argv[3])\n"
    "n = {13: 0, 14: 0, 15: 0}\n"
    "for e in d.modelspace().query('INSERT'):\n"
    "  if not e.has_xdata('PLOVIT'): continue\n"
    "  k = [t[1] for t in e.get_xdata('PLOVIT') if t[0] == 1070][0]\n"
    "  n[k] += 1\n"
    "  b = d.blocks[e.dxf.name]\n"
    "  bp = b.block.dxf.base_point\n"
    "  print('INS', k, round(e.dxf.insert.x - cx, 3), round(e.dxf.insert.y - cy, 3))\n"
    "  for t in b.query('TEXT MTEXT'):\n"
    "    p = t.dxf.align_point if t.dxftype() == 'TEXT' and (t.dxf.halign or t.dxf.valign) else t.dxf.insert\n"
    "    x = p.x - bp.x + e.dxf.insert.x - cx\n"
    "    y = p.y - bp.y + e.dxf.insert.y - cy\n"
    "    s = t.dxf.text if t.dxftype() == 'TEXT' else t.text\n"
    "    print('T%d' % k, round(x, 2), round(y, 2), u(s).replace('\\n', '|').replace('\\\\P', '|').replace('^J', '|'))\n"
    "print('blocks', n[14], n[15])\n";

struct Sheet {
  QTemporaryDir dir;
  cadsimtest::Sim sim;
  QString ini, script;
  QStringList sent;
  TImobile work;
  cadastre::TPersAut aut;
  Sheet() {
    ini = dir.filePath("VUD.ini");
    script = dir.filePath("Releveu.lsp");
    SetLspFileSender([this](const QString& f, bool) { sent << f; });
    auto* im = new TImobil();
    im->FNrCad = "123456";
    im->FNrCF = "123456-C1";
    im->Parcele.Add(drawtestkit::Rect(500000, 400000, 40, 30, true, 0));
    auto* b = drawtestkit::Rect(500010, 400010, 12, 8, false, 1);
    b->EditAddress().SetStreetName("Florilor");
    b->EditAddress().PostalNumber = "12";
    b->EditAddress().Block = "B3";
    cadastre::TIUinfo ui;
    ui.Tronson = "T1";
    ui.Sc = "A";
    ui.Et = "2";
    ui.NrAp = "7";
    b->EditConstrInfo().LstIUinfo.append(ui);
    im->Parcele.Add(b);
    work.Add(im);
    work.FOperType = 1;
    aut.Nume = "Popescu";
    aut.Prenume = "Ion";
    aut.SerAut = "RO-B-F";
    aut.NrAut = "0042";
    // The user's view before the sheet.
    EXPECT_TRUE(sim.Run("(command \"._ZOOM\" \"_C\" (list 1000.0 2000.0) 100.0)"));
  }
  ~Sheet() { SetLspFileSender(nullptr); }
  bool Draw(bool a3) {
    return DrawRelevePlans(0, true, &work, 100, aut, "18.12.2026", QString(), script, padtestkit::Paper(a3), ini);
  }
  double Var(const char* v) {
    QString s = sim.Eval(QStringLiteral("(rtos %1 2 9)").arg(QLatin1String(v)));
    return s.remove(u'"').toDouble();
  }
  QString Read() {
    const QString dxf = dir.filePath("sheet.dxf");
    QString err;
    if (!sim.SaveCopy(dxf, &err)) return "not saved: " + err;
    if (!cadsimtest::HaveEzdxf()) return plovit::test::UnderCi() ? "python3-ezdxf missing under CI" : "-";
    const auto r = plovit::test::Run(
        cadsimtest::Python(),
        {"-c",
         QString("import sys, re, ezdxf\n"
                 "u = lambda t: re.sub(r'\\\\U\\+([0-9A-Fa-f]{4})', lambda m: chr(int(m.group(1), 16)), t)\n"
                 "d = ezdxf.readfile(sys.argv[1])\n") +
             kReadSheet,
         dxf, "1000", "2000"});
    return QString::fromUtf8(r.out).trimmed() + QString::fromUtf8(r.err);
  }
  // The line of a text, or empty.
  static QString Line(const QString& got, const QString& text) {
    for (const QString& l : got.split(u'\n'))
      if (l.endsWith(u' ' + text)) return l;
    return {};
  }
};

// "T14 x y text": the position.
std::pair<double, double> Pos(const QString& line) {
  const QStringList p = line.split(u' ');
  return {p.value(1).toDouble(), p.value(2).toDouble()};
}

}  // namespace

TEST(RelevePlans, PortraitAndLandscapeSheetsAtTheViewCentre) {
  for (const bool a3 : {false, true}) {
    Sheet s;
    ASSERT_TRUE(s.Draw(a3));
    EXPECT_EQ(s.sent, QStringList(s.script));
    EXPECT_EQ(lsptestkit::CheckScript(s.script), "");
    ASSERT_TRUE(s.sim.RunFile(s.script)) << s.sim.Log().toStdString();
    const double Xins = s.Var("Xins"), Yins = s.Var("Yins"), Xcen = s.Var("Xcen"), Wtab = s.Var("Wtab");
    const double mmpl = s.Var("mmpl"), MgChenSus = s.Var("MgChenSus"), MgChenStg = s.Var("MgChenStg");
    const double Wchen = s.Var("Wchen"), Hchen = s.Var("Hchen");
    EXPECT_NEAR(mmpl, 0.1, 1e-12);
    if (!a3) {
      EXPECT_NEAR(Xcen, 0, 1e-9);
      EXPECT_NEAR(Wtab, Wchen / mmpl - 10, 1e-9);  // the frame less 2 x 5 mm
    } else {
      EXPECT_NEAR(Wtab, 130, 1e-9);
      // The tables' right edge 5 mm inside the frame's.
      EXPECT_NEAR(Xcen + Wtab / 2 * mmpl, Xins + MgChenStg + Wchen - 5 * mmpl, 1e-9);
    }
    const QString got = s.Read();
    if (got == "-") GTEST_SKIP() << "python3-ezdxf missing";
    EXPECT_TRUE(got.contains("blocks 1 1")) << got.toStdString();
    // The page block at its upper-left corner moved by the view centre.
    EXPECT_TRUE(got.contains(QString("INS 14 %1 %2").arg(std::round(Xins * 1000) / 1000).arg(std::round(Yins * 1000) / 1000)))
        << got.toStdString();
    // Title and scale: the title's base line P1 + 3 + 2 + P2 mm under the
    // frame's top (annex 18 set), the scale P3 + 2 mm lower, both on the
    // column's axis.
    const QString title = Sheet::Line(got, "RELEVEU LOCUINŢĂ");
    ASSERT_FALSE(title.isEmpty()) << got.toStdString();
    const double top = Yins - MgChenSus;
    EXPECT_NEAR(Pos(title).first, Xcen, 0.02);
    EXPECT_NEAR(Pos(title).second, top - (2.8 + 5 + 3.5) * mmpl, 0.02);
    const QString scale = Sheet::Line(got, "Scara 1:100");
    ASSERT_FALSE(scale.isEmpty()) << got.toStdString();
    EXPECT_NEAR(Pos(scale).second, Pos(title).second - (2.8 + 2) * mmpl, 0.02);
    const QString annex = Sheet::Line(got, "ANEXA NR. 18");
    ASSERT_FALSE(annex.isEmpty()) << got.toStdString();
    EXPECT_NEAR(Pos(annex).first, Xins + MgChenStg + Wchen - 3 * mmpl, 0.05);
    // The cells.
    for (const char* cell : {"Nr. Cadastral al terenului", "Adresa imobilului", "123456", "123456-C1",
                             "Carte Funciară colectivă nr.", "Cod unitate individuală (UI)", "CF individuală",
                             "Executant:", "Data:", "Recepţionat:", "18.12.2026"})
      EXPECT_TRUE(got.contains(cell)) << cell << "\n" << got.toStdString();
    EXPECT_TRUE(got.contains("Popescu Ion|Aut. ser. RO-B-F, nr. 0042")) << got.toStdString();
    // The signature box: P0 above the bottom of the frame, centred on the column.
    const QString ins15 = got.section("INS 15 ", 1).section(u'\n', 0, 0);
    EXPECT_NEAR(ins15.section(u' ', 0, 0).toDouble(), Xcen - 60 * mmpl / 2, 0.002) << got.toStdString();
    EXPECT_NEAR(ins15.section(u' ', 1, 1).toDouble(), Yins - Hchen - MgChenSus + 5 * mmpl + s.Var("Htab_EI"), 0.002);

    // A second sheet replaces the first.
    ASSERT_TRUE(s.Draw(a3));
    ASSERT_TRUE(s.sim.RunFile(s.script)) << s.sim.Log().toStdString();
    EXPECT_TRUE(s.Read().contains("blocks 1 1"));
  }
}

TEST(RelevePlans, AFirmsRepresentativeANarrowA3WidthAndHostileTexts) {
  {
    Sheet s;
    s.aut.TipPers = cadastre::tpaJuridica;
    s.aut.Nume = "Topo SRL";
    s.aut.Prenume = "Ionescu Maria";
    s.aut.SerAutRL = "RO-B-F";
    s.aut.NrAutRL = "0777";
    const TRelevePlansTexts t = GetRelevePlansTexts(&s.work, s.aut, DefaultRelevePlansSettings());
    EXPECT_EQ(t.RepText, "Ionescu Maria\nAut. ser. RO-B-F, nr. 0777");
    ASSERT_TRUE(s.Draw(false));
    ASSERT_TRUE(s.sim.RunFile(s.script)) << s.sim.Log().toStdString();
    const QString got = s.Read();
    if (got != "-") {
      EXPECT_TRUE(got.contains("Topo SRL|Aut. ser. RO-B-F, nr. 0042|Ionescu Maria|Aut. ser. RO-B-F, nr. 0777"))
          << got.toStdString();
    }
  }
  {
    // 110 mm for the A3 tables: refused on either page.
    Sheet s;
    {
      TIniFis ini(s.ini, false);
      ini.WriteString("GridPropsPlnsRelev", "PropPlnsRel10", "110");
    }
    vocabtest::TRecordingSink sink;
    EXPECT_FALSE(s.Draw(true));
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_TRUE(sink.shown[0].text.contains("110.00")) << sink.shown[0].text.toStdString();
    EXPECT_TRUE(s.sent.isEmpty());
    EXPECT_FALSE(s.Draw(false));
    ASSERT_EQ(sink.shown.size(), 2);
    EXPECT_TRUE(sink.shown[1].text.contains("110.00")) << sink.shown[1].text.toStdString();
    EXPECT_TRUE(s.sent.isEmpty());
  }
  {
    // Quotes, backslashes, ";", a command and ș ț in every text.
    Sheet s;
    const QString bad = "A\"B\\C; (command \"_ERASE\" \"_ALL\" \"\") ș ț";
    {
      TIniFis ini(s.ini, false);
      ini.WriteString("VUD options", "TitluLinPlnsRelev", bad);
      ini.WriteString("VUD options", "NrAnexaPlnsRelev", "1\"8");
      ini.WriteString("GridTextePlnsRelev", "Text8", "\"" + bad + "\"");
    }
    s.work.GetImobil(0)->FNrCad = bad;
    s.aut.Nume = bad;
    ASSERT_TRUE(s.Draw(false));
    EXPECT_EQ(lsptestkit::CheckScript(s.script), "");
    ASSERT_TRUE(s.sim.RunFile(s.script)) << s.sim.Log().toStdString();
    const QString got = s.Read();
    if (got != "-") {
      EXPECT_TRUE(got.contains("blocks 1 1")) << got.toStdString();
      EXPECT_GE(got.count(bad), 3) << got.toStdString();
      EXPECT_TRUE(got.contains("ANEXA NR. 1\"8")) << got.toStdString();
    }
  }
}
