#include <QDate>

#include "OptIniKeys.h"
#include "OptWorkVUD.h"

namespace plovit::cadastre {

namespace {

// clang-format off
const char* const kOptTipOper[] = {"Actualizare", "Adăugare", "Ataşat", "Corectare", "Dezmembrare", "Extindere", "Inserare", "Intabulare", "Integrare", "Integrare greşită", "Inversare", "Înscriere", "Modificare", "Mutare", "Nerecunoaştere", "Poziţionare", "Radiere", "Rectificare", "Remăsurare", "Suprapunere", "Verificare"};
const char* const kOptTipActe[] = {"T.P.", "C.V.C.", "C.M.", "C.M.S.", "P.V.", "Hot. jud.", "Sent. civ.", "titlu de proprietate", "contract de vânzare-cumpărare", "certificat de moştenitor", "certificat de moştenitor suplimentar", "sentinţă civilă", "act de partaj", "contract de partaj", "chitanţă de mână", "certificat de deces", "proces verbal", "adeverinţă"};
const char* const kOptTipConf[] = {"măsurători", "cadastru", "expertizei tehnice judiciare"};
const char* const kOptTipStare[] = {"Introdusă", "Soluţionată", "Respinsă"};
struct TOptEvidColDef { const char* name; bool used; };
const TOptEvidColDef kOptEvidCols[13] = {{"Număr cerere de rectificare / contestaţie", true}, {"Dată cerere de rectificare / contestaţie", true}, {"Ora alocării numărului de cerere", true}, {"Număr proces verbal de soluţionare", false}, {"Dată Proces verbal de soluţionare", false}, {"Obiectul contestaţiei", true}, {"Starea contestaţiei", true}, {"Număr sector cadastral", true}, {"ID teren", true}, {"Nume contestatar", true}, {"Prenume contestatar", true}, {"CNP contestatar", true}, {"Persoana autorizată", true}};
// clang-format on

}  // namespace

// ---------------------------------------------------------------- postal and current numbers

void TOptNrPost::Init() {
  TipPoz = 5;
  ProcDistEti = 50.0;
  DistLim = 3.0;
  BlkNrPost = QString::fromUtf8("NrPost.dwg");
  AtribNrPost = QString::fromUtf8("NRPOST");
  LngMaxAtr = 5.0;
  NoText = QString::fromUtf8("FN");
  CsvTFT = tftTitle;
  CsvNrZec = 0;
  ChCsv = QString::fromUtf8(",");
  AddDenCol = true;
}

template <class V, class Self>
void TOptNrPost::Keys(V& v, Self& o) {
  v.i(QStringLiteral("TipPozNrPost"), o.TipPoz);
  v.r(QStringLiteral("ProcDistEti"), o.ProcDistEti);
  v.r(QStringLiteral("DistLim"), o.DistLim);
  v.t(QStringLiteral("BlkNrPost"), o.BlkNrPost);
  v.t(QStringLiteral("AtribNrPost"), o.AtribNrPost);
  v.r(QStringLiteral("LngMaxAtr"), o.LngMaxAtr);
  v.t(QStringLiteral("NoText"), o.NoText);
  v.e(QStringLiteral("CsvTFT"), o.CsvTFT);
  v.i(QStringLiteral("CsvNrZec"), o.CsvNrZec);
  v.q(QStringLiteral("ChCsv"), o.ChCsv);
  v.b(QStringLiteral("AddDenCol"), o.AddDenCol);
}

PLOVIT_OPT_KEYS_RECORD(TOptNrPost)

TTextFormatType TOptNrPost::GetCsvTFT() const {
  return CsvTFT >= tftNone && CsvTFT <= tftLowcase ? CsvTFT : tftNone;
}

void TOptNrCrt::Init() {
  TipPoz = 3;
  ProcDistEti = 50.0;
  BlkNrCrt = QString::fromUtf8("NrCrt.dwg");
  AtribNrCrt = QString::fromUtf8("NRCRT");
  LngMaxAtr = 5.0;
}

template <class V, class Self>
void TOptNrCrt::Keys(V& v, Self& o) {
  v.i(QStringLiteral("TipPoz"), o.TipPoz);
  v.r(QStringLiteral("ProcDistEti"), o.ProcDistEti);
  v.t(QStringLiteral("BlkNrCrt"), o.BlkNrCrt);
  v.t(QStringLiteral("AtribNrCrt"), o.AtribNrCrt);
  v.r(QStringLiteral("LngMaxAtr"), o.LngMaxAtr);
}

PLOVIT_OPT_KEYS_RECORD(TOptNrCrt)

// ---------------------------------------------------------------- works register

void TOptRegLucr::Init() {
  static const char* const names[kColCount] = {
      "Num\u0103r lucrare", "Dat\u0103 lucrare", "Beneficiari", "Contract de servicii", "UAT",
      "Adres\u0103 imobil", "Tarla", "Parcela", "Acte lucrare", "OCPI/BCPI", "Nr. cerere OCPI", "Cod lucrare",
      "Obiect", "Dat\u0103 cerere", "Dat\u0103 solu\u0163ionare", "Taxe pl\u0103tite", "Stare", "Solu\u0163ie",
      "Inspector", "Asistent registrator", "Registrator", "Deponent", "Mod comunicare",
      "Nr.IE/ Nr.cad./ Nr.CF", "Executant", "Fi\u015Fier lucrare", "Observa\u0163ii"};
  for (int i = 0; i < kColCount; ++i)
    RegLucrCols[i] = {QString::fromUtf8(names[i]), TTipInfoRegLucr(i + 1), true};
  NumeTab = QStringLiteral("Registru_lucrari");
}

namespace {

template <class V, class Cols>
void OptRegColKeys(V& v, Cols& cols, int n) {
  for (int i = 0; i < n; ++i) {
    v.q(OptKey("ColName", i), cols[i].ColName);
    v.e(OptKey("TipInfo", i), cols[i].TipInfo);
    v.b(OptKey("Utilizat", i), cols[i].Utilizat);
  }
}

}  // namespace

void TOptRegLucr::ReadFromIniFile(const TIniFis* ini, const QString& s) {
  if (!ini) return;
  Init();
  const int n = ini->ReadInteger(s, QStringLiteral("NrColRegLucr"), 0);
  OptIniReader r{*ini, s};
  if (n > 0) OptRegColKeys(r, RegLucrCols, qMin(n, int(kColCount)));
  r.t(QStringLiteral("NumeTab"), NumeTab);
}

void TOptRegLucr::WriteToIniFile(TIniFis* ini, const QString& s) const {
  if (!ini) return;
  OptIniWriter w{*ini, s};
  w.i(QStringLiteral("NrColRegLucr"), kColCount);
  OptRegColKeys(w, RegLucrCols, kColCount);
  w.t(QStringLiteral("NumeTab"), NumeTab);
}

QStringList TOptRegLucr::KeyNames() {
  OptIniKeyLister l;
  l.keys << QStringLiteral("NrColRegLucr");
  const TOptRegLucr o;
  OptRegColKeys(l, o.RegLucrCols, kColCount);
  l.keys << QStringLiteral("NumeTab");
  return l.keys;
}

int TOptRegLucr::GetColCount() const {
  int n = 0;
  for (const TItemColRegLucr& c : RegLucrCols) n += c.Utilizat ? 1 : 0;
  return n;
}

void TOptRegLucr::GetCapTabCell(QStringList& cell) const {
  cell.clear();
  for (const TItemColRegLucr& c : RegLucrCols)
    if (c.Utilizat) cell << c.ColName;
}

bool TOptRegLucr::ItemIsUsedToCompl(int index) const {
  if (index < 0 || index >= kColCount) return false;
  const int t = RegLucrCols[index].TipInfo;
  return (t >= tirlNrLucr && t <= tirlTaxe) || (t >= tirlNrIE_Cad_CF && t <= tirlFisLucr);
}

// ---------------------------------------------------------------- CP documentation

void TOptDocCadCP::Init() {
  ExtAllNode = true, SelFirstErr = true, OrdMsgErrTip = false, ClearCPxml = true;
  ClearRtf = true, ClearDxf = true, ClearZip = true, ClearPdf = false;
}

template <class V, class Self>
void TOptDocCadCP::Keys(V& v, Self& o) {
  v.b(QStringLiteral("ExtAllNode"), o.ExtAllNode);
  v.b(QStringLiteral("SelFirstErr"), o.SelFirstErr);
  v.b(QStringLiteral("OrdMsgErrTip"), o.OrdMsgErrTip);
  v.b(QStringLiteral("ClearCPxml"), o.ClearCPxml);
  v.b(QStringLiteral("ClearRtf"), o.ClearRtf);
  v.b(QStringLiteral("ClearDxf"), o.ClearDxf);
  v.b(QStringLiteral("ClearZip"), o.ClearZip);
  v.b(QStringLiteral("ClearPdf"), o.ClearPdf);
}

void TOptDocCadCP::ReadFromIniFile(const TIniFis* ini, const QString& s) {
  if (!ini) return;
  Init();
  OptIniReader r{*ini, s};
  Keys(r, *this);
  SavePdfPAD = ini->ReadString(QStringLiteral("GridFilePdfDxfPAD"), QStringLiteral("Save1"),
                               QStringLiteral("Da")) == QLatin1String("Da");
}

void TOptDocCadCP::WriteToIniFile(TIniFis* ini, const QString& s) const {
  if (!ini) return;
  OptIniWriter w{*ini, s};
  Keys(w, *this);
}

QStringList TOptDocCadCP::KeyNames() {
  OptIniKeyLister l;
  const TOptDocCadCP o;
  Keys(l, o);
  return l.keys;
}

// ---------------------------------------------------------------- annex documents

void TOptAnxPage::InitPage(bool landscape) {
  PrnPaperAnx.Init(puMM, false);
  if (landscape) {
    PrnPaperAnx.ChangePageToLandscape();
    PrnPaperAnx.MgChenStg = 7, PrnPaperAnx.MgChenDre = 7, PrnPaperAnx.MgChenSus = 20, PrnPaperAnx.MgChenJos = 10;
  } else {
    PrnPaperAnx.MgChenStg = 20, PrnPaperAnx.MgChenDre = 7, PrnPaperAnx.MgChenSus = 15, PrnPaperAnx.MgChenJos = 15;
  }
  const QString tnr = QStringLiteral("Times New Roman");
  FontAnx[0] = {tnr, 12, true, false, false, 0};
  FontAnx[1] = {tnr, 10, false, false, false, 0};
  FontAnx[2] = {tnr, 9, false, false, false, 0};
}

void TOptAnxPage::ReadPage(const TIniFis& ini, const QString& s) {
  PrnPaperAnx.ReadFromIniFile(&ini, s, false);
  OptIniReader r{ini, s};
  OptFontKeys(r, FontAnx.data(), int(FontAnx.size()));
}

void TOptAnxPage::WritePage(TIniFis& ini, const QString& s) const {
  PrnPaperAnx.WriteToIniFile(&ini, s);
  OptIniWriter w{ini, s};
  OptFontKeys(w, FontAnx.data(), int(FontAnx.size()));
}

double TOptAnxPage::GetPageUtilWidth() const {
  return PrnPaperAnx.WpagMM() - PrnPaperAnx.MgChenStg - PrnPaperAnx.MgChenDre;
}

double TOptAnxPage::GetFactScWidth(bool scaleCol, double wTot) const {
  return scaleCol && wTot > 0 ? GetPageUtilWidth() / wTot : 1;
}

// The annex records: Init, then page and fonts, texts and flags, and the
// layout from its fixed section.
#define PLOVIT_OPT_ANX_RECORD(Rec, Cfg, CfgSection)                         \
  void Rec::ReadFromIniFile(const TIniFis* ini, const QString& s) {         \
    if (!ini) return;                                                        \
    Init();                                                                  \
    ReadPage(*ini, s);                                                       \
    OptIniReader r{*ini, s};                                                 \
    Keys(r, *this);                                                          \
    Cfg.ReadFromIniFile(ini, QStringLiteral(CfgSection));                    \
  }                                                                          \
  void Rec::WriteToIniFile(TIniFis* ini, const QString& s) const {          \
    if (!ini) return;                                                        \
    WritePage(*ini, s);                                                      \
    OptIniWriter w{*ini, s};                                                 \
    Keys(w, *this);                                                          \
    Cfg.WriteToIniFile(ini, QStringLiteral(CfgSection));                     \
  }                                                                          \
  QStringList Rec::KeyNames() {                                              \
    OptIniKeyLister l;                                                       \
    const Rec o;                                                             \
    OptFontKeys(l, o.FontAnx.data(), int(o.FontAnx.size()));                 \
    Keys(l, o);                                                              \
    return l.keys;                                                           \
  }

void TOptTabParc::Init() {
  InitPage(true);
  TextNumeAnx = QString::fromUtf8("Anexa nr. 32");
  TextTitluAnx = QString::fromUtf8("TABEL PARCELAR");
  AddSubTitlu = true;
  TextSubTitluAnx = QString::fromUtf8("(include toate imobilele din tarla)");
  TextSupTot = QString::fromUtf8("TOTAL SUPRAFAŢĂ (mp)");
  TextVizatCom = QString::fromUtf8("Vizat de comisia locală de fond funciar");
  TextPresed = QString::fromUtf8("Preşedinte");
  TextRecepOcpi = QString::fromUtf8("OCPI (recepţie)");
  TextSemnInsp = QString::fromUtf8("Semnătura şi parafa inspectorului");
  TextStampOcpi = QString::fromUtf8("ştampila OCPI");
  TextIntocmExec = QString::fromUtf8("Executant");
  TextSemnExec = QString::fromUtf8("(semnătura şi ştampila)");
  TextData = QString::fromUtf8("Data");
  TextNotaValab = QString::fromUtf8("Valabil doar însoţit de planul parcelar recepţionat");
  ComplNoProp = true;
  TextComplNoProp = QString::fromUtf8("Teren la dispoziţia comisiei locale de fond funciar");
  ComplNoActe = true;
  TextComplNoActe = QString::fromUtf8("Rezerva comisiei locale de fond funciar");
  PrescActe = true;
  ComplIdTeren = false;
  AddDestLaCatFol = true;
  OnlyPropPos = true;
  ActePropPos = true;
  AddSerNrAut = true;
  AddPfa = true;
  ScrNrPag = true;
  CfgTabAnxTP = DefCfgTabAnxTP();
}

template <class V, class Self>
void TOptTabParc::Keys(V& v, Self& o) {
  v.q(QStringLiteral("TextNumarAnx"), o.TextNumeAnx);
  v.q(QStringLiteral("TextTitluAnx"), o.TextTitluAnx);
  v.b(QStringLiteral("AddSubTitlu"), o.AddSubTitlu);
  v.q(QStringLiteral("TextSubTitluAnx"), o.TextSubTitluAnx);
  v.q(QStringLiteral("TextSupTot"), o.TextSupTot);
  v.q(QStringLiteral("TextVizatCom"), o.TextVizatCom);
  v.q(QStringLiteral("TextPresed"), o.TextPresed);
  v.q(QStringLiteral("TextRecepOcpi"), o.TextRecepOcpi);
  v.q(QStringLiteral("TextSemnInsp"), o.TextSemnInsp);
  v.q(QStringLiteral("TextStampOcpi"), o.TextStampOcpi);
  v.q(QStringLiteral("TextIntocmExec"), o.TextIntocmExec);
  v.q(QStringLiteral("TextSemnExec"), o.TextSemnExec);
  v.q(QStringLiteral("TextData"), o.TextData);
  v.q(QStringLiteral("TextNotaValab"), o.TextNotaValab);
  v.b(QStringLiteral("ComplNoProp"), o.ComplNoProp);
  v.q(QStringLiteral("TextComplNoProp"), o.TextComplNoProp);
  v.b(QStringLiteral("ComplNoActe"), o.ComplNoActe);
  v.q(QStringLiteral("TextComplNoActe"), o.TextComplNoActe);
  v.b(QStringLiteral("PrescActe"), o.PrescActe);
  v.b(QStringLiteral("ComplIdTeren"), o.ComplIdTeren);
  v.b(QStringLiteral("AddDestLaCatFol"), o.AddDestLaCatFol);
  v.b(QStringLiteral("OnlyPropPos"), o.OnlyPropPos);
  v.b(QStringLiteral("ActePropPos"), o.ActePropPos);
  v.b(QStringLiteral("AddSerNrAut"), o.AddSerNrAut);
  v.b(QStringLiteral("AddPfa"), o.AddPfa);
  v.b(QStringLiteral("ScrNrPag"), o.ScrNrPag);
}

PLOVIT_OPT_ANX_RECORD(TOptTabParc, CfgTabAnxTP, "CfgTabAnxTP")

void TOptTabIdent::Init() {
  InitPage(false);
  TextNumeAnx = QString();
  TextTitluAnx = QString::fromUtf8("DATE DE IDENTIFICARE TITULARI");
  TextVizatCom = QString();
  TextPresed = QString::fromUtf8("Primar");
  TextData = QString::fromUtf8("Data");
  ComplNoProp = true;
  TextComplNoProp = QString::fromUtf8("Teren la dispoziţia comisiei locale de fond funciar");
  ComplNoActe = true;
  TextComplNoActe = QString::fromUtf8("Rezerva comisiei locale de fond funciar");
  PrescActe = true;
  ComplIdTeren = false;
  OnlyPropPos = true;
  ActePropPos = true;
  EvitPersAdrUat = true;
  ScrNrPag = true;
  CfgTabAnxTI = DefCfgTabAnxTI();
}

template <class V, class Self>
void TOptTabIdent::Keys(V& v, Self& o) {
  v.q(QStringLiteral("TextNumarAnx"), o.TextNumeAnx);
  v.q(QStringLiteral("TextTitluAnx"), o.TextTitluAnx);
  v.q(QStringLiteral("TextVizatCom"), o.TextVizatCom);
  v.q(QStringLiteral("TextPresed"), o.TextPresed);
  v.q(QStringLiteral("TextData"), o.TextData);
  v.b(QStringLiteral("ComplNoProp"), o.ComplNoProp);
  v.q(QStringLiteral("TextComplNoProp"), o.TextComplNoProp);
  v.b(QStringLiteral("ComplNoActe"), o.ComplNoActe);
  v.q(QStringLiteral("TextComplNoActe"), o.TextComplNoActe);
  v.b(QStringLiteral("PrescActe"), o.PrescActe);
  v.b(QStringLiteral("ComplIdTeren"), o.ComplIdTeren);
  v.b(QStringLiteral("OnlyPropPos"), o.OnlyPropPos);
  v.b(QStringLiteral("ActePropPos"), o.ActePropPos);
  v.b(QStringLiteral("EvitPersAdrUat"), o.EvitPersAdrUat);
  v.b(QStringLiteral("ScrNrPag"), o.ScrNrPag);
}

PLOVIT_OPT_ANX_RECORD(TOptTabIdent, CfgTabAnxTI, "CfgTabAnxTI")

void TOptFoaiaCol::Init() {
  InitPage(false);
  TextNumeAnx = QStringLiteral("Anexa nr. 19");
  TextTitluAnx = QString::fromUtf8("FOAIA COLECTIVĂ");
  TextCFcolUat = QString::fromUtf8("Carte Funciar\xC4\x83 Colectiv\xC4\x83 Nr.") + QString(QStringLiteral(" .")).repeated(17) + QStringLiteral(" / UAT");
  TextDescCondom = QString::fromUtf8("Descrierea condominiului");
  TextAdrConstr = QString::fromUtf8("Adresa construcţiei:");
  TextNrCad = QString::fromUtf8("Nr. cadastral:");
  TextSuprTeren = QString::fromUtf8("Suprafaţă teren:");
  TextIntocmExec = QString::fromUtf8("Întocmit:");
  TextSemnExec = QString::fromUtf8("(semnătură, ştampilă)");
  TextRecepInsp = QString::fromUtf8("Recepţionat:");
  TextSemnInsp = QString::fromUtf8("(semnătură, parafa)");
  TextData = QString::fromUtf8("Data:");
  AddSerNrAut = true;
  AddPfa = true;
  ScrNrPag = true;
  CfgTabAnxFC = DefCfgTabAnxFC();
}

template <class V, class Self>
void TOptFoaiaCol::Keys(V& v, Self& o) {
  v.q(QStringLiteral("TextNumarAnx"), o.TextNumeAnx);
  v.q(QStringLiteral("TextTitluAnx"), o.TextTitluAnx);
  v.q(QStringLiteral("TextCFcolUat"), o.TextCFcolUat);
  v.q(QStringLiteral("TextDescCondom"), o.TextDescCondom);
  v.q(QStringLiteral("TextAdrConstr"), o.TextAdrConstr);
  v.q(QStringLiteral("TextNrCad"), o.TextNrCad);
  v.q(QStringLiteral("TextSuprTeren"), o.TextSuprTeren);
  v.q(QStringLiteral("TextIntocmExec"), o.TextIntocmExec);
  v.q(QStringLiteral("TextSemnExec"), o.TextSemnExec);
  v.q(QStringLiteral("TextRecepInsp"), o.TextRecepInsp);
  v.q(QStringLiteral("TextSemnInsp"), o.TextSemnInsp);
  v.q(QStringLiteral("TextData"), o.TextData);
  v.b(QStringLiteral("AddSerNrAut"), o.AddSerNrAut);
  v.b(QStringLiteral("AddPfa"), o.AddPfa);
  v.b(QStringLiteral("ScrNrPag"), o.ScrNrPag);
}

PLOVIT_OPT_ANX_RECORD(TOptFoaiaCol, CfgTabAnxFC, "CfgTabAnxFC")

#undef PLOVIT_OPT_ANX_RECORD

// ---------------------------------------------------------------- contestations

namespace {

// The items joined by the two-character escape "\n" (a backslash and n), the
// way the options dialog shows them one per line.
template <size_t N>
QString OptJoinEscN(const char* const (&items)[N]) {
  QStringList l;
  for (const char* s : items) l << QString::fromUtf8(s);
  return l.join(QLatin1String("\\n"));
}

template <class V, class Self>
void OptContestTexts(V& v, Self& o) {
  v.q(QStringLiteral("TextNumarAnx"), o.TextNumeAnx);
  v.q(QStringLiteral("TextTitluAnx"), o.TextTitluAnx);
  v.q(QStringLiteral("TextNumeCom"), o.TextNumeCom);
  v.q(QStringLiteral("TextPresed"), o.TextPresed);
  v.q(QStringLiteral("TextSemnAut"), o.TextSemnAut);
  v.q(QStringLiteral("TextData"), o.TextData);
  v.b(QStringLiteral("AddSerNrAut"), o.AddSerNrAut);
  v.b(QStringLiteral("AddPfa"), o.AddPfa);
  v.b(QStringLiteral("ScrNrPag"), o.ScrNrPag);
}

}  // namespace

void TOptContest::Init() {
  // The defaults are all constants: built once, copied after (a sector work
  // is opened often, e.g. for every changed file a UAT re-reads).
  static const TOptContest kDefaults = [] {
    TOptContest o{TBare{}};
    o.SetDefaults();
    return o;
  }();
  *this = kDefaults;
}

void TOptContest::SetDefaults() {
  TipOper = OptJoinEscN(kOptTipOper);
  TipActe = OptJoinEscN(kOptTipActe);
  TipConf = OptJoinEscN(kOptTipConf);
  TipStare = OptJoinEscN(kOptTipStare);
  ElimDiaStari = true;
  FisModelAnx8 = QString::fromUtf8("Documente model cadastru/Cadastru general/Cerere de rectificare.rtf");
  DirCerRectif = QString::fromUtf8("Cereri_de_rectificare");
  SavePDF = false;
  ConfirmScr = false;
  FisReg = QString();
  SaveModifToFis = true;
  for (int i = 0; i < kEvidContestCols; ++i)
    RegEvidCols[i] = {QString::fromUtf8(kOptEvidCols[i].name), TTipInfoEvidContest(i + 1), kOptEvidCols[i].used};
  InitPage(true);
  TextNumeAnx = QString();
  TextTitluAnx = QString::fromUtf8("REGISTRUL CERERILOR DE RECTIFICARE ALE DOCUMENTELOR TEHNICE ALE CADASTRULUI PENTRU SECTOARELE CADASTRALE: ...");
  TextNumeCom = QString::fromUtf8("Comisia de recepţie a lucrărilor de înregistrare sistematică din cadrul P.N.C.C.F.");
  TextPresed = QString::fromUtf8("Preşedinte");
  TextSemnAut = QString::fromUtf8("(semnătura şi ştampila)");
  TextData = QString::fromUtf8("Data");
  AddSerNrAut = AddPfa = ScrNrPag = true;
  CfgTabAnxEC = DefCfgTabAnxEC();
}

template <class V, class Self>
void TOptContest::Keys(V& v, Self& o) {
  v.q(QStringLiteral("TipOper"), o.TipOper);
  v.q(QStringLiteral("TipActe"), o.TipActe);
  v.q(QStringLiteral("TipConf"), o.TipConf);
  v.q(QStringLiteral("TipStare"), o.TipStare);
  v.b(QStringLiteral("ElimDiaStari"), o.ElimDiaStari);
  v.t(QStringLiteral("FisModelAnx8"), o.FisModelAnx8);
  v.t(QStringLiteral("DirCerRectif"), o.DirCerRectif);
  v.b(QStringLiteral("SavePDF"), o.SavePDF);
  v.b(QStringLiteral("ConfirmScr"), o.ConfirmScr);
  v.t(QStringLiteral("FisReg"), o.FisReg);
  v.b(QStringLiteral("SaveModifToFis"), o.SaveModifToFis);

}

void TOptContest::ReadFromIniFile(const TIniFis* ini, const QString& s) {
  if (!ini) return;
  Init();
  OptIniReader r{*ini, s};
  Keys(r, *this);
  const int n = ini->ReadInteger(s, QStringLiteral("NrColContest"), 0);
  if (n > 0) OptRegColKeys(r, RegEvidCols, qMin(n, kEvidContestCols));
  ReadPage(*ini, s);
  OptContestTexts(r, *this);
  CfgTabAnxEC.ReadFromIniFile(ini, QStringLiteral("CfgTabAnxEC"));
}

void TOptContest::WriteToIniFile(TIniFis* ini, const QString& s) const {
  if (!ini) return;
  OptIniWriter w{*ini, s};
  Keys(w, *this);
  w.i(QStringLiteral("NrColContest"), kEvidContestCols);
  OptRegColKeys(w, RegEvidCols, kEvidContestCols);
  WritePage(*ini, s);
  OptContestTexts(w, *this);
  CfgTabAnxEC.WriteToIniFile(ini, QStringLiteral("CfgTabAnxEC"));
}

QStringList TOptContest::KeyNames() {
  OptIniKeyLister l;
  const TOptContest o;
  Keys(l, o);
  l.keys << QStringLiteral("NrColContest");
  OptRegColKeys(l, o.RegEvidCols, kEvidContestCols);
  OptFontKeys(l, o.FontAnx.data(), int(o.FontAnx.size()));
  OptContestTexts(l, o);
  return l.keys;
}

int TOptContest::GetColCount(const TRegEvidCols& cols) {
  int n = 0;
  for (const TItemColEvidContest& c : cols) n += c.Utilizat ? 1 : 0;
  return n;
}

void TOptContest::GetCapTabCell(const TRegEvidCols& cols, QStringList& cell) {
  cell.clear();
  for (const TItemColEvidContest& c : cols)
    if (c.Utilizat) cell << c.ColName;
}

QStringList TOptContest::GetRowEvidContest(const QStringList& texts, const TRegEvidCols& cols) {
  QStringList row;
  for (const TItemColEvidContest& c : cols) {
    const int k = c.TipInfo;
    row << (c.Utilizat && k >= 1 && k <= kEvidContestCols && k <= texts.size() ? texts[k - 1] : QString());
  }
  return row;
}

}  // namespace plovit::cadastre
