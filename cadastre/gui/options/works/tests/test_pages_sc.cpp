// The sector pages: a record with every field off its default through all
// pages and back equal (configparser compares the six sections the writer
// produces); the enabling rules as case rows; the "şi alţii" exclusivity;
// the state combo; the contest lists cleaned in the record and the memo; the
// register columns; the assigned-numbers figures; the twin questions; the
// annex texts' stored form; one page's defaults leave the others.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>

#include "PagesSector.h"
#include "WorkPageGroup.h"
#include "WorkPageTexts.h"
#include "Pages3TestUtil.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
using pages3test::C;

namespace {

const QString kSC = QStringLiteral("VUD SC options"), kEC = QStringLiteral("VUD EC options"),
              kNCRT = QStringLiteral("VUD NCRT options"), kNCA = QStringLiteral("CfgTabNCA"),
              kTP = QStringLiteral("VUD TP options"), kTI = QStringLiteral("VUD TI options");

void Flip(bool& b) { b = !b; }

TFontProp Font(int k) {
  TFontProp f;
  f.Name = QStringLiteral("Font %1").arg(k);
  f.Size = 7 + k;
  f.IsItalic = true;
  f.HasColor = true;
  f.Color = 0x102030u + uint32_t(k);
  return f;
}

void Shift(TPrnPaper& p, double d) {
  p.MgChenStg += d;
  p.MgChenDre += d / 2;
}

void Widen(cadastre::TCfgTab& t, double d) {
  if (!t.DimCol.isEmpty()) t.DimCol[0] += d;
}

cadastre::TOptSectCad OffDefaultsSC() {
  cadastre::TOptSectCad r;
  for (bool* b : {&r.WorkWithPts, &r.SaveFileBak, &r.WorkTipActSpec, &r.SaveTipActSpec, &r.AddActObsCGxml,
                  &r.SortRegCGxml, &r.CnpCuiNecCGxml, &r.MutaObsPersCGxml, &r.SetAnDataActCGxml, &r.RenFilesFise,
                  &r.SchCnfNumePers, &r.ExtAllNode, &r.SelFirstErr, &r.OrdMsgErrTip, &r.EvitSelImobErr,
                  &r.UseAcroPdf, &r.ShowAcroTB, &r.DrawIdTeren, &r.IncIdTeren, &r.DrawNrConstr, &r.ConAddIdTeren,
                  &r.DrawSupConstr, &r.DrawPers, &r.DrawInfoSupl, &r.DrawSectCad, &r.DrawIdElectr, &r.DrawNrCad,
                  &r.DrawNrCf, &r.DrawNrTarla, &r.DrawNrParc, &r.DrawTitluProp, &r.DrawSupParc, &r.DrawOrizEti,
                  &r.EvitEtiSmin, &r.DrawEtiDr, &r.DrawEtiHb, &r.PozAutoEti, &r.PozOutEti, &r.DrawContestCul,
                  &r.SaveCGxml, &r.SaveShp, &r.SaveNrPostShp, &r.SaveFiseDate, &r.SaveOpis, &r.SaveOpisXLS,
                  &r.SaveRegCad, &r.OrdImobRegCad, &r.SaveActeImob, &r.SaveRTF, &r.SavePDF, &r.AddActeAnx4,
                  &r.EvitPrevAddActe, &r.SignPdf, &r.SaveImobZIP, &r.ClearDir, &r.ConfirmScr, &r.AddSemn,
                  &r.WriteCnpCuiNec, &r.ComplObsTitlDef, &r.WriteIEtoCfCad, &r.SortPersAnx2, &r.SortPersAnx4,
                  &r.ScrNotaDatePers, &r.ScrDeclPropProcMax, &r.ComplDeclProp, &r.ComplDeclProcMax})
    Flip(*b);
  // Both "şi alţii" variants set: loading keeps both.
  r.OnlyFirstPers = r.OnlyMaxSupPers = true;
  r.FiltrMentParc = QStringLiteral("localizare\r\nvezi plan");
  r.PriorityChk = 1;
  r.PriorityPdf = 4;
  r.LstOmitErr.fill(true);
  r.OmitMsgDblTP = QStringLiteral("TP 0\r\nTP 00\r\n");
  r.FormatSectCad = QStringLiteral("S ...");
  r.FormatIdElectr = QStringLiteral("I ...");
  r.FormatNrCad = QStringLiteral("N ...");
  r.FormatNrCf = QStringLiteral("C ...");
  r.FormatNrTarla = QStringLiteral("T ...");
  r.FormatNrParc = QStringLiteral("P ...");
  r.FormatTitluProp = QStringLiteral("Ti ...");
  r.FormatSupParc = QStringLiteral("... m2");
  r.EtiSmin = 40.5;
  r.BlkNrSC = QStringLiteral("Blocuri/Sector.dwg");
  r.AtribNrSC = QStringLiteral("NRS");
  r.LngMaxAtr = 12.3;
  r.CulImobContest = 1;
  r.SelStareContest = QString::fromUtf8("Respinsă");
  for (int i = 0; i < r.LstLayDraw.GetCountLay(); ++i) {
    r.LstLayDraw.LstItems[i].Nume = QStringLiteral("[COD_SIRSUP]_L%1").arg(i);
    r.LstLayDraw.LstItems[i].Cul = 255 - i;
    r.LstLayDraw.LstItems[i].Gros = 0.13;
  }
  r.MaxSizeZIP = 1024;
  r.DirFormatAnx = QStringLiteral("NUME_UAT NR_SECT");
  r.AddRectifToDir = QStringLiteral(" (rect)");
  for (size_t i = 0; i < 3; ++i) Shift(r.PrnPaperAnx[i], 1.0 + double(i));
  for (size_t i = 0; i < 10; ++i) r.FontAnx[i] = Font(int(i));
  r.SpLinTxtTab = 2.5;
  r.NotaSubCodDoc = QStringLiteral("Cod \\{7\\}");
  r.NotaSubTipDoc = QStringLiteral("Documente finale");
  r.NotaSubInreg = QString::fromUtf8("PAG_NR\\par Înregistrare\\tab UAT_IMOB");
  r.NotaSubInregOpisUAT = QStringLiteral("C:\\opis {x}");
  r.TextNumeAnx2 = QStringLiteral("Anexa 2b");
  r.TextTitluAnx2 = QStringLiteral("REGISTRU");
  r.TextTitluFCAnx2 = QStringLiteral("FOAIE");
  r.TextNrSectAnx2 = QStringLiteral("Sector NR_SECT_CAD");
  r.TextTipZonaAnx2 = QStringLiteral("Zona TIP_ZONA");
  r.TextNumeAnx3 = QStringLiteral("Anexa 3b");
  r.TextTitluAnx3 = QStringLiteral("OPIS");
  r.AccTextObsAnx3 = QStringLiteral("Neidentificat\r\nDecedat");
  r.TextNumeAnx4 = QStringLiteral("Anexa 5b");
  r.TextTitluAnx4 = QStringLiteral("FISA");
  r.TextNrSectAnx4 = QStringLiteral("Sector X");
  r.TextIdImobAnx4 = QStringLiteral("ID X");
  r.TextTitluDeclAnx4 = QStringLiteral("Declaratie");
  r.TextPosesorAnx4 = QStringLiteral("Posesori");
  r.TextTitularAnx4 = QStringLiteral("Titulari");
  r.TextReprezPrestAnx4 = QStringLiteral("Reprezentant");
  r.NotaDatePers = QStringLiteral("\tNota\r\n\r\ncu rand gol\r\n");
  r.TextDeclTitularAnx4 = QStringLiteral("\tDeclar ID_TEREN");
  for (size_t i = 0; i < r.CfgTabs.size(); ++i) Widen(r.CfgTabs[i], 1.5 + double(i));
  cadastre::TOptContest& c = r.OptContest;
  c.TipOper = QStringLiteral("A\\nB");
  c.TipActe = QStringLiteral("T.P.\\nC.V.C.");
  c.TipConf = QStringLiteral("cadastru");
  c.TipStare = QString::fromUtf8("Introdusă\\nRespinsă");
  Flip(c.ElimDiaStari);
  c.FisModelAnx8 = QStringLiteral("Modele/cerere.doc");  // not RTF: its PDF switch is disabled and still saved
  c.DirCerRectif = QStringLiteral("Cereri");
  Flip(c.SavePDF);
  Flip(c.ConfirmScr);
  c.FisReg = QStringLiteral("/tmp/registru.csv");
  Flip(c.SaveModifToFis);
  std::swap(c.RegEvidCols[3], c.RegEvidCols[7]);
  c.RegEvidCols[0].Utilizat = false;
  c.RegEvidCols[5].ColName = QStringLiteral("Obiect");
  Shift(c.PrnPaperAnx, 2);
  for (size_t i = 0; i < 3; ++i) c.FontAnx[i] = Font(20 + int(i));
  c.TextNumeAnx = QStringLiteral("Anexa 8");
  c.TextTitluAnx = QStringLiteral("REGISTRUL CERERILOR");
  c.TextNumeCom = QStringLiteral("Comisia");
  c.TextPresed = QStringLiteral("Presedinte");
  c.TextSemnAut = QStringLiteral("(semnatura)");
  c.TextData = QStringLiteral("Data:");
  c.AddSerNrAut = false;
  Flip(c.AddPfa);
  Flip(c.ScrNrPag);
  Widen(c.CfgTabAnxEC, 3);
  r.OptNrCrt.TipPoz = 0;
  r.OptNrCrt.ProcDistEti = 33.25;
  r.OptNrCrt.BlkNrCrt = QStringLiteral("Blocuri/Crt.dwg");
  r.OptNrCrt.AtribNrCrt = QStringLiteral("CRT");
  r.OptNrCrt.LngMaxAtr = 7.5;
  cadastre::TCfgTabNCA& n = r.CfgTabNCA;
  Widen(n.CfgTab, 4);
  n.ColData1 = cadastre::cdtIdTeren;
  n.ColData2 = cadastre::cdtNrCrt;
  n.Font = QStringLiteral("DejaVu Sans;DejaVuSans.ttf");
  n.Htxt = 2.5;
  n.Wcap = 0.9;
  n.Wtxt = 1.25;
  n.MgTxtV = 0.5;
  n.Glin = 0.25;
  n.UseHmax = !n.UseHmax;
  n.Hmax = 150;
  cadastre::TOptTabParc& tp = r.OptTabParc;
  Shift(tp.PrnPaperAnx, 1);
  for (size_t i = 0; i < 3; ++i) tp.FontAnx[i] = Font(30 + int(i));
  for (QString* s : {&tp.TextNumeAnx, &tp.TextTitluAnx, &tp.TextSubTitluAnx, &tp.TextSupTot, &tp.TextVizatCom,
                     &tp.TextPresed, &tp.TextRecepOcpi, &tp.TextSemnInsp, &tp.TextStampOcpi, &tp.TextIntocmExec,
                     &tp.TextSemnExec, &tp.TextData, &tp.TextNotaValab, &tp.TextComplNoProp, &tp.TextComplNoActe})
    *s += QStringLiteral(" x");
  for (bool* b : {&tp.AddSubTitlu, &tp.ComplNoProp, &tp.ComplNoActe, &tp.PrescActe, &tp.ComplIdTeren,
                  &tp.AddDestLaCatFol, &tp.OnlyPropPos, &tp.ActePropPos, &tp.AddSerNrAut, &tp.AddPfa, &tp.ScrNrPag})
    Flip(*b);
  Widen(tp.CfgTabAnxTP, 2);
  cadastre::TOptTabIdent& ti = r.OptTabIdent;
  Shift(ti.PrnPaperAnx, 1.5);
  for (size_t i = 0; i < 3; ++i) ti.FontAnx[i] = Font(40 + int(i));
  for (QString* s : {&ti.TextNumeAnx, &ti.TextTitluAnx, &ti.TextVizatCom, &ti.TextPresed, &ti.TextData,
                     &ti.TextComplNoProp, &ti.TextComplNoActe})
    *s += QStringLiteral(" y");
  for (bool* b : {&ti.ComplNoProp, &ti.ComplNoActe, &ti.PrescActe, &ti.ComplIdTeren, &ti.OnlyPropPos,
                  &ti.ActePropPos, &ti.EvitPersAdrUat, &ti.ScrNrPag})
    Flip(*b);
  Widen(ti.CfgTabAnxTI, 2.5);
  return r;
}

void WriteSC(const cadastre::TOptSectCad& r, TIniFis* ini) { r.WriteToIniFile(ini, kSC, kEC, kNCRT, kNCA, kTP, kTI); }

// Field-group comparison that names what differs.
void ExpectSameSC(const cadastre::TOptSectCad& a, const cadastre::TOptSectCad& b) {
  EXPECT_EQ(a.OptContest, b.OptContest);
  EXPECT_EQ(a.OptNrCrt, b.OptNrCrt);
  EXPECT_EQ(a.CfgTabNCA, b.CfgTabNCA);
  EXPECT_EQ(a.OptTabParc, b.OptTabParc);
  EXPECT_EQ(a.OptTabIdent, b.OptTabIdent);
  EXPECT_EQ(a.CfgTabs, b.CfgTabs);
  EXPECT_EQ(a.FontAnx, b.FontAnx);
  EXPECT_EQ(a.PrnPaperAnx, b.PrnPaperAnx);
  EXPECT_EQ(a.LstLayDraw, b.LstLayDraw);
  EXPECT_EQ(a.LstOmitErr, b.LstOmitErr);
  if (a == b) return;
  // Name the keys that differ.
  TIniFis ia(QString(), true), ib(QString(), true);
  WriteSC(a, &ia);
  WriteSC(b, &ib);
  QStringList diff;
  for (const QString& sec : {kSC, kEC, kNCRT, kNCA, kTP, kTI}) {
    QStringList la, lb;
    ia.ReadSectionValues(sec, la);
    ib.ReadSectionValues(sec, lb);
    for (const QString& l : la)
      if (!lb.contains(l)) diff << sec + QStringLiteral(": ") + l;
  }
  ADD_FAILURE() << "records differ: " << diff.join(QStringLiteral(" | ")).toStdString();
}

}  // namespace

