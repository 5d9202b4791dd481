// The multiple-cadastre pages: a record with every field off its default goes
// through the four pages and back equal (disabled controls included), and
// the sections its writer produces are equal by python3's configparser; the
// enabling rules as case rows; the filter mapping; one page's defaults leave
// the others alone.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QListWidget>
#include <QSpinBox>

#include "PagesCadMulti.h"
#include "WorkPageGroup.h"
#include "WorkPageTexts.h"
#include "Pages3TestUtil.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
using pages3test::C;

namespace {

// Every field the pages edit away from Init.
cadastre::TOptCadMulti OffDefaultsCM() {
  cadastre::TOptCadMulti r;
  r.WorkWithPts = !r.WorkWithPts;
  r.SaveFileBak = !r.SaveFileBak;
  r.SortPersImp = !r.SortPersImp;
  r.ExtAllNode = !r.ExtAllNode;
  r.SelFirstErr = !r.SelFirstErr;
  r.OrdMsgErrTip = !r.OrdMsgErrTip;
  r.EvitSelImobErr = !r.EvitSelImobErr;
  r.UseAcroPdf = false;  // its dependant stays enabled only through the save of disabled controls
  r.ShowAcroTB = true;
  r.PriorityChk = 2;
  r.PriorityPdf = 3;
  for (int e = 0; e < cadastre::kOmitErrCount; ++e) r.LstOmitErr[e] = OmitErrItemsCM()[e] >= 0;
  r.DrawNrParc = false;
  r.IncNrParc = true;
  r.DrawNrConstr = !r.DrawNrConstr;
  r.DrawSupConstr = !r.DrawSupConstr;
  r.DrawPers = false;
  r.OnlyFirstPers = true;
  r.DrawInfoSupl = false;
  r.DrawIdElectr = !r.DrawIdElectr;
  r.DrawNrCad = !r.DrawNrCad;
  r.DrawNrCf = !r.DrawNrCf;
  r.DrawNrTarla = !r.DrawNrTarla;
  r.DrawNrParcela = !r.DrawNrParcela;
  r.DrawTitluProp = !r.DrawTitluProp;
  r.DrawSupParc = !r.DrawSupParc;
  r.FormatIdElectr = QStringLiteral("E=...");
  r.FormatNrCad = QStringLiteral("C=...");
  r.FormatNrCf = QStringLiteral("F=...");
  r.FormatNrTarla = QStringLiteral("t...");
  r.FormatNrParcela = QStringLiteral("p...");
  r.FormatTitluProp = QStringLiteral("tp ...");
  r.FormatSupParc = QStringLiteral("... mp");
  r.DrawOrizEti = !r.DrawOrizEti;
  r.EvitEtiSmin = !r.EvitEtiSmin;
  r.EtiSmin = 12.5;
  r.DrawEtiDr = !r.DrawEtiDr;
  r.PozAutoEti = false;
  r.PozOutEti = !r.PozOutEti;
  for (int i = 0; i < r.LstLayDraw.GetCountLay(); ++i) {
    cadastre::TItemLay& l = r.LstLayDraw.LstItems[i];
    l.Nume = QStringLiteral("Strat_%1").arg(i);
    l.Cul = 200 + i;
    l.Gros = i % 2 ? 0.35 : -1;
  }
  r.SaveCPxml = !r.SaveCPxml;
  r.SaveRTF = !r.SaveRTF;
  r.SavePDF = !r.SavePDF;
  r.SaveDocFinPDF = false;
  r.AddActeDocFin = !r.AddActeDocFin;
  r.AddPadDocFin = !r.AddPadDocFin;
  r.NrPadDocFin = 1;
  r.IdxFisDovAchit = 11;
  r.IdxFisCertifFisc = 12;
  r.IdxFisActIdent = 13;
  r.IdxFisExtrasCf = 14;
  r.IdxFisOrgAct = 15;
  r.IdxFisAlteActe = 100;
  r.ClearCPxml = !r.ClearCPxml;
  r.ClearRtf = !r.ClearRtf;
  r.ClearDxf = !r.ClearDxf;
  r.ClearZip = !r.ClearZip;
  r.ClearBak = !r.ClearBak;
  r.ClearLog = !r.ClearLog;
  r.ClearPdf = !r.ClearPdf;
  r.ConfirmScr = !r.ConfirmScr;
  r.DirFormatImob = QStringLiteral("NR_LUCR NUME_UAT");
  r.FisFormatPIT = QStringLiteral("PIT TOT_NUME_FIS");
  return r;
}

}  // namespace

