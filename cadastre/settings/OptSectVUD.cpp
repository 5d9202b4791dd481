#include <QDate>

#include "FisUtil.h"
#include "OptIniKeys.h"
#include "OptWorkVUD.h"
#include "ConvVal.h"
#include "FctStr.h"

namespace plovit::cadastre {

namespace {

// clang-format off
const char* const kOptNotaDatePers = "În aplicarea prevederilor legale pentru protecţia persoanelor cu privire la prelucrarea datelor cu caracter personal şi libera circulaţie a acestor date, titularul declară că este de acord cu prelucrarea şi publicarea datelor cu caracter personal colectate în cadrul procesului de înregistrare sistematică.";
const char* const kOptDeclTitular = "TOT_NDA_CER_PERS declar(ăm) că sunt(em) de acord cu înregistrarea în cartea funciară a dreptului de proprietate asupra imobilului cu ID nr. ID_TEREN reprezentând . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . cu suprafaţa diminuată de DIF_SUP şi cu amplasamentul stabilit conform înţelegerii dintre proprietarii imobilelor din sectorul cadastral nr. NR_SECT_CAD.";
// clang-format on

void OptInitPages(std::array<TOptPrnPaper, 3>& pages) {
  for (int i = 0; i < 3; ++i) {
    TPrnPaper& p = pages[i];
    p.Init(puMM, false);
    if (i == 0) {
      p.ChangePageToLandscape();
      p.MgChenStg = 7, p.MgChenDre = 7, p.MgChenSus = 20, p.MgChenJos = 10;
    } else {
      p.MgChenStg = 20, p.MgChenDre = 7, p.MgChenSus = 15, p.MgChenJos = 15;
    }
  }
}

void OptInitFonts10(std::array<TFontProp, 10>& fonts) {
  for (int i = 0; i < 10; ++i) {
    TFontProp& f = fonts[i];
    f = {QStringLiteral("Times New Roman"), 9, false, false, false, 0};
    if (i == 0 || i == 3 || i == 6) f.Size = 12, f.IsBold = true;
    if (i == 1 || i == 4 || i == 7) f.Size = 10;
    if (i == 9) f.Name = QStringLiteral("Arial");
  }
}

// CfgTab3Anx2 is stored with the elements 5 and 7 of its header lines and
// widths exchanged (the order of older versions).
void OptSwapCols57(TCfgTab& t) {
  if (t.NrCol <= 7) return;
  t.HeadLin1.swapItemsAt(5, 7);
  t.HeadLin2.swapItemsAt(5, 7);
  t.HeadLin3.swapItemsAt(5, 7);
  t.DimCol.swapItemsAt(5, 7);
}

const QString kOptNotaSubTipCopie = QStringLiteral("NotaSubTipCopie");

QString OptFoldUpper(const QString& text) { return QString::fromLatin1(UnicodeToAscii(text)).toUpper(); }

}  // namespace

const QStringList& TOptSectCad::CfgTabSections() {
  static const QStringList s = {
      QStringLiteral("CfgTab1Anx2_V3"), QStringLiteral("CfgTab1UIAnx2_V3"), QStringLiteral("CfgTabFC1Anx2_V3"),
      QStringLiteral("CfgTabFC2Anx2_V3"), QStringLiteral("CfgTab2Anx2_V3"), QStringLiteral("CfgTab3Anx2_V3"),
      QStringLiteral("CfgTab45Anx2_V3"), QStringLiteral("CfgTabAnx3"), QStringLiteral("CfgTab1Anx4"),
      QStringLiteral("CfgTab2Anx4"), QStringLiteral("CfgTab3Anx5")};
  return s;
}

const TOptSectCad& TOptSectCad::Defaults() {
  // The defaults are all constants: built once, copied after (a sector work
  // is opened for every file a UAT reads).
  static const TOptSectCad kDefaults = [] {
    TOptSectCad o{TBare{}};
    o.SetDefaults();
    return o;
  }();
  return kDefaults;
}

void TOptSectCad::Init() { *this = Defaults(); }

void TOptSectCad::SetDefaults() {
  InitShared();
  WorkTipActSpec = false;
  SaveTipActSpec = true;
  AddActObsCGxml = true;
  SortRegCGxml = true;
  CnpCuiNecCGxml = true;
  MutaObsPersCGxml = true;
  SetAnDataActCGxml = false;
  FiltrMentParc = QStringLiteral("localizare\r\n");
  RenFilesFise = true;
  SchCnfNumePers = true;
  OmitMsgDblTP = QString();
  DrawIdTeren = true;
  IncIdTeren = false;
  DrawNrConstr = true;
  ConAddIdTeren = false;
  DrawSupConstr = true;
  DrawPers = false;
  OnlyFirstPers = false;
  OnlyMaxSupPers = false;
  DrawInfoSupl = false;
  DrawSectCad = true;
  DrawIdElectr = true;
  DrawNrCad = false;
  DrawNrCf = false;
  DrawNrTarla = true;
  DrawNrParc = true;
  DrawTitluProp = true;
  DrawSupParc = true;
  FormatSectCad = QString::fromUtf8("SC:...");
  FormatIdElectr = QString::fromUtf8("IE:...");
  FormatNrCad = QString::fromUtf8("NC:...");
  FormatNrCf = QString::fromUtf8("CF:...");
  FormatNrTarla = QString::fromUtf8("T:...");
  FormatNrParc = QString::fromUtf8("P:...");
  FormatTitluProp = QString::fromUtf8("TP:...");
  FormatSupParc = QString::fromUtf8("...");
  DrawOrizEti = false;
  EvitEtiSmin = false;
  EtiSmin = 25.0;
  DrawEtiDr = true;
  DrawEtiHb = true;
  PozAutoEti = true;
  PozOutEti = true;
  BlkNrSC = QString::fromUtf8("NrSC.dwg");
  AtribNrSC = QString::fromUtf8("NR");
  LngMaxAtr = 9.7;
  DrawContestCul = false;
  CulImobContest = 30;
  SelStareContest = QString::fromUtf8("Oricare");
  LstLayDraw.Init(DefLaySC());
  SaveCGxml = true;
  SaveShp = true;
  SaveNrPostShp = true;
  SaveFiseDate = true;
  SaveOpis = true;
  SaveOpisXLS = true;
  SaveRegCad = true;
  OrdImobRegCad = true;
  SaveActeImob = false;
  SaveRTF = true;
  SavePDF = true;
  AddActeAnx4 = true;
  EvitPrevAddActe = false;
  SignPdf = true;
  SaveImobZIP = true;
  MaxSizeZIP = 499;
  ClearDir = true;
  ConfirmScr = true;
  AddSemn = true;
  WriteCnpCuiNec = true;
  ComplObsTitlDef = true;
  WriteIEtoCfCad = true;
  DirFormatAnx = QString::fromUtf8("NUME_UAT_SNR_SECT_TIP_ANEXA livrare-partiala-nr1");
  AddRectifToDir = QString::fromUtf8(" (rectificate)");
  OptInitPages(PrnPaperAnx);
  OptInitFonts10(FontAnx);
  SpLinTxtTab = 1.0;
  NotaSubCodDoc = QString();
  NotaSubTipDoc = QString::fromUtf8("Spre publicare");
  NotaSubInreg = QString::fromUtf8("PAG_NR - Înregistrare sistematică UAT_IMOB, Sector cadastral nr. NR_SECT, anul AN_LUCR");
  NotaSubInregOpisUAT = QString::fromUtf8("PAG_NR - Înregistrare sistematică UAT_IMOB, anul AN_LUCR");
  TextNumeAnx2 = QString::fromUtf8("Anexa nr. 2");
  TextTitluAnx2 = QString::fromUtf8("REGISTRUL CADASTRAL AL IMOBILELOR");
  TextTitluFCAnx2 = QString::fromUtf8("FOAIE COLECTIVĂ");
  TextNrSectAnx2 = QString::fromUtf8("Sector cadastral nr. NR_SECT_CAD");
  TextTipZonaAnx2 = QString::fromUtf8("Zonă cooperativizată/necooperativizată (TIP_ZONA)");
  SortPersAnx2 = true;
  TextNumeAnx3 = QString::fromUtf8("Anexa nr. 3");
  TextTitluAnx3 = QString::fromUtf8("OPISUL ALFABETIC AL TITULARILOR DREPTURILOR REALE DE PROPRIETATE, AL POSESORILOR ŞI AL ALTOR DEŢINĂTORI");
  AccTextObsAnx3 = QStringLiteral("Proprietar neidentificat\r\nProprietar decedat\r\n");
  TextNumeAnx4 = QString::fromUtf8("Anexa nr. 5");
  TextTitluAnx4 = QString::fromUtf8("FIŞA DE DATE A IMOBILULUI");
  TextNrSectAnx4 = QString::fromUtf8("Sector cadastral nr. NR_SECT_CAD");
  TextIdImobAnx4 = QString::fromUtf8("ID imobil ID_TEREN");
  TextTitluDeclAnx4 = QString::fromUtf8("Declaraţia titularului(ilor) dreptului de proprietate:");
  TextPosesorAnx4 = QString::fromUtf8("Posesor(i)");
  TextTitularAnx4 = QString::fromUtf8("Titular(i) drept de proprietate");
  TextReprezPrestAnx4 = QString::fromUtf8("Reprezentantul Prestatorului");
  SortPersAnx4 = true;
  NotaDatePers = QLatin1Char('\t') + QString::fromUtf8(kOptNotaDatePers);
  ScrNotaDatePers = false;
  TextDeclTitularAnx4 = QLatin1Char('\t') + QString::fromUtf8(kOptDeclTitular);
  ScrDeclPropProcMax = false;
  ComplDeclProp = true;
  ComplDeclProcMax = true;
  CfgTabs = {DefCfgTab1Anx2(), DefCfgTab1UIAnx2(), DefCfgTabFC1Anx2(), DefCfgTabFC2Anx2(),
             DefCfgTab2Anx2(), DefCfgTab3Anx2(), DefCfgTab45Anx2(), DefCfgTabOpisAnx3(),
             DefCfgTab1Anx4(), DefCfgTab2Anx4(), DefCfgTab3Anx4()};
  OptContest.Init();
  OptNrCrt.Init();
  CfgTabNCA.Init();
  OptTabParc.Init();
  OptTabIdent.Init();
}

template <class V, class Self>
void TOptSectCad::Keys(V& v, Self& o) {
  OptWorkHeadKeys(v, o);
  v.b(QStringLiteral("WorkTipActSpec"), o.WorkTipActSpec);
  v.b(QStringLiteral("SaveTipActSpec"), o.SaveTipActSpec);
  v.b(QStringLiteral("AddActObsCGxml"), o.AddActObsCGxml);
  v.b(QStringLiteral("SortRegCGxml"), o.SortRegCGxml);
  v.b(QStringLiteral("CnpCuiNecCGxml"), o.CnpCuiNecCGxml);
  v.b(QStringLiteral("MutaObsPersCGxml"), o.MutaObsPersCGxml);
  v.b(QStringLiteral("SetAnDataActCGxml"), o.SetAnDataActCGxml);
  v.x(QStringLiteral("FiltrMentParc"), o.FiltrMentParc);
  v.b(QStringLiteral("RenFilesFise"), o.RenFilesFise);
  v.b(QStringLiteral("SchCnfNumePers"), o.SchCnfNumePers);
  OptWorkCheckKeys(v, o);
  v.x(QStringLiteral("OmitMsgDblTP"), o.OmitMsgDblTP);
  v.b(QStringLiteral("DrawIdTeren"), o.DrawIdTeren);
  v.b(QStringLiteral("IncIdTeren"), o.IncIdTeren);
  v.b(QStringLiteral("DrawNrConstr"), o.DrawNrConstr);
  v.b(QStringLiteral("ConAddIdTeren"), o.ConAddIdTeren);
  v.b(QStringLiteral("DrawSupConstr"), o.DrawSupConstr);
  v.b(QStringLiteral("DrawPers"), o.DrawPers);
  v.b(QStringLiteral("OnlyFirstPers"), o.OnlyFirstPers);
  v.b(QStringLiteral("OnlyMaxSupPers"), o.OnlyMaxSupPers);
  v.b(QStringLiteral("DrawInfoSupl"), o.DrawInfoSupl);
  v.b(QStringLiteral("DrawSectCad"), o.DrawSectCad);
  v.b(QStringLiteral("DrawIdElectr"), o.DrawIdElectr);
  v.b(QStringLiteral("DrawNrCad"), o.DrawNrCad);
  v.b(QStringLiteral("DrawNrCf"), o.DrawNrCf);
  v.b(QStringLiteral("DrawNrTarla"), o.DrawNrTarla);
  v.b(QStringLiteral("DrawNrParc"), o.DrawNrParc);
  v.b(QStringLiteral("DrawTitluProp"), o.DrawTitluProp);
  v.b(QStringLiteral("DrawSupParc"), o.DrawSupParc);
  v.q(QStringLiteral("FormatSectCad"), o.FormatSectCad);
  v.q(QStringLiteral("FormatIdElectr"), o.FormatIdElectr);
  v.q(QStringLiteral("FormatNrCad"), o.FormatNrCad);
  v.q(QStringLiteral("FormatNrCf"), o.FormatNrCf);
  v.q(QStringLiteral("FormatNrTarla"), o.FormatNrTarla);
  v.q(QStringLiteral("FormatNrParc"), o.FormatNrParc);
  v.q(QStringLiteral("FormatTitluProp"), o.FormatTitluProp);
  v.q(QStringLiteral("FormatSupParc"), o.FormatSupParc);
  v.b(QStringLiteral("DrawOrizEti"), o.DrawOrizEti);
  v.b(QStringLiteral("EvitEtiSmin"), o.EvitEtiSmin);
  v.r(QStringLiteral("EtiSmin"), o.EtiSmin);
  v.b(QStringLiteral("DrawEtiDr"), o.DrawEtiDr);
  v.b(QStringLiteral("DrawEtiHb"), o.DrawEtiHb);
  v.b(QStringLiteral("PozAutoEti"), o.PozAutoEti);
  v.b(QStringLiteral("PozOutEti"), o.PozOutEti);
  v.t(QStringLiteral("BlkNrSC"), o.BlkNrSC);
  v.t(QStringLiteral("AtribNrSC"), o.AtribNrSC);
  v.r(QStringLiteral("LngMaxAtr"), o.LngMaxAtr);
  v.b(QStringLiteral("DrawContestCul"), o.DrawContestCul);
  v.i(QStringLiteral("CulImobContest"), o.CulImobContest);
  v.t(QStringLiteral("SelStareContest"), o.SelStareContest);
  OptLayKeys(v, o.LstLayDraw);
  v.b(QStringLiteral("SaveCGxml"), o.SaveCGxml);
  v.b(QStringLiteral("SaveShp"), o.SaveShp);
  v.b(QStringLiteral("SaveNrPostShp"), o.SaveNrPostShp);
  v.b(QStringLiteral("SaveFiseDate"), o.SaveFiseDate);
  v.b(QStringLiteral("SaveOpis"), o.SaveOpis);
  v.b(QStringLiteral("SaveOpisXLS"), o.SaveOpisXLS);
  v.b(QStringLiteral("SaveRegCad"), o.SaveRegCad);
  v.b(QStringLiteral("OrdImobRegCad"), o.OrdImobRegCad);
  v.b(QStringLiteral("SaveActeImob"), o.SaveActeImob);
  v.b(QStringLiteral("SaveRTF"), o.SaveRTF);
  v.b(QStringLiteral("SavePDF"), o.SavePDF);
  v.b(QStringLiteral("AddActeAnx4"), o.AddActeAnx4);
  v.b(QStringLiteral("EvitPrevAddActe"), o.EvitPrevAddActe);
  v.b(QStringLiteral("SignPdf"), o.SignPdf);
  v.b(QStringLiteral("SaveImobZIP"), o.SaveImobZIP);
  v.i(QStringLiteral("MaxSizeZIP"), o.MaxSizeZIP);
  v.b(QStringLiteral("ClearDir"), o.ClearDir);
  v.b(QStringLiteral("ConfirmScr"), o.ConfirmScr);
  v.b(QStringLiteral("AddSemn"), o.AddSemn);
  v.b(QStringLiteral("WriteCnpCuiNec"), o.WriteCnpCuiNec);
  v.b(QStringLiteral("ComplObsTitlDef"), o.ComplObsTitlDef);
  v.b(QStringLiteral("WriteIEtoCfCad"), o.WriteIEtoCfCad);
  v.t(QStringLiteral("DirFormatAnx"), o.DirFormatAnx);
  v.q(QStringLiteral("AddRectifToDir"), o.AddRectifToDir);
  OptFontKeys(v, o.FontAnx.data(), int(o.FontAnx.size()));
  v.r(QStringLiteral("SpLinTxtTab"), o.SpLinTxtTab);
  v.q(QStringLiteral("NotaSubCodDoc"), o.NotaSubCodDoc);
  v.q(QStringLiteral("NotaSubTipDoc"), o.NotaSubTipDoc);
  v.q(QStringLiteral("NotaSubInreg"), o.NotaSubInreg);
  v.q(QStringLiteral("NotaSubInregOpisUAT"), o.NotaSubInregOpisUAT);
  v.q(QStringLiteral("TextNumeAnx2"), o.TextNumeAnx2);
  v.q(QStringLiteral("TextTitluAnx2"), o.TextTitluAnx2);
  v.q(QStringLiteral("TextTitluFCAnx2"), o.TextTitluFCAnx2);
  v.q(QStringLiteral("TextNrSectAnx2"), o.TextNrSectAnx2);
  v.q(QStringLiteral("TextTipZonaAnx2"), o.TextTipZonaAnx2);
  v.b(QStringLiteral("SortPersAnx2"), o.SortPersAnx2);
  v.q(QStringLiteral("TextNumeAnx3"), o.TextNumeAnx3);
  v.q(QStringLiteral("TextTitluAnx3"), o.TextTitluAnx3);
  v.x(QStringLiteral("AccTextObsAnx3"), o.AccTextObsAnx3);
  v.q(QStringLiteral("TextNumeAnx4"), o.TextNumeAnx4);
  v.q(QStringLiteral("TextTitluAnx4"), o.TextTitluAnx4);
  v.q(QStringLiteral("TextNrSectAnx4"), o.TextNrSectAnx4);
  v.q(QStringLiteral("TextIdImobAnx4"), o.TextIdImobAnx4);
  v.q(QStringLiteral("TextTitluDeclAnx4"), o.TextTitluDeclAnx4);
  v.q(QStringLiteral("TextPosesorAnx4"), o.TextPosesorAnx4);
  v.q(QStringLiteral("TextTitularAnx4"), o.TextTitularAnx4);
  v.q(QStringLiteral("TextReprezPrestAnx4"), o.TextReprezPrestAnx4);
  v.b(QStringLiteral("SortPersAnx4"), o.SortPersAnx4);
  v.x(QStringLiteral("NotaDatePers"), o.NotaDatePers);
  v.b(QStringLiteral("ScrNotaDatePers"), o.ScrNotaDatePers);
  v.x(QStringLiteral("TextDeclTitularAnx4"), o.TextDeclTitularAnx4);
  v.b(QStringLiteral("ScrDeclPropProcMax"), o.ScrDeclPropProcMax);
  v.b(QStringLiteral("ComplDeclProp"), o.ComplDeclProp);
  v.b(QStringLiteral("ComplDeclProcMax"), o.ComplDeclProcMax);
}

void TOptSectCad::ReadFromIniFile(const TIniFis* ini, const QString& s, const QString& sEC,
                                  const QString& sNCRT, const QString& sNCA, const QString& sTP,
                                  const QString& sTI) {
  if (!ini) return;
  Init();
  OptIniReader r{*ini, s};
  Keys(r, *this);
  for (int i = 0; i < 3; ++i)
    PrnPaperAnx[i].ReadFromIniFile(ini, QStringLiteral("PrnPaperAnx") + QString::number(i), false);
  // The key of older versions wins over the current one.
  if (ini->ValueExists(s, kOptNotaSubTipCopie)) NotaSubTipDoc = ini->ReadStringGhili(s, kOptNotaSubTipCopie, QString());
  const QStringList& sections = CfgTabSections();
  for (int i = 0; i < int(CfgTabs.size()); ++i) CfgTabs[i].ReadFromIniFile(ini, sections[i]);
  if (ini->SectionExists(sections[5])) OptSwapCols57(CfgTabs[5]);
  OptContest.ReadFromIniFile(ini, sEC);
  OptNrCrt.ReadFromIniFile(ini, sNCRT);
  CfgTabNCA.ReadFromIniFile(ini, sNCA);
  OptTabParc.ReadFromIniFile(ini, sTP);
  OptTabIdent.ReadFromIniFile(ini, sTI);
}

void TOptSectCad::WriteToIniFile(TIniFis* ini, const QString& s, const QString& sEC, const QString& sNCRT,
                                 const QString& sNCA, const QString& sTP, const QString& sTI) const {
  if (!ini) return;
  ini->DeleteKey(s, kOptNotaSubTipCopie);
  OptIniWriter w{*ini, s};
  Keys(w, *this);
  for (int i = 0; i < 3; ++i) PrnPaperAnx[i].WriteToIniFile(ini, QStringLiteral("PrnPaperAnx") + QString::number(i));
  const QStringList& sections = CfgTabSections();
  for (int i = 0; i < int(CfgTabs.size()); ++i) {
    if (i == 5) {
      TCfgTab stored = CfgTabs[i];
      OptSwapCols57(stored);
      stored.WriteToIniFile(ini, sections[i]);
    } else {
      CfgTabs[i].WriteToIniFile(ini, sections[i]);
    }
  }
  OptContest.WriteToIniFile(ini, sEC);
  OptNrCrt.WriteToIniFile(ini, sNCRT);
  CfgTabNCA.WriteToIniFile(ini, sNCA);
  OptTabParc.WriteToIniFile(ini, sTP);
  OptTabIdent.WriteToIniFile(ini, sTI);
}

void TOptSectCad::DeleteKeysTromIniFile(TIniFis* ini, const QString& s) const {
  if (!ini) return;
  OptIniDeleter d{*ini, s};
  Keys(d, *this);
  ini->DeleteKey(s, kOptNotaSubTipCopie);
}

QStringList TOptSectCad::KeyNames() {
  OptIniKeyLister l;
  const TOptSectCad o;
  Keys(l, o);
  return l.keys;
}

double TOptSectCad::GetPageUtilWidth(int indexAnx) const {
  if (indexAnx < 0 || indexAnx > 2) return 0;
  const TPrnPaper& p = PrnPaperAnx[indexAnx];
  return p.WpagMM() - p.MgChenStg - p.MgChenDre;
}

double TOptSectCad::GetFactScWidth(int indexAnx, bool scaleCol, double wTot) const {
  if (!scaleCol || !(wTot > 0) || indexAnx < 0 || indexAnx > 2) return 1;
  return GetPageUtilWidth(indexAnx) / wTot;
}

QString TOptSectCad::FilterObsPers(const QString& value) const {
  if (AccTextObsAnx3.trimmed().isEmpty()) return value;
  const QString v = OptFoldUpper(value);
  // One accepted note a line, whatever ends its lines.
  for (const QString& it : SplitTextLines(OptFoldUpper(AccTextObsAnx3)))
    if (!it.isEmpty() && v.contains(it)) return value;
  return QString();
}

int TOptSectCad::GetCountProces(int n, int p, bool saveShp, bool saveNrPostShp, bool signPdfSC, bool signAnx2,
                                bool signAnx3, bool signAnx4, bool excelAvailable) const {
  const bool text = SaveRTF || SavePDF;
  int c = n;
  if (SaveFiseDate && text && SavePDF) c = (signPdfSC && signAnx4) ? 8 * n : 7 * n;
  if (SaveActeImob) c += n;
  if (SaveRegCad && text) {
    c += 10;
    if (SavePDF) c += n + 1 + ((signPdfSC && signAnx2) ? 1 : 0);
  }
  if (SaveOpis && (text || (SaveOpisXLS && excelAvailable))) {
    c += 10;
    if (SavePDF) c += p / 16 + 2 + ((signPdfSC && signAnx3) ? 1 : 0);
  }
  if (saveShp) c += 20 + (saveNrPostShp ? 5 : 0);
  if (ClearDir) c += 10;
  return c;
}

QString TOptSectCad::GetLayName(int index, int32_t sirSupUAT, int32_t siruta, const QString& numeUAT,
                                const QString& nrSect) const {
  return LayNameFromList(LstLayDraw, index, sirSupUAT, siruta, numeUAT, true, nrSect);
}

QString TOptSectCad::GetDirNameAnx(int32_t sirSupUAT, int32_t siruta, const QString& numeUAT,
                                   const QString& nrSect, const QString& tipAnexa, const QDate& dataLucr,
                                   bool addRectif) const {
  QString s = DirFormatAnx;
  if (!s.isEmpty()) {
    s = OptFillUatPlaceholders(s, sirSupUAT, siruta, numeUAT);
    s.replace(QLatin1String("NR_SECT"), nrSect);
    s.replace(QLatin1String("AN_LUCR"), OptYearText(dataLucr));
    s.replace(QLatin1String("TIP_ANEXA"), tipAnexa);
  }
  if (addRectif && !AddRectifToDir.isEmpty()) s += AddRectifToDir;
  return BlankBadNameChars(s).trimmed();
}

QString TOptSectCad::GetTextInfoSupl(const QString& sectNr, const QString& nrIE, const QString& nrCad,
                                     const QString& nrCF, const QString& nrTarla, const QString& catNrParc,
                                     const QString& nrTitlu, double supParc) const {
  QString t;
  OptAddInfoItem(t, DrawSectCad, FormatSectCad, sectNr);
  OptAddInfoItem(t, DrawIdElectr, FormatIdElectr, nrIE);
  OptAddInfoItem(t, DrawNrCad, FormatNrCad, nrCad);
  OptAddInfoItem(t, DrawNrCf, FormatNrCf, nrCF);
  OptAddInfoItem(t, DrawNrTarla, FormatNrTarla, nrTarla);
  OptAddInfoItem(t, DrawNrParc, FormatNrParc, catNrParc);
  OptAddInfoItem(t, DrawTitluProp, FormatTitluProp, nrTitlu);
  OptAddAreaItem(t, DrawSupParc, FormatSupParc, supParc);
  return OptEndInfoText(t);
}

QString TOptSectCad::GetTextIdentCad(const QString& nrIE, const QString& nrCad, const QString& nrCF) const {
  QString t;
  OptAddInfoItem(t, DrawIdElectr, FormatIdElectr, nrIE);
  OptAddInfoItem(t, DrawNrCad, FormatNrCad, nrCad);
  OptAddInfoItem(t, DrawNrCf, FormatNrCf, nrCF);
  return OptEndInfoText(t);
}

}  // namespace plovit::cadastre