TEST(OptPagesSC, RecordOffItsDefaultsComesBackEqualAndWritesTheSameSections) {
  const cadastre::TOptSectCad in = OffDefaultsSC();
  TOptPagesSC pages;
  pages.LoadOptSectCad(in);
  // Disabled controls, the hidden signing switch and both "şi alţii" boxes.
  EXPECT_FALSE(C<QWidget>(pages, "CheckBoxSaveCerRectifPDF")->isEnabled());
  EXPECT_TRUE(C<QWidget>(pages, "CheckBoxSignPdfSC")->isHidden());
  EXPECT_TRUE(C<QCheckBox>(pages, "CheckBoxOnlyFirstPersSC")->isChecked());
  EXPECT_TRUE(C<QCheckBox>(pages, "CheckBoxOnlyMaxSupPersSC")->isChecked());
  cadastre::TOptSectCad out;
  pages.SaveOptSectCad(out);
  ExpectSameSC(out, in);

  QTemporaryDir dir;
  const QString a = dir.filePath("a.ini"), b = dir.filePath("b.ini");
  ASSERT_TRUE(pages3test::WriteIni(a, [&](TIniFis* ini) { WriteSC(in, ini); }));
  ASSERT_TRUE(pages3test::WriteIni(b, [&](TIniFis* ini) { WriteSC(out, ini); }));
  PLOVIT_REQUIRE_TOOL("python3");
  const auto r = pages3test::CompareSections(a, b, {kSC, kEC, kNCRT, kNCA, kTP, kTI});
  EXPECT_EQ(r.exitCode, 0) << r.out.constData() << r.err.constData();
}