TEST(OptPagesCM, RecordOffItsDefaultsComesBackEqualAndWritesTheSameSection) {
  const cadastre::TOptCadMulti in = OffDefaultsCM();
  ASSERT_FALSE(in == cadastre::TOptCadMulti());
  TOptPagesCM pages;
  pages.LoadOptCadMulti(in);
  // Several of the loaded controls are disabled and still give their values.
  EXPECT_FALSE(C<QCheckBox>(pages, "CheckBoxShowAcroTbCM")->isEnabled());
  EXPECT_FALSE(C<QWidget>(pages, "EditFormatNrCadCM")->isEnabled());
  EXPECT_FALSE(C<QWidget>(pages, "SpinEditIdxFisAlteActeCM")->isEnabled());
  cadastre::TOptCadMulti out;
  out.PriorityChk = 4;  // overwritten by Init first
  pages.SaveOptCadMulti(out);
  EXPECT_TRUE(out == in);
  EXPECT_EQ(out.LstLayDraw.LstItems, in.LstLayDraw.LstItems);

  QTemporaryDir dir;
  const QString a = dir.filePath("a.ini"), b = dir.filePath("b.ini");
  const QString sec = QStringLiteral("VUD CM options");
  ASSERT_TRUE(pages3test::WriteIni(a, [&](TIniFis* ini) { in.WriteToIniFile(ini, sec); }));
  ASSERT_TRUE(pages3test::WriteIni(b, [&](TIniFis* ini) { out.WriteToIniFile(ini, sec); }));
  PLOVIT_REQUIRE_TOOL("python3");
  const auto r = pages3test::CompareSections(a, b, {sec});
  EXPECT_EQ(r.exitCode, 0) << r.out.constData() << r.err.constData();
}

TEST(OptPagesCM, FilterEntriesWithoutAnItemAreSavedOff) {
  cadastre::TOptCadMulti in;
  in.LstOmitErr.fill(true);  // as a settings file may hold them
  TOptPagesCM pages;
  pages.LoadOptCadMulti(in);
  TOptCadMulti out;
  pages.SaveOptCadMulti(out);
  for (int e = 0; e < cadastre::kOmitErrCount; ++e) EXPECT_EQ(out.LstOmitErr[e], OmitErrItemsCM()[e] >= 0) << e;
  auto* list = C<QListWidget>(pages, "CheckListBoxOmitErrCM");
  ASSERT_EQ(list->count(), 20);
  for (int h : {0, 2, 5, 18}) EXPECT_FALSE(list->item(h)->flags() & Qt::ItemIsUserCheckable) << h;
  // The points item follows the points switch.
  C<QCheckBox>(pages, "CheckBoxWorkWithPtsCM")->setChecked(false);
  EXPECT_FALSE(list->item(1)->flags() & Qt::ItemIsEnabled);
  C<QCheckBox>(pages, "CheckBoxWorkWithPtsCM")->setChecked(true);
  EXPECT_TRUE(list->item(1)->flags() & Qt::ItemIsEnabled);
}

