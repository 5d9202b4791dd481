// The site-and-boundary plan annex: the room of the area table, the row
// estimate and the scale estimate worked out by hand, and the sheets of the
// fixture works run in the simulated CAD over their plans and read back by
// ezdxf (pad_check.py), ogrinfo and qpdf, with the DXF export, the PDF plot,
// the signing run and the closing of the script.
#include "PADDrawLsp.h"

#include "FontLst.h"
#include "PadTestKit.h"
#include "VudGlobals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>

#include <gtest/gtest.h>

namespace {
// Every session of these tests is run again in the cadsim program.
const bool kProgramMode = cadsimtest::ProgramModeSuite();
}  // namespace

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::documents;
using padtestkit::PadRun;

namespace {

QByteArray PadFileBytes(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void PadWriteFile(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

// The sheet checked by pad_check.py: "ok" and its texts, or what failed;
// "skip" without ezdxf outside CI.
#define PAD_EXPECT_SHEET(r, name, align, portrait, out)                       \
  const QString out = (r).Check(name, align, portrait);                       \
  if (out == "skip") GTEST_SKIP() << "python3-ezdxf not installed";           \
  EXPECT_TRUE(out.startsWith("ok")) << out.toStdString()

plovit::cadastre::TPADDrawLsp PadDrawer(TImobile& work, bool a3 = false) {
  return plovit::cadastre::TPADDrawLsp(&work, DefaultFontPAD(), cadastre::kPropPADDefaults, DefaultTextePADValues(),
                             padtestkit::Paper(a3), false, false, false, false, false);
}

}  // namespace

TEST(PadDrawTypes, TheDefaultsAndTheOptionValuesOfTheEnumerations) {
  const TFontPADValues f = DefaultFontPAD();
  EXPECT_EQ(f[fpTxtTitlu], "VERDANA;VERDANA.TTF");
  EXPECT_EQ(f[fpTxtBold], "VERDANA BOLD;VERDANAB.TTF");
  EXPECT_EQ(f[fpTxtTab], "VERDANA;VERDANA.TTF");
  const TTextePADValues t = DefaultTextePADValues();
  int set = 0;
  for (const QString& s : t) set += !s.isEmpty();
  EXPECT_EQ(set, 41);
  EXPECT_EQ(t[tptTxtScara], "Scara");
  EXPECT_EQ(t[tptTxtSuprafTotMas], "Suprafaţa totală măsurată a imobilului = ");
  EXPECT_EQ(t[tptTxtSemnSiParafa], "Semnătura şi parafa");
  EXPECT_TRUE(t[tptTxtStampBCPI].isEmpty());
  // The stored option values.
  EXPECT_EQ(int(kPADalignDefault), 3);
  EXPECT_EQ(int(kPozSpTabSupDefault), 1);
  EXPECT_EQ(int(kAlTxtColMentDefault), 3);
  EXPECT_EQ(int(kAlTxtDataVDefault), 1);
}

// Plan 60 x 40 m; width 54 mm; rows 3.15 mm; mmpl 0.5 unless said.
TEST(PadDraw, TheRoomOfTheAreaTableOnEachSide) {
  TImobile work;
  ASSERT_TRUE(padtestkit::LoadWork("pad_property.csv", work));
  const TPADDrawLsp d = PadDrawer(work);
  struct Case {
    const char* what;
    bool add;
    TPozSpTabSupType side;
    int npct;
    double mmpl, stg, dre, sus, jos;
  } cases[] = {
      {"no room asked", false, pstDreapta, 10, 0.5, 0, 0, 0, 0},
      {"left", true, pstStanga, 10, 0.5, 27, 0, 0, 0},
      {"right", true, pstDreapta, 10, 0.5, 0, 27, 0, 0},
      // (3.15 x 14 + 5.562) x 0.5
      {"top", true, pstSus, 10, 0.5, 0, 0, 24.831, 0},
      {"bottom", true, pstJos, 10, 0.5, 0, 0, 0, 24.831},
      {"no point rows: no height", true, pstSus, 0, 0.5, 0, 0, 0, 0},
      // (3.15 x 64 + 5.562) x 0.5 = 103.581, 63.581 taller than the plan
      {"a left table taller than the plan", true, pstStanga, 60, 0.5, 27, 0, 31.7905, 31.7905},
      // 270 wide against 60: 105 on each side; (44.1 + 5.562) x 5
      {"a top table wider than the plan", true, pstSus, 10, 5.0, 105, 105, 248.31, 0},
  };
  for (const Case& c : cases) {
    double stg, dre, sus, jos;
    d.CalcSpTabSup(c.add, c.side, c.npct, c.mmpl, stg, dre, sus, jos);
    EXPECT_NEAR(stg, c.stg, 1e-9) << c.what;
    EXPECT_NEAR(dre, c.dre, 1e-9) << c.what;
    EXPECT_NEAR(sus, c.sus, 1e-9) << c.what;
    EXPECT_NEAR(jos, c.jos, 1e-9) << c.what;
  }
}

// Row heights (text 2.2 mm, rows 4.2 mm, margin 1.5 mm): a remark that fits
// keeps the row; a line break always makes a box (two lines: 10.5 mm).
TEST(PadDraw, TheEstimatedRowsOfEachKindOfWork) {
  TFontLst& fonts = FontLst();
  if (!fonts.FontLoaded()) fonts.LoadFonts({}, true, false, 31);
  const QString font = fonts.GetSelectedFontDraw(fonts.SelectFont("VERDANA"));
  using V = TExtendedArray;
  struct Case {
    const char* what;
    const char* fixture;
    int oper;         // -2: the fixture's own
    bool portrait, mergeMent;
    const char* remark2;  // replaces the second sub-parcel's remark when set
    V subparc, constr, sus, jos, imob;
    double dbl;
  } cases[] = {
      {"no operation", "pad_property.csv", -1, true, true, nullptr, {}, {}, {}, {}, {0}, 0},
      {"a property, one remark merged", "pad_property.csv", -2, true, true, nullptr, {4.2, 4.2}, {4.2}, {}, {}, {8.4}, 0},
      {"a property, remarks row by row", "pad_property.csv", -2, true, false, nullptr, {4.2, 4.2}, {4.2}, {}, {}, {8.4}, 0},
      {"a line break makes a box", "pad_property.csv", -2, true, false, "a\\nb", {4.2, 10.5}, {4.2}, {}, {}, {14.7}, 0},
      {"no main property (type 3)", "pad_property.csv", 3, true, true, nullptr, {}, {}, {}, {}, {0}, 0},
      {"first registration: the new property", "pad_property.csv", 6, true, true, nullptr, {}, {}, {}, {}, {0}, 0},
      {"a portrait merge", "pad_merge.csv", -2, true, true, nullptr, {}, {}, {4.2, 4.2, 4.2, 4.2}, {4.2, 4.2},
       {4.2, 8.4, 4.2, 8.4}, 16.8},
      {"a landscape split, lots merged", "pad_split.csv", -2, false, true, nullptr, {}, {}, {4.2, 4.2},
       {4.2, 4.2, 4.2, 4.2}, {8.4, 8.4, 8.4}, 0},
  };
  for (const Case& c : cases) {
    TImobile work;
    ASSERT_TRUE(padtestkit::LoadWork(c.fixture, work)) << c.what;
    if (c.oper != -2) work.FOperType = static_cast<int8_t>(c.oper);
    if (c.remark2) {
      auto* land = work.GetImobil(0)->GetParcelaTeren();
      auto sp = land->SubParceleList.GetSubParcela(1);
      sp.FMentiuni = c.remark2;
      land->SubParceleList.SetSubParcela(1, sp);
    }
    TPADDrawLsp d = PadDrawer(work);
    d.CalcRowHeights(c.portrait, c.mergeMent, 175, 0.85, 2.2, 4.2, 1.5, font);
    EXPECT_EQ(d.VectHrowSubparc(), c.subparc) << c.what;
    EXPECT_EQ(d.VectHrowConstr(), c.constr) << c.what;
    EXPECT_EQ(d.VectHrowSus(), c.sus) << c.what;
    EXPECT_EQ(d.VectHrowJos(), c.jos) << c.what;
    EXPECT_EQ(d.VectHrowImob(), c.imob) << c.what;
    EXPECT_NEAR(d.TabHeightDbl(), c.dbl, 1e-9) << c.what;
  }
  // A long merged remark on a portrait page takes whole rows.
  TImobile work;
  ASSERT_TRUE(padtestkit::LoadWork("pad_split.csv", work));
  work.GetImobil(1)->FNrLot = QString(60, u'x') + " " + QString(60, u'y');
  TPADDrawLsp d = PadDrawer(work);
  d.CalcRowHeights(true, true, 175, 0.85, 2.2, 4.2, 1.5, font);
  const double lot = d.VectHrowImob().value(1);
  EXPECT_GT(lot, 8.4 + 1e-9);
  EXPECT_NEAR(std::fmod(lot + 1e-9, 4.2), 0, 1e-6) << lot;
  EXPECT_EQ(d.VectHrowJos().value(0), 4.2);
}

TEST(PadDraw, TheScaleEstimateAndNoAlertAtTheScaleItGives) {
  TImobile work;
  ASSERT_TRUE(padtestkit::LoadWork("pad_property.csv", work));
  TPADDrawLsp d = PadDrawer(work);
  const auto scara = [&](double sc) {
    return d.GetScara(true, false, pstDreapta, 0, sc, 85, 0.85 - 1e-10, "16", "Plan", "", "");
  };
  // 60 x 40 m, 72 x 54 m with the margin factor: at 1:500 (144 x 108 mm) it
  // fits the A4 page's 165 mm width and the about 120 mm the tables leave; at
  // 1:200 (360 mm) it is too big and at 1:5000 (14 mm, under 50 mm) far too
  // small: both give 1:500, the first accepted scale that fits.
  EXPECT_EQ(scara(500), 0.0);
  const double big = scara(200), small = scara(5000);
  EXPECT_EQ(big, 500.0);
  EXPECT_EQ(small, 500.0);
  // An urbanism certificate has no annex number: the same.
  TPADDrawLsp cu(&work, DefaultFontPAD(), cadastre::kPropPADDefaults, DefaultTextePADValues(), padtestkit::Paper(false),
                 true, false, false, false, false);
  EXPECT_EQ(cu.GetScara(true, false, pstDreapta, 0, 200, 85, 0.85, "16", "Plan", "", ""), 500.0);

  PadRun r;
  ASSERT_TRUE(r.Load("pad_property.csv"));
  r.a.scpl = scara(2000);
  EXPECT_EQ(r.a.scpl, 500.0);
  ASSERT_TRUE(r.Write());
  ASSERT_TRUE(r.RunScript()) << r.sim->Log().toStdString();
  EXPECT_EQ(r.Alerts(), QStringList());
}

// Each fixture work once, each vertical placement on a portrait page and a
// landscape one centred; the sheet's texts.
TEST(PadDraw, TheFixtureWorksMakeTheirSheets) {
  struct Case {
    const char* what;
    const char* fixture;
    bool a3, cu, noInspector, roomRight;
    TPADalign align;
    QStringList want, absent;
  } cases[] = {
      {"a property on portrait A4, room for the area table", "pad_property.csv", false, false, false, true, paSusJos,
       {"ANEXA NR. 16", "Scara 1:1000", "123456", "A. Date referitoare la teren", "\\pxqj;\\W0.90;teren împrejmuit",
        "Total", "2400", "B. Date referitoare la construcţii", "C1", "CL", "96.0",
        "Suprafaţa totală măsurată a imobilului = 2400 mp", "Suprafaţa din act = 1250 mp", "Executant: Popescu Ion",
        "Semnătura", "Data: 18.12.2026", "Inspector", "Semnătura şi parafa"},
       {}},
      {"a property centred, no inspector", "pad_property.csv", false, false, true, false, paCentrat,
       {"Executant: Popescu Ion", "Semnătura"},
       {"Inspector"}},
      {"a merge", "pad_merge.csv", false, false, false, false, paSus,
       {"Alipire imobile", "1001", "1002", "1003", "600", "300", "1700", "1800"},
       {"A. Date referitoare la teren"}},
      {"a split with lots, no inspector", "pad_split.csv", false, false, true, false, paJos,
       {"Dezlipire imobil", "2001", "2000", "\\pxqj;\\W0.90;Lotul nr. 1", "\\pxqj;\\W0.90;Lotul nr. 2"},
       {"Inspector", "Semnătura şi parafa"}},
      {"a landscape A3 first registration with long remarks", "pad_long_remarks.csv", true, false, false, false, paCentrat,
       {"C2", "\\pxqj;\\W0.90;anexă", "Total"},
       {}},
      {"a landscape A3 split, the inspector under the surveyor", "pad_split.csv", true, false, false, false, paSusJos,
       {"Dezlipire imobil", "Situaţia actuală", "(înainte de dezlipire)", "Situaţia viitoare", "(după dezlipire)",
        "Inspector", "Semnătura şi parafa"},
       {}},
      {"an urbanism certificate", "pad_merge.csv", false, true, false, false, paOptim,
       {"cu propunerea de alipire pentru eliberare certificat de urbanism"},
       {"ANEXA NR. 17", "Inspector"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    PadRun r;
    ASSERT_TRUE(r.Load(c.fixture));
    r.cu = c.cu;
    r.a.PADalign = c.align;
    r.a.AddSpLibTabSup = c.roomRight;
    r.a.NpctTabSup = 8;
    if (c.roomRight) r.a.scpl = 1000;
    if (QString(c.fixture) == "pad_merge.csv") {
      r.a.NrAnexa = "17";
      r.a.TitluLin2 = "cu propunerea de alipire";
      r.a.TitluLin2CU = "cu propunerea de alipire pentru eliberare certificat de urbanism";
    }
    if (c.noInspector)
      for (auto t : {tptTxtInspector, tptTxtInspConfirm, tptTxtSemnSiParafa, tptTxtStampBCPI}) r.texts[t].clear();
    ASSERT_TRUE(r.Write(c.a3));
    EXPECT_EQ(lsptestkit::CheckScript(r.a.FNent), "");
    ASSERT_TRUE(r.RunScript()) << r.sim->Log().toStdString();
    EXPECT_EQ(r.Alerts(), QStringList());
    // The zone keeps 54 mm (54 m at 1:1000) right of the plan for the area table.
    if (c.roomRight) { EXPECT_GE(r.Var("X2"), r.work.Xmax() + 54 - 1e-6); }
    PAD_EXPECT_SHEET(r, "sheet.dxf", c.align, !c.a3, out);
    const QStringList texts = out.split(u'\n');
    for (const QString& t : c.want) EXPECT_TRUE(texts.contains("T:" + t)) << t.toStdString() << "\n" << out.toStdString();
    for (const QString& t : c.absent) EXPECT_FALSE(texts.contains("T:" + t)) << t.toStdString();
    EXPECT_EQ(out.contains("Confirm executarea"), !c.cu);
  }
}

TEST(PadDraw, ALongNameTakesTwoLinesAndTextsReachTheDrawingUnchanged) {
  PadRun r;
  ASSERT_TRUE(r.Load("pad_property.csv"));
  const QString odd = "x \"q\" a\\b; c\\n ș ț ă";
  r.a.NumePrenumAut = "Popescu-Ionescu Maria Magdalena Alexandra, Seria RO-B-F nr. 1234/2010 " + odd;
  r.a.PfaAut = "PFA " + odd;
  r.a.TitluLin1 = "Plan " + odd;
  r.a.DateStr = "18.12.2026 " + odd + QString(1100, u'z') + odd;  // a text the script writes in pieces
  auto* land = r.work.GetImobil(0)->GetParcelaTeren();
  auto sp = land->SubParceleList.GetSubParcela(1);
  sp.FMentiuni = ReplaceCtrlChars("rest " + odd);  // as stored
  land->SubParceleList.SetSubParcela(1, sp);
  ASSERT_TRUE(r.Write());
  EXPECT_EQ(lsptestkit::CheckScript(r.a.FNent), "");
  ASSERT_TRUE(r.RunScript()) << r.sim->Log().toStdString();
  EXPECT_TRUE(r.Script().contains("(setq ATxt_2 ")) << "the long date is written in pieces";
  PAD_EXPECT_SHEET(r, "odd.dxf", paSusJos, true, out);
  const QStringList texts = out.split(u'\n');
  EXPECT_TRUE(texts.contains("T:Executant:")) << out.toStdString();
  EXPECT_TRUE(texts.contains("T:" + r.a.NumePrenumAut) || texts.contains("T:Popescu-Ionescu Maria Magdalena Alexandra,Seria RO-B-F nr.1234/2010 " + odd))
      << out.toStdString();
  EXPECT_TRUE(texts.contains("T:" + r.a.PfaAut)) << out.toStdString();
  EXPECT_TRUE(texts.contains("T:" + r.a.TitluLin1)) << out.toStdString();
  EXPECT_TRUE(texts.contains("T:Data: " + r.a.DateStr)) << out.toStdString();
  // The note is an MTEXT: its backslashes stand there as MTEXT escapes.
  EXPECT_TRUE(texts.contains("T:\\pxqj;\\W0.90;rest " + QString(odd).replace("\\", "\\\\"))) << out.toStdString();
}

TEST(PadDraw, RunTwiceLeavesOneSheetOneSetOfCrossesOneNorthArrow) {
  PadRun r;
  ASSERT_TRUE(r.Load("pad_property.csv"));
  ASSERT_TRUE(r.Write());
  ASSERT_TRUE(r.RunScript()) << r.sim->Log().toStdString();
  ASSERT_TRUE(r.RunScript()) << r.sim->Log().toStdString();
  const QString dump = r.sim->s.Dump();
  EXPECT_EQ(lsptestkit::TopInserts(dump, "CJxcoo"), 4);
  EXPECT_EQ(lsptestkit::TopInserts(dump, "Nord1"), 1);
  EXPECT_EQ(lsptestkit::TopInserts(dump, "*U"), 1);
  PAD_EXPECT_SHEET(r, "twice.dxf", paSusJos, true, out);
}

// The same with a North block whose name holds Romanian letters: the 7-bit
// script names it with escapes, the drawing holds the letters, and the rerun
// still finds the first copy.
TEST(PadDraw, RunTwiceLeavesOneNorthArrowNamedWithRomanianLetters) {
  PadRun r;
  const QString name = QString::fromUtf8("Nord ă ş ţ ș ț");
  ASSERT_TRUE(QFile::copy(r.a.BlkNord, r.dir.filePath(name + ".dwg")));
  r.a.BlkNord = r.dir.filePath(name + ".dwg");
  ASSERT_TRUE(r.Load("pad_property.csv"));
  ASSERT_TRUE(r.Write());
  auto inserts = [&] {
    int n = 0;
    for (const QString& l : r.sim->s.Dump().split(u'\n'))
      if (!l.startsWith(u' ') && l.contains(" INSERT ") && l.contains("2=\"" + name + "\"", Qt::CaseInsensitive)) ++n;
    return n;
  };
  for (int run = 1; run <= 2; ++run) {
    ASSERT_TRUE(r.RunScript()) << r.sim->Log().toStdString();
    EXPECT_EQ(r.sim->s.Errors(), 0) << r.sim->Log().toStdString();
    EXPECT_EQ(inserts(), 1) << "run " << run;
    EXPECT_EQ(lsptestkit::TopInserts(r.sim->s.Dump(), "CJxcoo"), 4) << "run " << run;
  }
}

TEST(PadDraw, ALandscapeColumnUnder120mmIsRefused) {
  for (const double w : {119.9, 120.0}) {
    PadRun r;
    ASSERT_TRUE(r.Load("pad_property.csv"));
    r.prop[cadastre::ppLatTabFormatA3] = w;
    EXPECT_EQ(r.Write(true), w >= 120) << w;
    EXPECT_EQ(r.nrErr, w >= 120 ? 0 : 1) << w;
    EXPECT_EQ(QFileInfo::exists(r.a.FNent), w >= 120) << w;
  }
}

TEST(PadDraw, APlanTooBigOrTooSmallIsToldAndTheSheetStillDrawn) {
  struct Case {
    double scpl;
    const char* alert;
  } cases[] = {
      {200, "Atenţie: Dimensiunea necesară pentru zona de desen a PAD-ului pentru scara 1:200 depăşeşte spaţiul ce "
            "poate fi alocat pentru formatul hârtiei A4!\nÎncadrarea desenului PAD în formatul A4 poate fi făcută "
            "pentru scara 1:"},
      {5000, "Atenţie: Zona de desen pentru scara 1:5000 este mult prea mică! Scara recomandată pentru acest desen "
             "este de 1:"},
  };
  for (const Case& c : cases) {
    PadRun r;
    ASSERT_TRUE(r.Load("pad_property.csv"));
    r.a.scpl = c.scpl;
    ASSERT_TRUE(r.Write());
    ASSERT_TRUE(r.RunScript()) << r.sim->Log().toStdString();
    const QStringList alerts = r.Alerts();
    ASSERT_EQ(alerts.size(), 1) << r.sim->Log().toStdString();
    EXPECT_TRUE(alerts[0].startsWith(c.alert)) << alerts[0].toStdString();
    const QString proposed = alerts[0].mid(QString(c.alert).size()).chopped(1);
    EXPECT_TRUE(proposed.toInt() > 0 && proposed.toInt() != int(c.scpl)) << alerts[0].toStdString();
    EXPECT_EQ(lsptestkit::TopInserts(r.sim->s.Dump(), "*U"), 1);
  }
}

// The zone's entities only, never the North arrow, only the named layers;
// an export that fails leaves the old file as it was.
TEST(PadDraw, TheDxfExportOfThePlanZone) {
  PLOVIT_REQUIRE_TOOL("ogrinfo");
  struct Case {
    QStringList lays;
    QString version;
    QStringList layers;  // of the exported features
  } cases[] = {
      {{}, "2000", {"CLADIRI", "IMOBIL", "TEXTE"}},
      {{"imobil", " "}, "", {"IMOBIL"}},
  };
  for (const Case& c : cases) {
    PadRun r;
    ASSERT_TRUE(r.Load("pad_property.csv"));
    // Far outside the zone.
    ASSERT_TRUE(r.sim->Run("(entmake '((0 . \"LINE\") (8 . \"IMOBIL\") (10 0.0 0.0 0.0) (11 1.0 1.0 0.0)))"));
    r.a.FNdxf = r.dir.filePath("sub dir \"x\"/PAD.dxf");
    ASSERT_TRUE(QDir().mkpath(QFileInfo(r.a.FNdxf).path()));
    PadWriteFile(r.a.FNdxf, "old");
    r.a.TineLay = c.lays;
    r.a.ExpVerDxf = c.version;
    ASSERT_TRUE(r.Write());
    EXPECT_EQ(lsptestkit::CheckScript(r.a.FNent), "");
    // The second run finds the first one's North arrow in the zone.
    ASSERT_TRUE(r.RunScript()) << r.sim->Log().toStdString();
    ASSERT_TRUE(r.RunScript()) << r.sim->Log().toStdString();
    QString raw;
    const auto feats = cadsimtest::Ogr(r.a.FNdxf, &raw);
    QStringList layers;
    for (const auto& [h, f] : feats) {
      if (!layers.contains(f.layer)) layers << f.layer;
      EXPECT_FALSE(f.geometry.startsWith("LINESTRING (0 0")) << raw.toStdString();
    }
    layers.sort();
    EXPECT_EQ(layers, c.layers) << raw.toStdString();
    EXPECT_FALSE(raw.contains("Nord1", Qt::CaseInsensitive)) << raw.toStdString();
    EXPECT_FALSE(QFileInfo::exists(r.dir.filePath("sub dir \"x\"/PAD.new.dxf")));
  }
  PadRun r;
  ASSERT_TRUE(r.Load("pad_property.csv"));
  r.a.FNdxf = r.dir.filePath("PAD.dxf");
  PadWriteFile(r.a.FNdxf, "old");
  r.a.ExpVerDxf = "R99";
  r.a.SenderHandle = 77;
  ASSERT_TRUE(r.Write());
  EXPECT_FALSE(r.RunScript());
  EXPECT_TRUE(r.sim->Log().contains("DXFOUT: version \"R99\" is not offered")) << r.sim->Log().toStdString();
  EXPECT_EQ(PadFileBytes(r.a.FNdxf), QByteArray("old"));
  // The caller hears of a finished script only at its normal end.
  EXPECT_FALSE(r.sim->Log().contains("FILE_SAVED"));
}

TEST(PadDraw, ThePlotTheSigningRunAndTheRefusedPlots) {
  PLOVIT_REQUIRE_TOOL("qpdf");
  {
    PadRun r;
    ASSERT_TRUE(r.Load("pad_property.csv"));
    r.a.FNpdf = r.dir.filePath("Anexa \"PAD\".pdf");
    PadWriteFile(r.a.FNpdf, "old");
    r.a.DriverPdf = "DWG To PDF.pc3";
    r.a.FormatA4 = "ISO A4 (210.00 x 297.00 MM)";
    r.a.FormatA3 = "ISO A3 (420.00 x 297.00 MM)";
    r.a.StilPrint = "monochrome.ctb";
    r.a.SignPdf = true;
    ASSERT_TRUE(r.Write());
    EXPECT_EQ(lsptestkit::CheckScript(r.a.FNent), "");
    ASSERT_TRUE(r.RunScript()) << r.sim->Log().toStdString();
    ASSERT_EQ(r.sim->s.plotLog.size(), 1);
    const QString plot = r.sim->s.plotLog[0];
    EXPECT_TRUE(plot.startsWith("plot device=\"DWG To PDF.pc3\" paper=\"ISO A4 (210.00 x 297.00 MM)\" units=M "
                                "orient=PORTRAIT area=W (")) << plot.toStdString();
    EXPECT_TRUE(plot.contains(" scale=1=0.5 style=\"monochrome.ctb\" file=\"" + r.dir.filePath("Anexa \"PAD\".new.pdf")))
        << plot.toStdString();
    const auto check = plovit::test::Run("qpdf", {"--check", r.a.FNpdf});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
    const auto pages = plovit::test::Run("qpdf", {"--show-npages", r.a.FNpdf});
    EXPECT_EQ(pages.out.trimmed(), "1");
    EXPECT_FALSE(QFileInfo::exists(r.dir.filePath("Anexa \"PAD\".new.pdf")));
    const QString start = "startapp \"" + QCoreApplication::applicationFilePath() + "\" \"/SG\" \"" + r.a.FNpdf + "\" \"PAD\"";
    EXPECT_TRUE(r.sim->log.contains(start)) << r.sim->Log().toStdString();
  }
  {
    PLOVIT_REQUIRE_TOOL("pdfinfo");
    PadRun r;
    ASSERT_TRUE(r.Load("pad_long_remarks.csv"));
    r.a.FNpdf = r.dir.filePath("A3.pdf");
    r.a.DriverPdf = "DWG To PDF.pc3";
    r.a.FormatA4 = "ISO A4 (210.00 x 297.00 MM)";
    r.a.FormatA3 = "ISO A3 (420.00 x 297.00 MM)";
    r.a.StilPrint = "monochrome.ctb";
    ASSERT_TRUE(r.Write(true));
    ASSERT_TRUE(r.RunScript()) << r.sim->Log().toStdString();
    ASSERT_EQ(r.sim->s.plotLog.size(), 1);
    EXPECT_TRUE(r.sim->s.plotLog[0].contains("paper=\"ISO A3 (420.00 x 297.00 MM)\" units=M orient=LANDSCAPE"))
        << r.sim->s.plotLog[0].toStdString();
    const auto info = plovit::test::Run("pdfinfo", {r.a.FNpdf});
    EXPECT_TRUE(QString::fromUtf8(info.out).contains(QRegularExpression("Pages:\\s+1\\n"))) << info.out.toStdString();
    EXPECT_TRUE(info.out.contains("1190.55 x 841.89 pts")) << info.out.toStdString();
    EXPECT_FALSE(r.sim->Log().contains("startapp"));
  }
  struct Refused {
    const char* what;
    QString device, paper, style, message;
  } refused[] = {
      {"no device", "Plotter 9", "ISO A4 (210.00 x 297.00 MM)", "monochrome.ctb",
       "Driverul de imprimantă selectat „Plotter 9” nu există! Printarea în fişierul PDF nu a fost efectuată."},
      {"no paper", "DWG To PDF.pc3", "ISO A5", "monochrome.ctb",
       "Formatul hârtiei selectate „ISO A5” pentru driverul de imprimantă „DWG To PDF.pc3” nu există! Printarea în "
       "fişierul PDF nu a fost efectuată."},
      {"no style", "DWG To PDF.pc3", "ISO A4 (210.00 x 297.00 MM)", "color.ctb",
       "Stilul de imprimare selectat „color.ctb” nu există! Printarea în fişierul PDF nu a fost efectuată."},
  };
  for (const Refused& c : refused) {
    PadRun r;
    ASSERT_TRUE(r.Load("pad_property.csv"));
    r.a.FNpdf = r.dir.filePath("PAD.pdf");
    PadWriteFile(r.a.FNpdf, "old");
    r.a.DriverPdf = c.device;
    r.a.FormatA4 = c.paper;
    r.a.StilPrint = c.style;
    r.a.SignPdf = true;
    ASSERT_TRUE(r.Write());
    ASSERT_TRUE(r.RunScript()) << r.sim->Log().toStdString();
    EXPECT_EQ(r.Alerts(), QStringList{c.message}) << c.what;
    EXPECT_TRUE(r.sim->s.plotLog.isEmpty()) << c.what;
    EXPECT_EQ(PadFileBytes(r.a.FNpdf), QByteArray("old")) << c.what;
    EXPECT_FALSE(r.sim->Log().contains("startapp")) << c.what;
  }
}

TEST(PadDraw, TheClosingOfTheScript) {
  for (const bool writable : {true, false}) {
    PadRun r;
    ASSERT_TRUE(r.Load("pad_property.csv"));
    r.a.SenderHandle = 4242;
    r.a.AddSaveCfg = true;
    r.a.AddCmdSave = true;
    r.a.AddCmdClose = true;
    r.sim->s.dwg.path = writable ? r.dir.filePath("plan.dxf") : r.dir.filePath("no/such/plan.dxf");
    ASSERT_TRUE(r.Write());
    ASSERT_TRUE(r.RunScript()) << r.sim->Log().toStdString();
    EXPECT_TRUE(r.sim->log.contains("c:+SaveCfg"));
    EXPECT_EQ(r.sim->log.contains("qqsm 4242 FILE_SAVED"), writable) << r.sim->Log().toStdString();
    EXPECT_TRUE(r.sim->s.closed);
  }
  // A script that cannot be saved: false, and nothing to run.
  PadRun r;
  ASSERT_TRUE(r.Load("pad_property.csv"));
  r.a.FNent = r.dir.filePath("no/such/folder/PAD.lsp");
  EXPECT_FALSE(r.Write());
  EXPECT_EQ(r.nrErr, 0);
  EXPECT_FALSE(QFileInfo::exists(r.a.FNent));
}