TEST(OptPagesSC, DefaultsLoadAndSaveAsTheyAre) {
  TOptPagesSC pages;
  pages.LoadOptSectCad(TOptSectCad());
  TOptSectCad out;
  out.EtiSmin = 1;
  pages.SaveOptSectCad(out);
  // A saved filter or accepted-texts memo has no final line break; the
  // defaults' own is dropped.
  cadastre::TOptSectCad def;
  def.FiltrMentParc = QStringLiteral("localizare");
  def.AccTextObsAnx3 = QStringLiteral("Proprietar neidentificat\r\nProprietar decedat");
  ExpectSameSC(out, def);
}

TEST(OptPagesSC, DefaultsOfOnePageLeaveTheOthers) {
  const cadastre::TOptSectCad in = OffDefaultsSC();
  TOptPagesSC whole;
  whole.LoadOptSectCad(in);
  TOptSectCad all;
  whole.SaveOptSectCad(all);
  const QStringList keys = TOptPagesSC().Keys();
  for (const QString& key : keys) {
    const QByteArray k = key.toLatin1();
    const char* page = k.constData();
    TOptPagesSC pages;
    pages.LoadOptSectCad(in);
    pages.LoadOptSectCad(TOptSectCad(), page);
    TOptSectCad out;
    pages.SaveOptSectCad(out);
    if (key == QLatin1String("sc_pp_planparc") || key == QLatin1String("sc_pp_savedocs")) {
      EXPECT_TRUE(out == all) << page;
      continue;
    }
    EXPECT_FALSE(out == all) << page;  // the page's own fields went back
    // The page loaded again alone gives the whole record back: the defaults
    // touched no other page.
    pages.LoadOptSectCad(in, page);
    pages.SaveOptSectCad(out);
    ExpectSameSC(out, all);
    EXPECT_TRUE(out == all) << page;
  }
}