// Each rule of the drawing and documents pages: the boxes set, the controls
// that must be enabled and those that must not.
TEST(OptPagesCM, EnablingRules) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, bool>> set;
    std::vector<const char*> enabled, disabled;
  };
  const std::vector<Case> cases = {
      {"no label source",
       {{"CheckBoxDrawNrParcCM", false}, {"CheckBoxDrawNrConstrCM", false}, {"CheckBoxDrawSupConstrCM", false},
        {"CheckBoxDrawPersCM", false}, {"CheckBoxDrawInfoSuplCM", false}, {"CheckBoxEvitEtiSminCM", true}},
       {},
       {"CheckBoxDrawOrizEtiCM", "CheckBoxEvitEtiSminCM", "EditRealEtiSminCM", "CheckBoxIncNrParcCM",
        "CheckBoxOnlyFirstPersCM", "CheckBoxDrawNrCfCM", "EditFormatNrCfCM"}},
      {"only building area",
       {{"CheckBoxDrawNrParcCM", false}, {"CheckBoxDrawNrConstrCM", false}, {"CheckBoxDrawSupConstrCM", true},
        {"CheckBoxDrawPersCM", false}, {"CheckBoxDrawInfoSuplCM", false}, {"CheckBoxEvitEtiSminCM", true}},
       {"CheckBoxDrawOrizEtiCM", "CheckBoxEvitEtiSminCM", "EditRealEtiSminCM"},
       {"CheckBoxIncNrParcCM"}},
      {"information with one pair off",
       {{"CheckBoxDrawInfoSuplCM", true}, {"CheckBoxDrawNrCadCM", false}, {"CheckBoxDrawNrCfCM", true}},
       {"CheckBoxDrawNrCadCM", "EditFormatNrCfCM"},
       {"EditFormatNrCadCM"}},
      {"auto placing off", {{"CheckBoxPozAutoEtiCM", false}}, {}, {"CheckBoxPozOutEtiCM"}},
      {"final documents off",
       {{"CheckBoxSaveDocFinPdfCM", false}, {"CheckBoxAddActeDocFinCM", true}, {"CheckBoxAddPadDocFinCM", true}},
       {},
       {"CheckBoxAddActeDocFinCM", "CheckBoxAddPadDocFinCM", "SpinEditIdxFisDovAchitCM", "SpinEditNrPadDocFinCM",
        "LabelUnitSpinEditNrPadDocFinCM"}},
      {"PAD annex without the deeds",
       {{"CheckBoxSaveDocFinPdfCM", true}, {"CheckBoxAddActeDocFinCM", false}, {"CheckBoxAddPadDocFinCM", true}},
       {"SpinEditNrPadDocFinCM", "LabelUnitSpinEditNrPadDocFinCM"},
       {"SpinEditIdxFisDovAchitCM", "LabelSpinEditIdxFisAlteActeCM"}},
      {"deeds without the PAD annex",
       {{"CheckBoxSaveDocFinPdfCM", true}, {"CheckBoxAddActeDocFinCM", true}, {"CheckBoxAddPadDocFinCM", false}},
       {"SpinEditIdxFisDovAchitCM", "LabelSpinEditIdxFisAlteActeCM"},
       {"SpinEditNrPadDocFinCM"}},
      {"acrobat off", {{"CheckBoxUseAcroPdfCM", false}}, {}, {"CheckBoxShowAcroTbCM"}},
  };
  for (const Case& c : cases) {
    TOptPagesCM pages;
    pages.LoadOptCadMulti(TOptCadMulti());
    for (const auto& [n, v] : c.set) C<QCheckBox>(pages, n)->setChecked(v);
    for (const char* n : c.enabled) EXPECT_TRUE(C<QWidget>(pages, n)->isEnabled()) << c.what << ": " << n;
    for (const char* n : c.disabled) EXPECT_FALSE(C<QWidget>(pages, n)->isEnabled()) << c.what << ": " << n;
  }
}

TEST(OptPagesCM, DefaultsOfOnePageLeaveTheOthers) {
  const TOptCadMulti in = OffDefaultsCM();
  const QStringList keys = TOptPagesCM().Keys();
  for (const QString& key : keys) {
    const QByteArray k = key.toLatin1();
    const char* page = k.constData();
    TOptPagesCM pages;
    pages.LoadOptCadMulti(in);
    pages.LoadOptCadMulti(TOptCadMulti(), page);
    TOptCadMulti out;
    pages.SaveOptCadMulti(out);
    // The page's own fields are back to Init, the other pages' as loaded.
    TOptPagesCM ref;
    ref.LoadOptCadMulti(in);
    TOptCadMulti def, mixed;
    ref.LoadOptCadMulti(def, page);
    ref.SaveOptCadMulti(mixed);
    EXPECT_TRUE(out == mixed) << page;
    EXPECT_FALSE(out == in) << page;
    EXPECT_FALSE(out == def) << page;
  }
  // The drawing page alone: the layers go back to their defaults, the saved formats stay.
  TOptPagesCM pages;
  pages.LoadOptCadMulti(in);
  pages.LoadOptCadMulti(TOptCadMulti(), "cm_saveindwg");
  TOptCadMulti out;
  pages.SaveOptCadMulti(out);
  EXPECT_EQ(out.LstLayDraw.LstItems, cadastre::TOptCadMulti().LstLayDraw.LstItems);
  EXPECT_EQ(out.DirFormatImob, in.DirFormatImob);
  EXPECT_EQ(out.PriorityChk, in.PriorityChk);
  EXPECT_EQ(out.LstOmitErr, in.LstOmitErr);
  EXPECT_EQ(out.DrawNrParc, cadastre::TOptCadMulti().DrawNrParc);
}
