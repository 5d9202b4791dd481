#include "GenValueOptVUD.h"

#include <QDir>

#include "FctMat.h"
#include "FctStr.h"
#include "MyIniFis.h"

namespace plovit::documents {

const TItemLay kLayDrawCP[5] = {
    {QStringLiteral("IMOBIL"), 6, -1, QStringLiteral("Limitele imobilelor")},
    {QStringLiteral("CLADIRI"), 3, -1, QString::fromUtf8("Limitele construc\xC5\xA3iilor")},
    {QStringLiteral("TEXT"), 7, -1, QStringLiteral("Texte desen")},
    {QStringLiteral("STATII_SI_ELEMENTE_NOI"), 1, -1, QString::fromUtf8("Sta\xC5\xA3ii, puncte, simboluri, etc.")},
    {QStringLiteral("CAROIAJ_PAD"), 7, -1, QStringLiteral("Caroiaj PAD")}};

// After the layer table: the program-wide value starts with its layers.
bool OptVUDOldLayout = false;
TGenValueOptVUD GenValueOptVUD;

namespace {

const QString kVud = QStringLiteral("VUD options");

QString N(const char* base, int i) { return QLatin1String(base) + QString::number(i); }

}  // namespace

// ---------------------------------------------------------------- layers

void TLstLayDraw::Init(const TItemLay* table, int highest) {
  Items.clear();
  for (int i = 0; i <= highest; ++i) Items.append(table[i]);
}

void TLstLayDraw::ReadFromIniFile(const TIniFis& ini, const QString& s) {
  for (int i = 0; i < Items.size(); ++i) {
    TItemLay& l = Items[i];
    l.Nume = ini.ReadString(s, N("LayNume", i), l.Nume);
    l.Cul = ini.ReadInteger(s, N("LayCul", i), l.Cul);
    l.Gros = ini.ReadFloat(s, N("LayGros", i), l.Gros);
  }
}

// ---------------------------------------------------------------- option groups

void TOptNrPost::Init() {
  TipPoz = 5, ProcDistEti = 50, DistLim = 3;
  BlkNrPost = QStringLiteral("NrPost.dwg"), AtribNrPost = QStringLiteral("NRPOST");
  LngMaxAtr = 5, NoText = QStringLiteral("FN"), CsvTFT = tftTitle, CsvNrZec = 0;
  ChCsv = QStringLiteral(","), AddDenCol = true;
}

void TOptNrPost::ReadFromIniFile(const TIniFis& ini, const QString& s) {
  Init();
  TipPoz = ini.ReadInteger(s, QStringLiteral("TipPozNrPost"), TipPoz);
  ProcDistEti = ini.ReadFloat(s, QStringLiteral("ProcDistEti"), ProcDistEti);
  DistLim = ini.ReadFloat(s, QStringLiteral("DistLim"), DistLim);
  BlkNrPost = ini.ReadString(s, QStringLiteral("BlkNrPost"), BlkNrPost);
  AtribNrPost = ini.ReadString(s, QStringLiteral("AtribNrPost"), AtribNrPost);
  LngMaxAtr = ini.ReadFloat(s, QStringLiteral("LngMaxAtr"), LngMaxAtr);
  NoText = ini.ReadString(s, QStringLiteral("NoText"), NoText);
  CsvTFT = TTextFormatType(ini.ReadInteger(s, QStringLiteral("CsvTFT"), CsvTFT));
  CsvNrZec = ini.ReadInteger(s, QStringLiteral("CsvNrZec"), CsvNrZec);
  ChCsv = ini.ReadStringGhili(s, QStringLiteral("ChCsv"), ChCsv);
  AddDenCol = ini.ReadBool(s, QStringLiteral("AddDenCol"), AddDenCol);
}

void TOptRegLucr::Init() {
  static const char* const names[kColCount] = {
      "Num\u0103r lucrare", "Dat\u0103 lucrare", "Beneficiari", "Contract de servicii", "UAT",
      "Adres\u0103 imobil", "Tarla", "Parcela", "Acte lucrare", "OCPI/BCPI", "Nr. cerere OCPI", "Cod lucrare",
      "Obiect", "Dat\u0103 cerere", "Dat\u0103 solu\u0163ionare", "Taxe pl\u0103tite", "Stare", "Solu\u0163ie",
      "Inspector", "Asistent registrator", "Registrator", "Deponent", "Mod comunicare",
      "Nr.IE/ Nr.cad./ Nr.CF", "Executant", "Fi\u015Fier lucrare", "Observa\u0163ii"};
  for (int i = 0; i < kColCount; ++i) RegLucrCols[i] = {QString::fromUtf8(names[i]), i + 1, true};
  NumeTab = QStringLiteral("Registru_lucrari");
}

void TOptRegLucr::ReadFromIniFile(const TIniFis& ini, const QString& s) {
  Init();
  const int n = qBound(0, ini.ReadInteger(s, QStringLiteral("NrColRegLucr"), kColCount), kColCount);
  for (int i = 0; i < n; ++i) {
    TItemColRegLucr& c = RegLucrCols[i];
    c.ColName = ini.ReadStringGhili(s, N("ColName", i), c.ColName);
    const int tip = ini.ReadInteger(s, N("TipInfo", i), c.TipInfo);
    if (tip >= 0 && tip <= kColCount) c.TipInfo = tip;
    c.Utilizat = ini.ReadBool(s, N("Utilizat", i), c.Utilizat);
  }
  NumeTab = ini.ReadString(s, QStringLiteral("NumeTab"), NumeTab);
}

bool TOptRegLucr::ItemIsUsedToCompl(int index) const {
  if (index < 0 || index >= kColCount) return false;
  const int t = RegLucrCols[index].TipInfo;
  return (t >= 1 && t <= 16) || (t >= 24 && t <= 26);
}

void TOptDocCadCP::ReadFromIniFile(const TIniFis& ini, const QString& s) {
  Init();
  for (auto [key, v] : {std::pair{"ExtAllNode", &ExtAllNode}, {"SelFirstErr", &SelFirstErr},
                        {"OrdMsgErrTip", &OrdMsgErrTip}, {"ClearCPxml", &ClearCPxml},
                        {"ClearRtf", &ClearRtf}, {"ClearDxf", &ClearDxf}, {"ClearZip", &ClearZip},
                        {"ClearPdf", &ClearPdf}})
    *v = ini.ReadBool(s, QLatin1String(key), *v);
}

void TOptCadMulti::ReadFromIniFile(const TIniFis& ini, const QString& s) {
  Init();
  WorkWithPts = ini.ReadBool(s, QStringLiteral("WorkWithPts"), WorkWithPts);
}

void TOptUAT::ReadFromIniFile(const TIniFis& ini, const QString& s) {
  Init();
  WorkWithPts = ini.ReadBool(s, QStringLiteral("WorkWithPts"), WorkWithPts);
}

void TOptSectCad::ReadFromIniFile(const TIniFis& ini, const QString& s, const QString&, const QString&,
                                  const QString&, const QString&, const QString&) {
  Init();
  for (auto [key, v] : {std::pair{"WorkWithPts", &WorkWithPts}, {"WorkTipActSpec", &WorkTipActSpec},
                        {"SaveTipActSpec", &SaveTipActSpec}, {"AddActObsCGxml", &AddActObsCGxml},
                        {"SortRegCGxml", &SortRegCGxml}, {"CnpCuiNecCGxml", &CnpCuiNecCGxml},
                        {"MutaObsPersCGxml", &MutaObsPersCGxml},
                        {"SetAnDataActCGxml", &SetAnDataActCGxml}})
    *v = ini.ReadBool(s, QLatin1String(key), *v);
  FiltrMentParc = ini.ReadStringRestoreCtrlChar(s, QStringLiteral("FiltrMentParc"), FiltrMentParc);
}

// ---------------------------------------------------------------- the record

QString DefaultFootnoteGDPR() {
  return QString::fromUtf8(
      "\tPrin semnarea prezentei cereri m\xC4\x83 oblig s\xC4\x83 respect dispozi\xC5\xA3iile Legii nr. 190/2018 "
      "privind m\xC4\x83suri de punere \xC3\xAEn aplicare a Regulamentului (UE) 2016/679 al Parlamentului "
      "European \xC5\x9Fi al Consiliului din 27 aprilie 2016 privind protec\xC5\xA3ia persoanelor fizice "
      "\xC3\xAEn ceea ce prive\xC5\x9Fte prelucrarea datelor cu caracter personal \xC5\x9Fi privind libera "
      "circula\xC5\xA3ie a acestor date \xC5\x9Fi de abrogare a Directivei 95/46/CE, iar datele cu caracter "
      "personal ob\xC5\xA3inute vor fi folosite numai \xC3\xAEn scopul pentru care au fost solicitate.\r\n"
      "\tDatele cu caracter personal cuprinse \xC3\xAEn documenta\xC5\xA3ie sunt prelucrate de oficiul de "
      "cadastru \xC5\x9Fi publicitate imobiliar\xC4\x83 \xC3\xAEn vederea \xC3\xAEndeplinirii atribu\xC5\xA3iilor "
      "legale, pe durata necesar\xC4\x83 realiz\xC4\x83rii scopului \xC5\x9Fi a p\xC4\x83str\xC4\x83rii "
      "arhivei, \xC3\xAEn condi\xC5\xA3ii de confiden\xC5\xA3ialitate \xC5\x9Fi securitate, \xC5\x9Fi nu sunt "
      "dezv\xC4\x83luite altor destinatari dec\xC3\xA2t celor prev\xC4\x83zu\xC5\xA3i de lege.\r\n"
      "\tPersoana vizat\xC4\x83 \xC3\xAE\xC5\x9Fi poate exercita drepturile de acces, de rectificare, de "
      "\xC5\x9Ftergere, de restric\xC5\xA3ionare a prelucr\xC4\x83rii, de opozi\xC5\xA3ie \xC5\x9Fi de "
      "portabilitate a datelor printr-o cerere adresat\xC4\x83 responsabilului cu protec\xC5\xA3ia datelor "
      "la adresa de e-mail OCPI_RPD_EMAIL sau la telefon OCPI_TEL, \xC5\x9Fi are dreptul de a depune o "
      "pl\xC3\xA2ngere la autoritatea na\xC5\xA3ional\xC4\x83 de supraveghere a prelucr\xC4\x83rii datelor "
      "cu caracter personal.");
}

void TGenValueOptVUD::Clear() {
  // The members start zero, empty or false, the option groups at their
  // defaults; the surveyor's defaults do not survive.
  TGenValueOptVUD r{NoInit{}};
  r.PersAut.IdType = 0, r.PersAut.ResFis = 0, r.PersAut.CulTransp = 0;
  r.NumePersTFT = r.NumeStrTFT = tftTitle;
  r.LstLayDrawCP.Init(kLayDrawCP, 4);
  *this = std::move(r);
}

void TGenValueOptVUD::ReadFromIniFile(const TIniFis* p) {
  if (!p) return;
  const TIniFis& ini = *p;
  Clear();
  PersAut.ReadFromIniFile(ini, kVud);
  InitSignatureFieldsOptions(DocsSign);
  DocsSign.ReadFromIniFile(ini, QStringLiteral("VUD SE options"));

  auto integer = [&](const char* key, int& v, int def) { v = ini.ReadInteger(kVud, QLatin1String(key), def); };
  auto real = [&](const char* key, double& v, double def) { v = ini.ReadFloat(kVud, QLatin1String(key), def); };
  auto boolean = [&](const char* key, bool& v, bool def) { v = ini.ReadBool(kVud, QLatin1String(key), def); };
  auto text = [&](const char* key, QString& v, const QString& def) { v = ini.ReadString(kVud, QLatin1String(key), def); };
  auto quoted = [&](const char* key, QString& v, const QString& def) {
    v = ini.ReadStringGhili(kVud, QLatin1String(key), def);
  };
  integer("NoZecArea", NoDecArea, 0);
  integer("NoZecConstr", NoDecConstr, 1);
  integer("NoZecUI", NoDecUI, 1);
  boolean("ImpFixCoo", ImpFixCoo, true);
  real("DminPct", DminPct, 1);
  real("ProcMaxRedSup", ProcMaxRedSup, 5);
  real("ProcMaxMajSup", ProcMaxMajSup, 2);
  real("ProcIntvSup", ProcIntvSup, 50);
  text("FontHbDr", FontHbDr, QStringLiteral("ARIAL ITALIC;ARIALI.TTF"));
  real("HtxtHbDr", HtxtHbDr, 2);
  real("WtxtHbDr", WtxtHbDr, 1);
  quoted("ChAdr", ChAdr, QStringLiteral(" "));
  quoted("ChEnum", ChEnum, QStringLiteral(","));
  quoted("ChsFinEnum", ChsFinEnum, QString::fromUtf8("\xC5\x9Fi"));
  quoted("ChPrenume", ChPrenume, QString());
  quoted("ChMarc", ChMarc, QString(QChar(0x2013)));
  integer("NumePersTFT", NumePersTFT, NumePersTFT);
  integer("NumeStrTFT", NumeStrTFT, NumeStrTFT);

  const QString cp = QStringLiteral("VUD CP options");
  LstLayDrawCP.ReadFromIniFile(ini, cp);
  LockLayCarPAD = ini.ReadBool(cp, QStringLiteral("LockLayCarPAD"), true);

  CulBkgDraw = uint32_t(ini.ReadInteger(kVud, QStringLiteral("CulBkgDraw"), 0));
  boolean("MutaMouse", MutaMouse, true);
  boolean("AccGridTab", AccGridTab, false);
  boolean("AddAdrTarPar", AddAdrTarPar, true);
  boolean("AddCategFolCP", AddCategFolCP, false);
  boolean("AddCategFolSC", AddCategFolSC, true);
  boolean("AddAdrExtrav", AddAdrExtrav, true);
  boolean("AddAdrIntrav", AddAdrIntrav, true);
  boolean("AutoCodPost", AutoCodPost, true);
  boolean("PersCodPostNec", PersCodPostNec, true);
  boolean("OpenDirSaved", OpenDirSaved, true);
  boolean("VerDateExporXml", VerDateExporXml, true);
  boolean("FiltruAutCGxml", FiltruAutCGxml, true);
  boolean("FiltruNrActCGxml", FiltruNrActCGxml, true);
  integer("SpMemHist", SpMemHist, 2048);
  boolean("ConfirmScriePestePP", ConfirmScriePestePP, false);
  boolean("SaveFileBakCP", SaveFileBakCP, true);
  boolean("ComplSave", ComplSaveCP, true);
  boolean("ConfirmScriePeste", ConfirmScriePesteCP, false);
  boolean("SaveFisGenProg", SaveFisGenProgCP, true);
  boolean("OpenPdfDocFin", OpenPdfDocFinCP, true);
  boolean("SignPAD", SignPADCP, true);
  boolean("SignDocFin", SignDocFinCP, true);
  // A stored notice keeps its escapes; only the built-in one has real TABs
  // and line breaks.
  text("FootnoteGDPR2", FootnoteGDPR, DefaultFootnoteGDPR());
  text("FisDocFin", FisDocFinCP, QStringLiteral("Documentatie (TOT_NUME_FIS)"));
  text("AccScPAD", AccScPAD, QStringLiteral("200,500,1000,2000,5000"));
  text("AccScPlnsRel", AccScPlnsRel, QStringLiteral("50,100,200,500"));

  const QString ge = QStringLiteral("VUD GE options");
  OptVUDOldLayout = !ini.SectionExists(ge);
  const QString sc = OptVUDOldLayout ? kVud : QStringLiteral("VUD SC options");
  OptDrawGE.ReadFromIniFile(ini, OptVUDOldLayout ? kVud : ge);
  OptSectCad.ReadFromIniFile(ini, sc, QStringLiteral("VUD EC options"), QStringLiteral("VUD NCRT options"),
                             QStringLiteral("CfgTabNCA"), QStringLiteral("VUD TP options"),
                             QStringLiteral("VUD TI options"));
  OptRegLucr.ReadFromIniFile(ini, QStringLiteral("VUD RE options"));
  OptDocCadCP.ReadFromIniFile(ini, cp);
  OptCadMulti.ReadFromIniFile(ini, QStringLiteral("VUD CM options"));
  OptUAT.ReadFromIniFile(ini, QStringLiteral("VUD UAT options"));
  OptNrPost.ReadFromIniFile(ini, QStringLiteral("VUD NP options"));
}

void TGenValueOptVUD::ReadFromIniFile(const QString& fileName) {
  // Read-only: reading never rewrites the user's options file, so a reader
  // cannot put back an older copy over options another program just saved.
  try {
    const TIniFis ini(fileName, true);
    ReadFromIniFile(&ini);
  } catch (...) {
  }
}

namespace {

QList<double> ScaleList(const QString& text) {
  TStringsArray fields;
  SplitCsvLine(text, QLatin1Char(','), fields);
  TExtendedArray values;
  ExtArrayFromStrs(values, fields, 1e-8, 1.6e306, 200);
  return values;
}

bool Configured(const TPersAut& p) { return p.PersSign.TypeOperSign != tosNoSign; }

}  // namespace

void TGenValueOptVUD::SetToGeneralUse(int mode) const {
  GMutaMouse = MutaMouse;
  GAccGridTab = AccGridTab;
  SetTextSeparators(ChAdr, ChEnum, ChsFinEnum, ChPrenume, ChMarc);
  NrZecSup = NoDecArea;
  NrZecSupConstr = NoDecConstr;
  NrZecSupUI = NoDecUI;
  RoundCoo = ImpFixCoo;
  DistMinPct = DminPct / 1000 + 1e-8;
  ProcDifSupActe = ProcMaxRedSup;
  ProcMajSupActe = ProcMaxMajSup;
  switch (mode) {
    case tmCP:
    case tmCM:
      GNumePersTFT = TTextFormatType(NumePersTFT);
      GWorkWithPts = mode == tmCP ? true : OptCadMulti.WorkWithPts;
      GWorkTipActSpec = true;
      GSaveTipActSpec = false;
      break;
    case tmSC:
    case tmUAT:
      GNumePersTFT = tftUpcase;
      GWorkWithPts = mode == tmSC ? OptSectCad.WorkWithPts : OptUAT.WorkWithPts;
      GWorkTipActSpec = OptSectCad.WorkTipActSpec;
      GSaveTipActSpec = OptSectCad.WorkTipActSpec && OptSectCad.SaveTipActSpec;
      GAddActObsCGxml = OptSectCad.AddActObsCGxml;
      GSortRegCGxml = OptSectCad.SortRegCGxml;
      GCnpCuiNecCGxml = OptSectCad.CnpCuiNecCGxml;
      GMutaObsPersCGxml = OptSectCad.MutaObsPersCGxml;
      GSetAnDataActCGxml = OptSectCad.SetAnDataActCGxml;
      GFiltrMentParc = OptSectCad.FiltrMentParc;
      break;
    default:
      break;
  }
  GNumeStrTFT = TTextFormatType(NumeStrTFT);
  GAutoCodPost = AutoCodPost;
  GPersCodPostNec = PersCodPostNec;
  GFiltruAutCGxml = FiltruAutCGxml;
  GFiltruNrActCGxml = FiltruNrActCGxml;
  AccScPADList = ScaleList(AccScPAD);
  AccScPlnsRelList = ScaleList(AccScPlnsRel);
}

bool TGenValueOptVUD::GetSignRegCad() const {
  return Configured(PersAut) && DocsSign.DatePosSignInfo[tdsRegCad].TypeSign != tsNoSign;
}
bool TGenValueOptVUD::GetSignOpisAlfa() const {
  return Configured(PersAut) && DocsSign.DatePosSignInfo[tdsOpisAlfa].TypeSign != tsNoSign;
}
bool TGenValueOptVUD::GetSignFisaDate() const {
  return Configured(PersAut) && DocsSign.DatePosSignInfo[tdsFisaDate].TypeSign != tsNoSign;
}
bool TGenValueOptVUD::GetSignFilesSC(bool signPdfSC) const {
  return signPdfSC && (GetSignRegCad() || GetSignOpisAlfa() || GetSignFisaDate());
}
bool TGenValueOptVUD::GetSignPadCP() const {
  return SignPADCP && Configured(PersAut) && DocsSign.DatePosSignInfo[tdsPAD].TypeSign != tsNoSign;
}
bool TGenValueOptVUD::GetSignDocCadCP() const {
  return SignDocFinCP && Configured(PersAut) &&
         DocsSign.DatePosSignInfo[tdsDocSporadic].TypeSign != tsNoSign;
}

void LoadOptVUDForGeneralUse(const QString& programFolder) {
  GenValueOptVUD.ReadFromIniFile(QDir(programFolder).filePath(QLatin1String(kFileOptVUD)));
  for (TModeVUD m : {tmCM, tmUAT, tmSC}) GenValueOptVUD.SetToGeneralUse(m);
}

}  // namespace plovit::documents