TEST(OptPagesSC, EnablingRules) {
  struct Case {
    const char* what;
    std::vector<std::pair<const char*, bool>> set;
    std::vector<const char*> enabled, disabled;
  };
  const std::vector<Case> cases = {
      {"points off", {{"CheckBoxWorkWithPtsSC", false}}, {}, {}},
      {"specific act off", {{"CheckBoxWorkTipActSpecSC", false}}, {}, {"CheckBoxSaveTipActSpecSC"}},
      {"acrobat off", {{"CheckBoxUseAcroPdfSC", false}}, {}, {"CheckBoxShowAcroTbSC"}},
      {"no label source",
       {{"CheckBoxDrawIdTerenSC", false}, {"CheckBoxDrawNrConstrSC", false}, {"CheckBoxDrawSupConstrSC", false},
        {"CheckBoxDrawPersSC", false}, {"CheckBoxDrawInfoSuplSC", false}, {"CheckBoxEvitEtiSminSC", true}},
       {},
       {"CheckBoxDrawOrizEtiSC", "CheckBoxEvitEtiSminSC", "EditRealEtiSminSC", "CheckBoxIncIdTerenSC",
        "CheckBoxConAddIdTerenSC", "CheckBoxOnlyFirstPersSC", "CheckBoxOnlyMaxSupPersSC", "CheckBoxDrawSectCadSC",
        "EditFormatSectCadSC"}},
      {"holders only",
       {{"CheckBoxDrawIdTerenSC", false}, {"CheckBoxDrawNrConstrSC", false}, {"CheckBoxDrawSupConstrSC", false},
        {"CheckBoxDrawPersSC", true}, {"CheckBoxDrawInfoSuplSC", false}, {"CheckBoxEvitEtiSminSC", true}},
       {"CheckBoxDrawOrizEtiSC", "EditRealEtiSminSC", "CheckBoxOnlyFirstPersSC", "CheckBoxOnlyMaxSupPersSC"},
       {}},
      {"information, one pair off",
       {{"CheckBoxDrawInfoSuplSC", true}, {"CheckBoxDrawNrCadSC", false}, {"CheckBoxDrawNrTarlaSC", true}},
       {"CheckBoxDrawNrCadSC", "EditFormatNrTarlaSC"},
       {"EditFormatNrCadSC"}},
      {"auto placing off", {{"CheckBoxPozAutoEtiSC", false}}, {}, {"CheckBoxPozOutEtiSC"}},
      {"contest colour off", {{"CheckBoxDrawContestCulSC", false}}, {},
       {"ColorBoxCulImobContestSC", "ComboBoxSelStareContestSC", "LabelComboBoxSelStareContestSC"}},
      {"contest colour on", {{"CheckBoxDrawContestCulSC", true}},
       {"ColorBoxCulImobContestSC", "ComboBoxSelStareContestSC"}, {}},
      {"no CGxml", {{"CheckBoxSaveCGxmlSC", false}, {"CheckBoxSaveImobZipSC", true}}, {},
       {"CheckBoxSaveImobZipSC", "SpinEditMaxSizeZipSC", "LabelSpinEditMaxSizeZipSC", "LabelUnitSpinEditMaxSizeZipSC"}},
      {"CGxml without ZIP", {{"CheckBoxSaveCGxmlSC", true}, {"CheckBoxSaveImobZipSC", false}},
       {"CheckBoxSaveImobZipSC"}, {"SpinEditMaxSizeZipSC"}},
      {"no PDF", {{"CheckBoxSavePdfSC", false}, {"CheckBoxAddActeAnx4SC", true}}, {},
       {"CheckBoxAddActeAnx4SC", "CheckBoxSignPdfSC", "CheckBoxEvitPrevAddActeSC"}},
      {"PDF without deeds", {{"CheckBoxSavePdfSC", true}, {"CheckBoxAddActeAnx4SC", false}},
       {"CheckBoxAddActeAnx4SC"}, {"CheckBoxEvitPrevAddActeSC"}},
      {"SHP, index, register off",
       {{"CheckBoxSaveShpSC", false}, {"CheckBoxSaveOpisSC", false}, {"CheckBoxSaveRegCadSC", false}}, {},
       {"CheckBoxSaveNrPostShpSC", "CheckBoxSaveOpisXlsSC", "CheckBoxOrdImobRegCadSC"}},
      {"clearing folders", {{"CheckBoxClearDirSC", true}}, {}, {"CheckBoxConfirmScrSC"}},
      {"not clearing folders", {{"CheckBoxClearDirSC", false}}, {"CheckBoxConfirmScrSC"}, {}},
      {"declaration: only when diminished",
       {{"CheckBoxComplDeclPropSC", true}, {"CheckBoxScrDeclPropProcMaxSC", true}}, {},
       {"CheckBoxComplDeclProcMaxSC"}},
      {"declaration filled always",
       {{"CheckBoxComplDeclPropSC", true}, {"CheckBoxScrDeclPropProcMaxSC", false}},
       {"CheckBoxComplDeclProcMaxSC"}, {}},
      {"contest annex signatures off", {{"CheckBoxAddSerNrAutEC", false}}, {}, {"CheckBoxAddPfaEC"}},
      {"NCA without pagination", {{"CheckBoxUseHmaxTabNCA", false}}, {}, {"EditRealHmaxTabNCA"}},
      {"parcel table switches off",
       {{"CheckBoxAddSubTitluTP", false}, {"CheckBoxComplNoPropTP", false}, {"CheckBoxComplNoActeTP", false},
        {"CheckBoxAddSerNrAutTP", false}, {"CheckBoxComplNoPropTI", false}, {"CheckBoxComplNoActeTI", false}},
       {},
       {"EditTextSubTitluAnxTP", "EditTextComplNoPropTP", "EditTextComplNoActeTP", "CheckBoxAddPfaTP",
        "EditTextComplNoPropTI", "EditTextComplNoActeTI"}},
  };
  for (const Case& c : cases) {
    TOptPagesSC pages;
    pages.LoadOptSectCad(TOptSectCad());
    for (const auto& [n, v] : c.set) C<QCheckBox>(pages, n)->setChecked(v);
    for (const char* n : c.enabled) EXPECT_TRUE(C<QWidget>(pages, n)->isEnabled()) << c.what << ": " << n;
    for (const char* n : c.disabled) EXPECT_FALSE(C<QWidget>(pages, n)->isEnabled()) << c.what << ": " << n;
  }
  // The filter's points item, the model file's PDF switch and the current
  // number's distance.
  TOptPagesSC pages;
  cadastre::TOptSectCad r;
  r.WorkWithPts = false;
  r.OptContest.FisModelAnx8 = QStringLiteral("cerere.Rtf");
  r.OptNrCrt.TipPoz = 0;
  pages.LoadOptSectCad(r);
  auto* list = C<QListWidget>(pages, "CheckListBoxOmitErrSC");
  EXPECT_FALSE(list->item(1)->flags() & Qt::ItemIsEnabled);
  for (int h : {0, 2, 5, 7, 11, 24}) EXPECT_FALSE(list->item(h)->flags() & Qt::ItemIsUserCheckable) << h;
  EXPECT_TRUE(C<QWidget>(pages, "CheckBoxSaveCerRectifPDF")->isEnabled());
  C<QLineEdit>(pages, "ButtonedEditFisModelAnx8")->setText(QStringLiteral("cerere.docx"));
  EXPECT_FALSE(C<QWidget>(pages, "CheckBoxSaveCerRectifPDF")->isEnabled());
  EXPECT_FALSE(C<QWidget>(pages, "EditRealProcDistEtiNrCrt")->isEnabled());
  r.OptNrCrt.TipPoz = 4;
  pages.LoadOptSectCad(r, "sc_pp_nrcrt");
  EXPECT_TRUE(C<QWidget>(pages, "EditRealProcDistEtiNrCrt")->isEnabled());
}

TEST(OptPagesSC, OnlyOneAndOthersVariantWhenTheUserTicksIt) {
  TOptPagesSC pages;
  cadastre::TOptSectCad r;
  r.DrawPers = true;
  pages.LoadOptSectCad(r, "sc_saveindwg");
  auto* first = C<QCheckBox>(pages, "CheckBoxOnlyFirstPersSC");
  auto* maxSup = C<QCheckBox>(pages, "CheckBoxOnlyMaxSupPersSC");
  maxSup->click();
  first->click();
  EXPECT_TRUE(first->isChecked());
  EXPECT_FALSE(maxSup->isChecked());
  maxSup->click();
  EXPECT_TRUE(maxSup->isChecked());
  EXPECT_FALSE(first->isChecked());
  // Unticking one leaves the other alone; set in code, both may be on.
  maxSup->click();
  EXPECT_FALSE(first->isChecked());
  first->setChecked(true);
  maxSup->setChecked(true);
  EXPECT_TRUE(first->isChecked());
  cadastre::TOptSectCad out;
  pages.SaveOptSectCad(out);
  EXPECT_TRUE(out.OnlyFirstPers && out.OnlyMaxSupPers);
}

TEST(OptPagesSC, StateComboAndContestListsAreCleaned) {
  TOptPagesSC pages;
  cadastre::TOptSectCad r;
  r.OptContest.TipStare = QString::fromUtf8("Soluţionată\\n\\nIntrodusă\\nSoluţionată");
  r.SelStareContest = QString::fromUtf8("Introdusă");
  pages.LoadOptSectCad(r);
  auto* combo = C<QComboBox>(pages, "ComboBoxSelStareContestSC");
  QStringList items;
  for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
  EXPECT_EQ(items, (QStringList{QString::fromUtf8("Oricare"), QString::fromUtf8("Nealocată"),
                                QString::fromUtf8("Soluţionată"), QString::fromUtf8("Introdusă")}));
  EXPECT_EQ(combo->currentText(), QString::fromUtf8("Introdusă"));

  // Leaving the state list rebuilds the combo, keeping its text.
  auto* stari = C<QPlainTextEdit>(pages, "MemoTipStareContest");
  stari->setPlainText(QString::fromUtf8("Nouă\nNouă\n\nIntrodusă"));
  pages.RebuildStateCombo();
  EXPECT_EQ(combo->count(), 4);
  EXPECT_EQ(combo->itemText(2), QString::fromUtf8("Nouă"));
  EXPECT_EQ(combo->currentText(), QString::fromUtf8("Introdusă"));

  // A list with blanks, control characters, repeats and case variants.
  auto* oper = C<QPlainTextEdit>(pages, "MemoTipOperContest");
  oper->setPlainText(QStringLiteral("  Adaugare   noua \n\nAdaugare   noua\nMUTARE\nmutare\nx\ty\n"));
  cadastre::TOptSectCad out;
  pages.SaveOptSectCad(out);
  EXPECT_EQ(out.OptContest.TipOper, QStringLiteral("Adaugare noua\\nMUTARE\\nmutare\\nxy"));
  EXPECT_EQ(oper->toPlainText(), QStringLiteral("Adaugare   noua\nMUTARE\nmutare\nxy"));
  EXPECT_EQ(out.OptContest.TipStare, QString::fromUtf8("Nouă\\nIntrodusă"));
}

TEST(OptPagesSC, RegisterColumnsFirstRowFixedAndMoves) {
  TOptPagesSC pages;
  cadastre::TOptSectCad r;
  r.OptContest.RegEvidCols[2].ColName = QStringLiteral("Ora*");
  pages.LoadOptSectCad(r);
  auto* list = C<QListWidget>(pages, "CheckListBoxColRegEC");
  auto* up = C<QToolButton>(pages, "ToolButtonMoveUpColRegEC");
  auto* down = C<QToolButton>(pages, "ToolButtonMoveDownColRegEC");
  ASSERT_EQ(list->count(), cadastre::kEvidContestCols);
  EXPECT_FALSE(up->isEnabled());
  EXPECT_FALSE(down->isEnabled());
  list->setCurrentRow(0);
  list->item(0)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(list->item(0)->checkState(), Qt::Checked);
  EXPECT_FALSE(up->isEnabled());
  EXPECT_FALSE(down->isEnabled());
  list->setCurrentRow(1);
  EXPECT_FALSE(up->isEnabled());
  EXPECT_TRUE(down->isEnabled());
  list->setCurrentRow(cadastre::kEvidContestCols - 1);
  EXPECT_TRUE(up->isEnabled());
  EXPECT_FALSE(down->isEnabled());
  // Row 2 (unchecked) moves up to 1 and down to 3 with its state and kind.
  list->setCurrentRow(3);
  list->item(3)->setCheckState(Qt::Unchecked);
  up->click();
  EXPECT_EQ(list->currentRow(), 2);
  up->click();
  EXPECT_EQ(list->currentRow(), 1);
  up->click();  // never above the first row
  EXPECT_EQ(list->currentRow(), 1);
  cadastre::TOptSectCad out;
  pages.SaveOptSectCad(out);
  const cadastre::TRegEvidCols& def = cadastre::TOptSectCad().OptContest.RegEvidCols;
  EXPECT_EQ(out.OptContest.RegEvidCols[0], def[0]);
  EXPECT_EQ(out.OptContest.RegEvidCols[1].TipInfo, def[3].TipInfo);
  EXPECT_FALSE(out.OptContest.RegEvidCols[1].Utilizat);
  EXPECT_EQ(out.OptContest.RegEvidCols[2].TipInfo, def[1].TipInfo);
  EXPECT_EQ(out.OptContest.RegEvidCols[3].ColName, QStringLiteral("Ora"));
}

TEST(OptPagesSC, AssignedNumbersFigures) {
  TOptPagesSC pages;
  pages.LoadOptSectCad(TOptSectCad());
  auto* hmax = C<QDoubleSpinBox>(pages, "EditRealHmaxTabNCA");
  EXPECT_EQ(hmax->toolTip(), QStringLiteral("Hmax = 277.0000"));
  EXPECT_EQ(C<QLabel>(pages, "LabelHrowTabNCA")->text(), QString::fromUtf8("Înălţime rând: 3.2 mm"));
  EXPECT_EQ(C<QLabel>(pages, "LabelWtabTabNCA")->text(), QString::fromUtf8("Lăţime tabel: 32 mm"));
  hmax->setValue(150);
  EXPECT_EQ(hmax->toolTip(), QStringLiteral("Hmax = 150.0000"));
  pages.SetFrameHeight(200);
  hmax->setValue(-10);
  EXPECT_EQ(hmax->toolTip(), QStringLiteral("Hmax = 190.0000"));
  C<QCheckBox>(pages, "CheckBoxUseHmaxTabNCA")->setChecked(false);
  EXPECT_FALSE(hmax->isEnabled());
  EXPECT_EQ(hmax->value(), -10);
  // The table dialog on the working copy: width shown again afterwards,
  // whether or not the dialog was accepted.
  double seenWidth = -1;
  QString seenCaption;
  OptPageDialogs().ConfigTable = [&](QWidget*, TCfgTab& t, double w, double, double, const QString& cap,
                                          const TCfgTab&) {
    seenWidth = w;
    seenCaption = cap;
    t.DimCol[0] = 20;
    return true;
  };
  C<QPushButton>(pages, "ButtonCfgTabNCA")->click();
  EXPECT_EQ(seenWidth, 0);
  EXPECT_EQ(seenCaption, QStringLiteral("Numere cadastrale atribuite"));
  EXPECT_EQ(C<QLabel>(pages, "LabelWtabTabNCA")->text(), QString::fromUtf8("Lăţime tabel: 36 mm"));
  // A data-sheet table is laid out on the data sheet's page.
  cadastre::TOptSectCad r;
  r.PrnPaperAnx[0].MgChenStg = 1;
  pages.LoadOptSectCad(r, "sc_anexe");
  double mg = -1;
  OptPageDialogs().ConfigTable = [&](QWidget*, TCfgTab&, double w, double l, double, const QString& cap,
                                          const TCfgTab&) {
    seenWidth = w;
    mg = l;
    seenCaption = cap;
    return false;
  };
  C<QPushButton>(pages, "ButtonCfgTab2Anx4SC")->click();
  EXPECT_EQ(mg, r.PrnPaperAnx[2].MgChenStg);
  EXPECT_EQ(seenWidth, r.PrnPaperAnx[2].WpagMM());
  EXPECT_EQ(seenCaption, QStringLiteral("Anexa nr. 5"));
  OptPageDialogs() = {};
}

TEST(OptPagesSC, TwinSwitchesAskOnlyAfterTheFirstActivation) {
  int asked386 = 0, asked387 = 0;
  bool answer = true;
  OptPageDialogs().Ask = [&](int n, const QString& text) {
    (n == 386 ? asked386 : asked387)++;
    EXPECT_TRUE(text.startsWith(QString::fromUtf8("Aplicăm această setare"))) << n;
    return answer;
  };
  TOptPagesSC pages;
  cadastre::TOptSectCad r;
  r.OptTabParc.ScrNrPag = false;  // differs from its twin: the first load asks nothing
  pages.LoadOptSectCad(r);
  EXPECT_EQ(asked386 + asked387, 0);
  auto* tp = C<QCheckBox>(pages, "CheckBoxScrNrPagTP");
  auto* ti = C<QCheckBox>(pages, "CheckBoxScrNrPagTI");
  tp->setChecked(true);
  EXPECT_EQ(asked386, 0);
  pages.Activated();
  // "No" leaves the twin.
  answer = false;
  tp->setChecked(false);
  EXPECT_EQ(asked386, 1);
  EXPECT_TRUE(ti->isChecked());
  // Changing it to the twin's state asks nothing.
  tp->setChecked(true);
  EXPECT_EQ(asked386, 1);
  // "Yes" sets the twin without asking back.
  answer = true;
  C<QCheckBox>(pages, "CheckBoxPrescActeTI")->setChecked(false);
  EXPECT_EQ(asked387, 1);
  EXPECT_EQ(asked386, 1);
  EXPECT_FALSE(C<QCheckBox>(pages, "CheckBoxPrescActeTP")->isChecked());
  // A later load asks for each switch that then differs from its twin.
  cadastre::TOptSectCad later;
  later.OptTabIdent.ComplIdTeren = true;
  asked386 = asked387 = 0;
  pages.LoadOptSectCad(later, "sc_pp_tabident");
  // "Scrie prescurtat…" comes back on while page 32 has it off, and the ID
  // column differs too: two questions; answered yes, page 32 follows.
  EXPECT_EQ(asked387, 2);
  EXPECT_EQ(asked386, 0);
  EXPECT_TRUE(C<QCheckBox>(pages, "CheckBoxPrescActeTP")->isChecked());
  EXPECT_TRUE(C<QCheckBox>(pages, "CheckBoxComplIdTerenTP")->isChecked());
  OptPageDialogs() = {};
}

// Texts of the annexes: stored RTF-ready, shown decoded, so a load then a
// save changes nothing; what the user types is escaped.
TEST(OptPagesSC, StoredAnnexTextsSurviveLoadAndSave) {
  cadastre::TOptSectCad r;
  r.TextTitluAnx2 = QString::fromUtf8("REGISTRUL \\{A\\}\\par ANEXĂ\\tab 2");
  r.NotaSubInreg = QStringLiteral("PAG_NR\\par UAT \\}");
  r.NotaSubInregOpisUAT = QStringLiteral("C:\\opis {x}");
  TOptPagesSC pages;
  pages.LoadOptSectCad(r);
  EXPECT_EQ(C<QLineEdit>(pages, "EditTextTitluAnx2SC")->text(), QString::fromUtf8("REGISTRUL {A}\nANEXĂ\t2"));
  EXPECT_EQ(C<QLineEdit>(pages, "EditNotaSubInregOpisUAT")->text(), r.NotaSubInregOpisUAT);
  cadastre::TOptSectCad out;
  pages.SaveOptSectCad(out);
  EXPECT_EQ(out.TextTitluAnx2, r.TextTitluAnx2);
  EXPECT_EQ(out.NotaSubInreg, r.NotaSubInreg);
  EXPECT_EQ(out.NotaSubInregOpisUAT, r.NotaSubInregOpisUAT);
  // Saved twice: the same.
  pages.LoadOptSectCad(out);
  TOptSectCad again;
  pages.SaveOptSectCad(again);
  EXPECT_TRUE(again == out);
  // Typed: a backslash becomes "/", braces are escaped; the UAT note keeps them.
  C<QLineEdit>(pages, "EditTextNumeAnx3SC")->setText(QStringLiteral("Anexa\\3 {b}"));
  C<QLineEdit>(pages, "EditNotaSubInregOpisUAT")->setText(QStringLiteral("Anexa\\3 {b}"));
  pages.SaveOptSectCad(out);
  EXPECT_EQ(out.TextNumeAnx3, QStringLiteral("Anexa/3 \\{b\\}"));
  EXPECT_EQ(out.NotaSubInregOpisUAT, QStringLiteral("Anexa\\3 {b}"));
  EXPECT_EQ(SectStoredToText(out.TextNumeAnx3), QStringLiteral("Anexa/3 {b}"));
}

TEST(OptPagesSC, MemosAttributeNameAndColour) {
  TOptPagesSC pages;
  cadastre::TOptSectCad r;
  r.CulImobContest = 30;
  pages.LoadOptSectCad(r);
  EXPECT_EQ(C<QComboBox>(pages, "ColorBoxCulImobContestSC")->currentIndex(), 29);
  EXPECT_EQ(C<QComboBox>(pages, "ColorBoxCulImobContestSC")->count(), 255);
  auto* memo = C<QPlainTextEdit>(pages, "MemoFiltrMentParcSC");
  memo->setPlainText(QStringLiteral("unu\n\n\ndoi\n"));
  auto* omit = C<QPlainTextEdit>(pages, "MemoOmitMsgDblTitluSC");
  omit->setPlainText(QStringLiteral("0\n\n00\n"));
  C<QComboBox>(pages, "ColorBoxCulImobContestSC")->setCurrentIndex(0);
  cadastre::TOptSectCad out;
  pages.SaveOptSectCad(out);
  EXPECT_EQ(out.FiltrMentParc, QStringLiteral("unu\r\ndoi"));
  EXPECT_EQ(memo->toPlainText(), QStringLiteral("unu\ndoi"));
  EXPECT_EQ(out.OmitMsgDblTP, QStringLiteral("0\r\n00\r\n"));
  EXPECT_EQ(out.CulImobContest, 1);

  struct Case {
    const char* typed;
    const char* left;
  };
  auto* atr = C<QLineEdit>(pages, "EditAtribNrSC");
  for (const Case& c : {Case{"  N,R;X ", "N_R_X"}, Case{"   ", "NR"}, Case{"", "NR"}, Case{"ab", "ab"}}) {
    atr->setText(QString::fromUtf8(c.typed));
    emit atr->editingFinished();
    EXPECT_EQ(atr->text(), QString::fromUtf8(c.left)) << c.typed;
  }
}

// The model file and the register file go to the desktop's opener only when
// they exist and are of the kinds their choosers offer; the register's
// chooser starts at the nearest existing folder and adds ".csv".
TEST(OptPagesSC, FilesOpenedOnlyOfTheirKinds) {
  QTemporaryDir dir;
  for (const char* f : {"cerere.rtf", "tool.sh", "reg.csv", "reg.txt"}) {
    QFile file(dir.filePath(QLatin1String(f)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  QStringList opened;
  OptPageDialogs().OpenWithDesktop = [&](const QString& f) { opened << QFileInfo(f).fileName(); };
  TOptPagesSC pages;
  auto* model = C<QLineEdit>(pages, "ButtonedEditFisModelAnx8");
  auto* fis = C<QLineEdit>(pages, "ButtonedEditFisEC");
  for (const char* f : {"cerere.rtf", "tool.sh", "missing.rtf"}) {
    model->setText(dir.filePath(QLatin1String(f)));
    C<QPushButton>(pages, "ButtonOpenFisModelAnx8")->click();
  }
  for (const char* f : {"reg.csv", "reg.txt"}) {
    fis->setText(dir.filePath(QLatin1String(f)));
    C<QPushButton>(pages, "ButtonOpenFisEC")->click();
  }
  EXPECT_EQ(opened, (QStringList{QStringLiteral("cerere.rtf"), QStringLiteral("reg.csv")}));
  QString start;
  OptPageDialogs().OpenFile = [&](QWidget*, const QString&, const QString& s, const QString&) {
    start = s;
    return dir.filePath("nou");
  };
  fis->setText(dir.filePath("lipsa/alta/reg.csv"));
  C<QPushButton>(pages, "ButtonSelFisEC")->click();
  EXPECT_EQ(QDir(start).absolutePath(), QDir(dir.path()).absolutePath());
  EXPECT_EQ(fis->text(), dir.filePath("nou.csv"));
  OptPageDialogs() = {};
}

// The model and register file edits: the open button shows the file's icon
// while the file exists (the model's relative name taken from the program
// folder), and an edit too narrow for its text has the text as its hint.
TEST(OptPagesSC, FileEditsShowTheFileIconAndTheirWholeTextAsHint) {
  QTemporaryDir prog;
  ASSERT_TRUE(prog.isValid());
  ASSERT_TRUE(QDir(prog.path()).mkpath(QStringLiteral("Modele")));
  for (const char* f : {"Modele/cerere.rtf", "reg.csv"}) {
    QFile file(prog.filePath(QLatin1String(f)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  qputenv("PLOVIT_HOME", prog.path().toUtf8());
  TOptPagesSC pages;
  auto* model = C<QLineEdit>(pages, "ButtonedEditFisModelAnx8");
  auto* fis = C<QLineEdit>(pages, "ButtonedEditFisEC");
  auto* openModel = C<QPushButton>(pages, "ButtonOpenFisModelAnx8");
  auto* openFis = C<QPushButton>(pages, "ButtonOpenFisEC");
  struct Case {
    QLineEdit* edit;
    QPushButton* open;
    QString text;
    bool icon;
  };
  const Case cases[] = {
      {model, openModel, QStringLiteral("Modele/cerere.rtf"), true},
      {model, openModel, prog.filePath(QStringLiteral("Modele/cerere.rtf")), true},
      {model, openModel, QStringLiteral("Modele/lipsa.rtf"), false},
      {model, openModel, QString(), false},
      {fis, openFis, prog.filePath(QStringLiteral("reg.csv")), true},
      {fis, openFis, QStringLiteral("reg.csv"), false},  // a register path is taken as it stands
      {fis, openFis, prog.filePath(QStringLiteral("alt.csv")), false},
  };
  for (const Case& c : cases) {
    c.edit->setText(c.text);
    EXPECT_EQ(!c.open->icon().isNull(), c.icon) << c.text.toStdString();
  }
  // The hint: the whole text while it is wider than the edit.
  for (QLineEdit* e : {model, fis}) {
    const QString longText = prog.filePath(QStringLiteral("un director cu un nume lung/Modele/cerere.rtf"));
    e->resize(e->fontMetrics().horizontalAdvance(longText) / 2, e->height());
    e->setText(longText);
    EXPECT_EQ(e->toolTip(), longText) << e->objectName().toStdString();
    e->setText(QStringLiteral("a.rtf"));
    EXPECT_TRUE(e->toolTip().isEmpty()) << e->objectName().toStdString();
  }
  qunsetenv("PLOVIT_HOME");
}

// Page 21: the fonts and pages of the three annexes as a grid, one row an
// annex (named by its number text), a column for each font and for the page;
// the footnote font below it.
TEST(OptPagesSC, AnnexFontsAndPagesStandInAGrid) {
  TOptPagesSC pages;
  cadastre::TOptSectCad rec;
  rec.TextNumeAnx2 = QStringLiteral("Anexa A");
  rec.TextNumeAnx3 = QStringLiteral("Anexa B");
  rec.TextNumeAnx4 = QStringLiteral("Anexa C");
  pages.LoadOptSectCad(rec);
  auto* box = C<QWidget>(pages, "GridAspectAnxSC");
  ASSERT_NE(box, nullptr);
  auto* grid = qobject_cast<QGridLayout*>(box->layout());
  ASSERT_NE(grid, nullptr);
  const auto cellOf = [grid](QWidget* w) {
    const int i = grid->indexOf(w);
    int r = -1, c = -1, rs = 0, cs = 0;
    if (i >= 0) grid->getItemPosition(i, &r, &c, &rs, &cs);
    return std::pair{r, c};
  };
  const char* const heads[] = {"LabelColFontTitluAnxSC", "LabelColFontTextAnxSC", "LabelColFontTabAnxSC",
                               "LabelColPagAnxSC"};
  for (int k = 0; k < 4; ++k) EXPECT_EQ(cellOf(C<QLabel>(pages, heads[k])), std::pair(0, k + 1)) << heads[k];
  const char* const rows[] = {"Anx2SC", "Anx3SC", "Anx4SC"};
  const char* const names[] = {"Anexa A", "Anexa B", "Anexa C"};
  for (int r = 0; r < 3; ++r) {
    const QByteArray row(rows[r]);
    auto* label = C<QLabel>(pages, ("LabelFont" + row).constData());
    EXPECT_EQ(cellOf(label), std::pair(r + 1, 0));
    EXPECT_EQ(label->text(), QLatin1String(names[r]));
    int k = 1;
    for (const char* col : {"Titlu", "Text", "Tab"})
      EXPECT_EQ(cellOf(C<QPushButton>(pages, ("SizeButtonFont" + QByteArray(col) + row).constData())),
                std::pair(r + 1, k++));
    EXPECT_EQ(cellOf(C<QPushButton>(pages, ("ButtonSetPag" + row).constData())), std::pair(r + 1, 4));
  }
  EXPECT_EQ(grid->indexOf(C<QPushButton>(pages, "SizeButtonFontNotaSubAnxSC")), -1);
  // The font buttons show the fonts they hold.
  EXPECT_EQ(C<QPushButton>(pages, "SizeButtonFontTitluAnx3SC")->text(), rec.FontAnx[3].Name);
}
