#include "OptVUDWork.h"

#include <QDir>
#include <QFileInfo>

#include "CadWindow.h"
#include "FctStr.h"
#include "MyIniFis.h"
#include "FisUtil.h"
#include "OptIniKeys.h"
#include "OptVUDTexts.h"

namespace plovit::cadastre {

int OptVUDCadKind = 4;
QString OptVUDProgFolder;
bool OptVUDModal = false;
bool OptVUDUpdateCfg = true;
QString OptVUDCaleBlkSymb;
double OptVUDPagHchen = 287.0;
int OptVUDStartPage = -1, OptVUDStartItem = -1;
std::array<bool, kShowMsgCount> ShowMsgFlags = [] {
  std::array<bool, kShowMsgCount> a{};
  a.fill(true);
  return a;
}();

namespace {

const QString kVud = QStringLiteral("VUD options");
const QString kShowMsg = QStringLiteral("ShowMsg");
const QString kAtribSec = QStringLiteral("GridAttrTextTypes");
const QString kPrintSec = QStringLiteral("GridPropsPrintPdf");
const QString kGenSec = QStringLiteral("GridFilesGenProg");
const QString kModelsSec = QStringLiteral("GridFilesDocsModels");
const QString kModelsPPSec = QStringLiteral("GridFilesModelsDocsPP");
const QString kFontsPADSec = QStringLiteral("GridFontsPAD");
const QString kPropsPADSec = QStringLiteral("GridPropAnexaPAD");
const QString kFontsPlnsSec = QStringLiteral("GridFontsPlnsRel");
const QString kPropsPlnsSec = QStringLiteral("GridPropsPlnsRelev");
const QString kAnxTitleSec = QStringLiteral("OperAnxTitle");
const QString kPdfDxfSec = QStringLiteral("GridFilePdfDxfPAD");
const QString kCount = QStringLiteral("Count");

const char* const kPrintKeys[4] = {"DriverPdf", "FormatA4", "FormatA3", "StilPrint"};

// The keys of the PAD and survey-sheet pages kept in "VUD options" (load
// step 12, save step 11), described once for reading and writing.
template <class V, class W>
void PadKeys(V& v, W& w) {
  v.r(QStringLiteral("ProcMinDes"), w.ProcMinDes);
  v.r(QStringLiteral("FactMinText"), w.FactMinText);
  v.r(QStringLiteral("MentWtxt"), w.MentWtxt);
  v.i(QStringLiteral("AlTxtColMent"), w.AlTxtColMent);
  v.i(QStringLiteral("AlTxtDataV"), w.AlTxtDataV);
  v.b(QStringLiteral("EvitDrawCar"), w.EvitDrawCar);
  v.b(QStringLiteral("DrawChenar"), w.DrawChenar);
  v.b(QStringLiteral("DrawNord"), w.DrawNord);
  v.b(QStringLiteral("SplitOrizSemn"), w.SplitOrizSemn);
  v.b(QStringLiteral("MergeMent"), w.MergeMent);
  v.b(QStringLiteral("AvoidSacteZero"), w.AvoidSacteZero);
  v.b(QStringLiteral("AddSerNrAutor"), w.AddSerNrAutor);
  v.b(QStringLiteral("AddPfa"), w.AddPfa);
  v.b(QStringLiteral("CentrLot"), w.CentrLot);
  v.i(QStringLiteral("SpLib_TabSup"), w.SpLib_TabSup);
  v.i(QStringLiteral("PozSp_TabSup"), w.PozSp_TabSup);
  v.b(QStringLiteral("UseFiltrExpDxf"), w.UseFiltrExpDxf);
  v.r(QStringLiteral("FactMinTextPlnsRel"), w.FactMinTextPlnsRel);
  v.r(QStringLiteral("AutWtxtPlnsRel"), w.AutWtxtPlnsRel);
  v.b(QStringLiteral("DrawChenPlnsRel"), w.DrawChenPlnsRel);
  v.b(QStringLiteral("AddSerNrAutPlnsRelev"), w.AddSerNrAutPlnsRelev);
  v.b(QStringLiteral("AddPfaPlnsRelev"), w.AddPfaPlnsRelev);
  v.t(QStringLiteral("NrAnexaPlnsRelev"), w.NrAnexaPlnsRelev);
  v.t(QStringLiteral("TitluLinPlnsRelev"), w.TitluLinPlnsRelev);
}

// The direct options of the record in "VUD options" whose missing key keeps
// the value the dialog shows ("current" defaults of the load).
#define PLOVIT_CUR(key, field) f(key, r.field, keep.field)
template <class F>
void CurrentKeys(TGenValueOptVUD& r, const TGenValueOptVUD& keep, F&& f) {
  PLOVIT_CUR("NoZecArea", NoDecArea);
  PLOVIT_CUR("NoZecConstr", NoDecConstr);
  PLOVIT_CUR("NoZecUI", NoDecUI);
  PLOVIT_CUR("ImpFixCoo", ImpFixCoo);
  PLOVIT_CUR("CulBkgDraw", CulBkgDraw);
  PLOVIT_CUR("MutaMouse", MutaMouse);
  PLOVIT_CUR("AccGridTab", AccGridTab);
  PLOVIT_CUR("AddAdrTarPar", AddAdrTarPar);
  PLOVIT_CUR("AddCategFolCP", AddCategFolCP);
  PLOVIT_CUR("AddCategFolSC", AddCategFolSC);
  PLOVIT_CUR("AddAdrExtrav", AddAdrExtrav);
  PLOVIT_CUR("AddAdrIntrav", AddAdrIntrav);
  PLOVIT_CUR("AutoCodPost", AutoCodPost);
  // "PersCodPostNec" is not among them: a missing key reads as on, as the
  // record's reader gives it (only the defaults command turns it off).
  PLOVIT_CUR("OpenDirSaved", OpenDirSaved);
  PLOVIT_CUR("VerDateExporXml", VerDateExporXml);
  PLOVIT_CUR("FiltruAutCGxml", FiltruAutCGxml);
  PLOVIT_CUR("FiltruNrActCGxml", FiltruNrActCGxml);
  PLOVIT_CUR("SpMemHist", SpMemHist);
  PLOVIT_CUR("ConfirmScriePestePP", ConfirmScriePestePP);
  PLOVIT_CUR("SaveFileBakCP", SaveFileBakCP);
  PLOVIT_CUR("ComplSave", ComplSaveCP);
  PLOVIT_CUR("ConfirmScriePeste", ConfirmScriePesteCP);
  PLOVIT_CUR("SaveFisGenProg", SaveFisGenProgCP);
  PLOVIT_CUR("OpenPdfDocFin", OpenPdfDocFinCP);
  PLOVIT_CUR("SignPAD", SignPADCP);
  PLOVIT_CUR("SignDocFin", SignDocFinCP);
}
#undef PLOVIT_CUR

void WriteDirectKeys(TIniFis& ini, const TGenValueOptVUD& r) {
  auto i = [&](const char* k, int v) { ini.WriteInteger(kVud, QLatin1String(k), v); };
  auto b = [&](const char* k, bool v) { ini.WriteBool(kVud, QLatin1String(k), v); };
  auto x = [&](const char* k, double v) { ini.WriteExtended(kVud, QLatin1String(k), v); };
  auto q = [&](const char* k, const QString& v) { ini.WriteStringGhili(kVud, QLatin1String(k), OptQuotedValue(v)); };
  auto t = [&](const char* k, const QString& v) { ini.WriteString(kVud, QLatin1String(k), OptPlainValue(v)); };
  i("NoZecArea", r.NoDecArea);
  i("NoZecConstr", r.NoDecConstr);
  i("NoZecUI", r.NoDecUI);
  b("ImpFixCoo", r.ImpFixCoo);
  x("DminPct", r.DminPct);
  x("ProcMaxRedSup", r.ProcMaxRedSup);
  x("ProcMaxMajSup", r.ProcMaxMajSup);
  x("ProcIntvSup", r.ProcIntvSup);
  t("FontHbDr", r.FontHbDr);
  x("HtxtHbDr", r.HtxtHbDr);
  x("WtxtHbDr", r.WtxtHbDr);
  q("ChAdr", r.ChAdr);
  q("ChEnum", r.ChEnum);
  q("ChsFinEnum", r.ChsFinEnum);
  q("ChPrenume", r.ChPrenume);
  q("ChMarc", r.ChMarc);
  i("NumePersTFT", r.NumePersTFT);
  i("NumeStrTFT", r.NumeStrTFT);
  ini.WriteInteger(kVud, QStringLiteral("CulBkgDraw"), int32_t(r.CulBkgDraw));
  b("MutaMouse", r.MutaMouse);
  b("AccGridTab", r.AccGridTab);
  b("AddAdrTarPar", r.AddAdrTarPar);
  b("AddCategFolCP", r.AddCategFolCP);
  b("AddCategFolSC", r.AddCategFolSC);
  b("AddAdrExtrav", r.AddAdrExtrav);
  b("AddAdrIntrav", r.AddAdrIntrav);
  b("AutoCodPost", r.AutoCodPost);
  b("PersCodPostNec", r.PersCodPostNec);
  b("OpenDirSaved", r.OpenDirSaved);
  b("VerDateExporXml", r.VerDateExporXml);
  b("FiltruAutCGxml", r.FiltruAutCGxml);
  b("FiltruNrActCGxml", r.FiltruNrActCGxml);
  i("SpMemHist", r.SpMemHist);
  b("ConfirmScriePestePP", r.ConfirmScriePestePP);
  b("SaveFileBakCP", r.SaveFileBakCP);
  b("ComplSave", r.ComplSaveCP);
  b("ConfirmScriePeste", r.ConfirmScriePesteCP);
  b("SaveFisGenProg", r.SaveFisGenProgCP);
  b("OpenPdfDocFin", r.OpenPdfDocFinCP);
  b("SignPAD", r.SignPADCP);
  b("SignDocFin", r.SignDocFinCP);
}

QString Rk(const char* base, int i) { return OptKey(base, i); }

void ReadRows(const TIniFis& ini, const QString& sec, TFileGenRow* rows, int n) {
  for (int i = 0; i < n; ++i) {
    rows[i].FileType = ini.ReadString(sec, Rk("FileType", i), rows[i].FileType);
    rows[i].Dir = ini.ReadString(sec, Rk("Dir", i), rows[i].Dir);
    rows[i].Format = ini.ReadString(sec, Rk("Format", i), rows[i].Format);
    rows[i].Save = ini.ReadString(sec, Rk("Save", i), rows[i].Save);
  }
}

void WriteRows(TIniFis& ini, const QString& sec, const TFileGenRow* rows, int n) {
  for (int i = 0; i < n; ++i) {
    ini.WriteString(sec, Rk("FileType", i), rows[i].FileType);
    ini.WriteString(sec, Rk("Dir", i), rows[i].Dir.trimmed());
    ini.WriteString(sec, Rk("Format", i), rows[i].Format);
    ini.WriteString(sec, Rk("Save", i), rows[i].Save);
  }
}

// ---- favourites

TFavSection SectionOf(const TIniFis& ini, const QString& name) {
  TFavSection s;
  s.Name = name;
  QStringList keys;
  ini.ReadSection(name, keys);
  for (const QString& k : keys) s.Keys.append({k, ini.ReadString(name, k, QString())});
  return s;
}

// The items of a list of the file: item sections, or the one mentions section
// reduced to its "Ment" values.
TFavList ReadFav(const TIniFis& ini, const TFavListDef& d) {
  TFavList l;
  const QString cs = QLatin1String(d.CountSection);
  const int n = ini.ReadInteger(cs, kCount, 0);
  if (!d.ItemPrefix) {
    QStringList values;
    ini.ReadValuesWithPrefix(cs, QStringLiteral("Ment"), true, values);
    TFavSection s;
    s.Name = cs;
    for (const QString& v : values) s.Keys.append({QString(), v});
    if (!s.Keys.isEmpty()) l.Sections.append(s);
    return l;
  }
  for (int i = 0; i < n; ++i) l.Sections.append(SectionOf(ini, QLatin1String(d.ItemPrefix) + QString::number(i)));
  return l;
}

bool SameItem(const TFavSection& a, const TFavSection& b) { return a.Keys == b.Keys; }

void WriteFav(TIniFis& ini, const TFavListDef& d, const TFavList& l) {
  const QString cs = QLatin1String(d.CountSection);
  if (!d.ItemPrefix) {
    ini.EraseSection(cs);
    const auto& keys = l.Sections.isEmpty() ? QList<QPair<QString, QString>>() : l.Sections.first().Keys;
    ini.WriteInteger(cs, kCount, int(keys.size()));
    for (int i = 0; i < keys.size(); ++i) ini.WriteString(cs, Rk("Ment", i), keys[i].second);
    return;
  }
  const int old = ini.ReadInteger(cs, kCount, 0);
  for (int i = 0; i < std::max<int>(old, int(l.Sections.size())); ++i)
    ini.EraseSection(QLatin1String(d.ItemPrefix) + QString::number(i));
  ini.EraseSection(cs);
  ini.WriteInteger(cs, kCount, int(l.Sections.size()));
  for (int i = 0; i < l.Sections.size(); ++i) {
    const QString sec = QLatin1String(d.ItemPrefix) + QString::number(i);
    for (const auto& kv : l.Sections[i].Keys) ini.WriteString(sec, kv.first, kv.second);
  }
}

// Load with favourites: a list is non-empty afterwards exactly when the
// configuration brought new items; it then holds the union.
void MergeFavorites(TOptVUDWork& w, const TIniFis& cfg) {
  const TIniFis opt(FileOptVUDPath(), true);
  for (int k = 0; k < kFavListCount; ++k) {
    const TFavListDef& d = FavListDefs()[size_t(k)];
    TFavList& l = w.Fav[size_t(k)];
    l = {};
    const TFavList add = ReadFav(cfg, d);
    if (add.IsEmpty()) continue;
    TFavList base = ReadFav(opt, d);
    if (!d.ItemPrefix) {
      TFavSection s;
      s.Name = QLatin1String(d.CountSection);
      if (!base.IsEmpty()) s = base.Sections.first();
      const int m = int(s.Keys.size());
      for (const auto& kv : add.Sections.first().Keys)
        if (!s.Keys.contains(kv)) s.Keys.append(kv);
      if (s.Keys.size() != m) l.Sections.append(s);
      continue;
    }
    const int m = int(base.Sections.size());
    for (const TFavSection& it : add.Sections) {
      bool found = false;
      for (const TFavSection& b : base.Sections) found = found || SameItem(b, it);
      if (!found) base.Sections.append(it);
    }
    if (base.Sections.size() != m) l = base;
  }
}

}  // namespace

// ---------------------------------------------------------------- tables

const std::array<TFavListDef, kFavListCount>& FavListDefs() {
  static const std::array<TFavListDef, kFavListCount> defs = {{
      {"Authorized favorites", "AuthorizedFav"},
      {"Loc favorites", "LocFav"},
      {"Persons favorites", "PersonFav"},
      {"Documents favorites", "DocumentsFav"},
      {"Registrations favorites", "RegistrationFav"},
      {"DescGen favorites", "DescGenFav"},
      {"DescConstr favorites", "DescConstrFav"},
      {"DescCFveche favorites", "DescCFvecheFav"},
      {"DescMas favorites", "DescMasFav"},
      {"MentTeren favorites", nullptr},
      {"MentConstr favorites", nullptr},
  }};
  return defs;
}

const std::array<const char*, kShowMsgCount>& ShowMsgKeys() {
  static const std::array<const char*, kShowMsgCount> keys = {
      "ShowMsgZec", "ShowMsgProcMaxRedSup", "ShowMsgProcMaxMajSup", "ShowMsgAtribCom", "ShowMsgWriCodPost",
      "ShowMsgSort", "ShowMsgSortUI", "ShowMsgDifSiruta", "ShowMsgNotIdStrada", "ShowMsgWriDateTabSC",
      "ShowMsgComplNrCerSC", "ShowMsgSaveOpisMultSC", "ShowMsgAtentNrLucrSC", "ShowMsgAtentCaleActeSC",
      "ShowMsgAtentNotExcelInst", "ShowMsgAtentAtAddImob", "ShowMsgWriDateTabCM", "ShowMsgAtentCaleActeCM",
      "ShowMsgAtentCaleFisSC", "ShowMsgAtentRenumIdUAT", "ShowMsgAtentChgSectNrUAT", "ShowMsgAtentChgDataLucrUAT"};
  return keys;
}

std::array<QString, kAtribCount> DefaultAtribNames() {
  std::array<QString, kAtribCount> a;
  const TLstTipAtrib& t = DefaultLstTipAtrib();
  for (int i = 0; i < kAtribCount; ++i) a[size_t(i)] = t[size_t(i)].id;
  return a;
}

std::array<TFileGenRow, 10> DefaultFisGenProg() {
  const QString ser = QStringLiteral("SER_TOT_AUT (NR_LUCR - AN_LUCR) - (TOT_PARC_FIS)");
  const QString cd = QStringLiteral("CD"), da = QStringLiteral("Da"), nu = QStringLiteral("Nu");
  const QString calc = QStringLiteral("Calcul analitic suprafete (TOT_NUME_FIS)");
  return {{{QStringLiteral("Fişier CPxml"), QString(), ser, da},
           {QStringLiteral("Fişier CPxml"), cd, ser, da},
           {QStringLiteral("Fişier desen ZIP(DXF)"), cd, QStringLiteral("eTerra3 (TOT_NUME_FIS)"), da},
           {QStringLiteral("Calcul analitic suprafeţe (rtf)"), QString(), calc, nu},
           {QStringLiteral("Calcul analitic suprafeţe (rtf)"), cd, calc, nu},
           {QStringLiteral("Calcul analitic suprafeţe (csv)"), QString(), calc, nu},
           {QStringLiteral("Calcul analitic suprafeţe (csv)"), cd, calc, nu},
           {QStringLiteral("Inventar de coordonate (rtf)"), QString(),
            QStringLiteral("Inventar de coordonate (TOT_NUME_FIS)"), nu},
           {QStringLiteral("Foaia colectivă (rtf)"), QString(), QStringLiteral("Foaia colectiva ... (TOT_NUME_FIS)"),
            da},
           {QStringLiteral("Unităţi individuale pt. eTerra (csv)"), cd,
            QStringLiteral("UI-... eTerra3 (TOT_NUME_FIS)"), da}}};
}

std::array<TFileGenRow, 2> DefaultFisPdfDxfPAD() {
  return {{{QStringLiteral("Fişier dxf cu desenul PAD-ului"), QStringLiteral("CD"),
            QStringLiteral("SER_TOT_AUT (NR_LUCR - AN_LUCR) - (TOT_PARC_FIS)"), QStringLiteral("Da")},
           {QStringLiteral("Fişier pdf cu PAD-ul"), QString(), QStringLiteral("4 - PAD (TOT_NUME_FIS)"),
            QStringLiteral("Da")}}};
}

std::array<QString, 3> DefaultFontsPAD() {
  return {QStringLiteral("VERDANA;VERDANA.TTF"), QStringLiteral("VERDANA BOLD;VERDANAB.TTF"),
          QStringLiteral("VERDANA;VERDANA.TTF")};
}

std::array<QString, 2> DefaultFontsPlnsRel() {
  return {QStringLiteral("VERDANA;VERDANA.TTF"), QStringLiteral("VERDANA;VERDANA.TTF")};
}

std::array<double, 11> DefaultPropsPlnsRel() { return {5, 2.8, 3.5, 2.8, 2.2, 5.2, 36, 60, 0.34, 0.18, 130}; }

std::array<QString, 4> DefaultPrintPdf(int cadKind) {
  if (cadKind < 0 || cadKind > 4) cadKind = 4;
  return {QLatin1String(PdfPlotDrivers[cadKind].config), GetPaperNameA4(cadKind), GetPaperNameA3(cadKind),
          QStringLiteral("monochrome.ctb")};
}

QString DefaultModelsPath(int operType) {
  return QLatin1String(kModelsFolderName) + QLatin1Char('/') + OperModelFolder(operType) + QLatin1Char('/');
}
QString DefaultModelsPathPP() {
  return QLatin1String(kModelsFolderName) + QLatin1Char('/') + QLatin1String(kParcelPlanFolderName) +
         QLatin1Char('/');
}

QString FileOptVUDPath() { return QDir(OptVUDProgFolder).filePath(QLatin1String(kFileOptVUD)); }

TOptVUDWork::TOptVUDWork() {
  // The record's read defaults are the dialog's design values.
  const bool old = OptVUDOldLayout;
  {
    const TIniFis empty(QString(), true);
    Rec.ReadFromIniFile(&empty);
  }
  OptVUDOldLayout = old;
  Atrib = DefaultAtribNames();
  PrintPdf = DefaultPrintPdf(OptVUDCadKind);
  FisGenProg = DefaultFisGenProg();
  for (int t = 0; t < kOperTypeCount; ++t) Models[size_t(t)] = {DefaultModelsPath(t), DefaultModelList(t)};
  ModelsPP = {DefaultModelsPathPP(), DefaultParcelPlanModelList()};
  FontsPAD = DefaultFontsPAD();
  FontsPlnsRel = DefaultFontsPlnsRel();
  PropsPlnsRel = DefaultPropsPlnsRel();
  for (int t = 0; t < kOperTypeCount; ++t) TextePAD[size_t(t)] = DefaultItemTextePAD(t);
  FisPdfDxfPAD = DefaultFisPdfDxfPAD();
  TitluLinPlnsRelev = QStringLiteral("RELEVEU LOCUINŢĂ");
}

// ---------------------------------------------------------------- load

TOptVUDLoadInfo LoadAllOptVUD(TOptVUDWork& w, const QString& fileName, bool withFavorites, int appVersion) {
  TOptVUDLoadInfo info;
  info.Exists = QFileInfo::exists(fileName);
  const TIniFis ini(fileName, true);
  // 1. The version, for the warning at the end.
  info.Version = ini.ReadInteger(kVud, QStringLiteral("Version"), 0);

  // 2-8, 10, 12, 13. The record: the surveyor, the signature placements, the
  // direct options and the option groups through the record's own reader;
  // "current" keys missing from the file keep what the dialog showed.
  TGenValueOptVUD before = w.Rec;
  w.Rec.ReadFromIniFile(&ini);
  CurrentKeys(w.Rec, before, [&](const char* key, auto& field, const auto& kept) {
    if (!ini.ValueExists(kVud, QLatin1String(key))) field = kept;
  });
  w.FoaiaCol.ReadFromIniFile(&ini, QStringLiteral("VUD FC options"));

  // 7. The four flags the pages show.
  w.ShowMsgZec = ini.ReadBool(kShowMsg, QStringLiteral("ShowMsgZec"), true);
  w.ShowMsgProcMaxRedSup = ini.ReadBool(kShowMsg, QStringLiteral("ShowMsgProcMaxRedSup"), true);
  w.ShowMsgProcMaxMajSup = ini.ReadBool(kShowMsg, QStringLiteral("ShowMsgProcMaxMajSup"), true);
  w.ShowMsgAtribCom = ini.ReadBool(kShowMsg, QStringLiteral("ShowMsgAtribCom"), true);
  // They are the process-wide flags of those warnings.
  ShowMsgFlags[0] = w.ShowMsgZec, ShowMsgFlags[1] = w.ShowMsgProcMaxRedSup;
  ShowMsgFlags[2] = w.ShowMsgProcMaxMajSup, ShowMsgFlags[3] = w.ShowMsgAtribCom;

  // 9. The CP documentation, attribute and model-file pages.
  w.BlkNord = ini.ReadString(kVud, QStringLiteral("BlkNord"), QStringLiteral("Nord1.dwg"));
  w.ScBlkNord = ini.ReadExtended(kVud, QStringLiteral("ScBlkNord"), 0.25);
  w.Atrib = DefaultAtribNames();
  if (ini.SectionExists(kAtribSec))
    for (int i = 0; i < kAtribCount; ++i)
      w.Atrib[size_t(i)] = ini.ReadString(kAtribSec, Rk("Atrib", i), w.Atrib[size_t(i)]);
  w.AtribModified = false;
  const auto print = DefaultPrintPdf(OptVUDCadKind);
  for (int i = 0; i < 4; ++i)
    w.PrintPdf[size_t(i)] = ini.ReadString(kPrintSec, QLatin1String(kPrintKeys[i]), print[size_t(i)]);
  w.FisGenProg = DefaultFisGenProg();
  if (ini.SectionExists(kGenSec)) ReadRows(ini, kGenSec, w.FisGenProg.data(), 10);
  w.FisGenProgModified = false;
  for (int t = 0; t < kOperTypeCount; ++t) {
    TItemModel& m = w.Models[size_t(t)];
    m.Path = ini.ReadString(kModelsSec + QString::number(t), QStringLiteral("Path"), DefaultModelsPath(t));
    m.LstFileModel = ReadModelFilesSection(ini, kModelsSec, t, true, true, true, true);
  }
  w.ModelsPP.Path = ini.ReadString(kModelsPPSec, QStringLiteral("Path"), DefaultModelsPathPP());
  w.ModelsPP.LstFileModel = ReadFileModelList(ini, kModelsPPSec);

  // 11. The PAD and survey-sheet grids and titles.
  w.VAlignPAD = ini.ReadInteger(kVud, QStringLiteral("VAlignPAD"), 3);
  w.FontsPAD = DefaultFontsPAD();
  for (int i = 0; i < 3; ++i) w.FontsPAD[size_t(i)] = ini.ReadString(kFontsPADSec, Rk("FontPAD", i), w.FontsPAD[size_t(i)]);
  w.PropsPAD = kPropPADDefaults;
  for (int i = 0; i < kPropPADCount; ++i)
    w.PropsPAD[size_t(i)] = ini.ReadExtended(kPropsPADSec, Rk("PropPAD", i), w.PropsPAD[size_t(i)]);
  w.FontsPlnsRel = DefaultFontsPlnsRel();
  for (int i = 0; i < 2; ++i)
    w.FontsPlnsRel[size_t(i)] = ini.ReadString(kFontsPlnsSec, Rk("FontPlnsRel", i), w.FontsPlnsRel[size_t(i)]);
  w.PropsPlnsRel = DefaultPropsPlnsRel();
  for (int i = 0; i < 11; ++i)
    w.PropsPlnsRel[size_t(i)] = ini.ReadExtended(kPropsPlnsSec, Rk("PropPlnsRel", i), w.PropsPlnsRel[size_t(i)]);
  for (int t = 0; t < kOperTypeCount; ++t) {
    const TItemTextePAD d = DefaultItemTextePAD(t);
    TItemTextePAD& x = w.TextePAD[size_t(t)];
    x.NrAnexa = ini.ReadString(kAnxTitleSec, Rk("NrAnexa", t), d.NrAnexa);
    x.TitluLin1 = ini.ReadString(kAnxTitleSec, Rk("TitluLin1", t), d.TitluLin1);
    x.TitluLin2 = ini.ReadString(kAnxTitleSec, Rk("TitluLin2", t), d.TitluLin2);
    x.TitluLin2CU = ini.ReadString(kAnxTitleSec, Rk("TitluLin2CU", t), d.TitluLin2CU);
  }
  w.FisPdfDxfPAD = DefaultFisPdfDxfPAD();
  if (ini.SectionExists(kPdfDxfSec)) ReadRows(ini, kPdfDxfSec, w.FisPdfDxfPAD.data(), 2);
  w.FontsPADModified = w.PropsPADModified = w.FontsPlnsRelModified = w.PropsPlnsRelModified = false;
  w.FisPdfDxfPADModified = false;

  // 12. The remaining PAD and survey-sheet keys, read over the defaults.
  {
    struct Def {
      double ProcMinDes = 85, FactMinText = 0.85, MentWtxt = 0.9;
      int AlTxtColMent = 3, AlTxtDataV = 1;
      bool EvitDrawCar = false, DrawChenar = true, DrawNord = true, SplitOrizSemn = true, MergeMent = true,
           AvoidSacteZero = false, AddSerNrAutor = true, AddPfa = true, CentrLot = true;
      int SpLib_TabSup = 0, PozSp_TabSup = 1;
      bool UseFiltrExpDxf = true;
      double FactMinTextPlnsRel = 0.85, AutWtxtPlnsRel = 0.95;
      bool DrawChenPlnsRel = false, AddSerNrAutPlnsRelev = true, AddPfaPlnsRelev = true;
      QString NrAnexaPlnsRelev = QStringLiteral("18"), TitluLinPlnsRelev = QStringLiteral("RELEVEU LOCUINŢĂ");
    } def;
    struct Copy {
      TOptVUDWork& w;
      const TIniFis& ini;
      QString s;
      void r(const QString& k, double& v) { v = ini.ReadExtended(s, k, v); }
      void i(const QString& k, int& v) { v = ini.ReadInteger(s, k, v); }
      void b(const QString& k, bool& v) { v = ini.ReadBool(s, k, v); }
      void t(const QString& k, QString& v) { v = ini.ReadString(s, k, v); }
    };
    w.ProcMinDes = def.ProcMinDes, w.FactMinText = def.FactMinText, w.MentWtxt = def.MentWtxt;
    w.AlTxtColMent = def.AlTxtColMent, w.AlTxtDataV = def.AlTxtDataV;
    w.EvitDrawCar = def.EvitDrawCar, w.DrawChenar = def.DrawChenar, w.DrawNord = def.DrawNord;
    w.SplitOrizSemn = def.SplitOrizSemn, w.MergeMent = def.MergeMent, w.AvoidSacteZero = def.AvoidSacteZero;
    w.AddSerNrAutor = def.AddSerNrAutor, w.AddPfa = def.AddPfa, w.CentrLot = def.CentrLot;
    w.SpLib_TabSup = def.SpLib_TabSup, w.PozSp_TabSup = def.PozSp_TabSup, w.UseFiltrExpDxf = def.UseFiltrExpDxf;
    w.FactMinTextPlnsRel = def.FactMinTextPlnsRel, w.AutWtxtPlnsRel = def.AutWtxtPlnsRel;
    w.DrawChenPlnsRel = def.DrawChenPlnsRel, w.AddSerNrAutPlnsRelev = def.AddSerNrAutPlnsRelev;
    w.AddPfaPlnsRelev = def.AddPfaPlnsRelev, w.NrAnexaPlnsRelev = def.NrAnexaPlnsRelev;
    w.TitluLinPlnsRelev = def.TitluLinPlnsRelev;
    Copy c{w, ini, kVud};
    PadKeys(c, w);
  }

  // 14. Favourites of a configuration.
  if (withFavorites && !SameOptFile(fileName, FileOptVUDPath())) MergeFavorites(w, ini);

  // 15. Warning 594 (shown by the dialog) for an existing file older than the
  // program's version minus 1.
  info.OldVersion = info.Exists && info.Version < appVersion - 1;
  return info;
}

// ---------------------------------------------------------------- save

namespace {

void WriteAll(TIniFis& ini, const TOptVUDWork& w, bool saveAll, bool copyFavorites, bool saveFavorites,
              int appVersion, bool isOptFile) {
  // 1, 12. The records (old-layout keys leave "VUD options" first).
  // 2. The version.
  ini.WriteInteger(kVud, QStringLiteral("Version"), appVersion);
  // 3. The surveyor and the signature placements.
  w.Rec.PersAut.WriteToIniFile(&ini, kVud);
  w.Rec.DocsSign.WriteToIniFile(&ini, QStringLiteral("VUD SE options"));
  // 4-6. The direct options.
  WriteDirectKeys(ini, w.Rec);
  ini.WriteBool(QStringLiteral("VUD CP options"), QStringLiteral("LockLayCarPAD"), w.Rec.LockLayCarPAD);
  // 7. North-arrow block, attribute names, print settings, generated files.
  ini.WriteString(kVud, QStringLiteral("BlkNord"), w.BlkNord);
  ini.WriteExtended(kVud, QStringLiteral("ScBlkNord"), w.ScBlkNord);
  if (saveAll || w.AtribModified)
    for (int i = 0; i < kAtribCount; ++i) ini.WriteString(kAtribSec, Rk("Atrib", i), w.Atrib[size_t(i)].trimmed());
  for (int i = 0; i < 4; ++i) ini.WriteString(kPrintSec, QLatin1String(kPrintKeys[i]), w.PrintPdf[size_t(i)]);
  if (saveAll || w.FisGenProgModified) WriteRows(ini, kGenSec, w.FisGenProg.data(), 10);
  // 8. The model lists, always rewritten, entries against the absolute folder.
  auto models = [&](const QString& sec, const QString& sid, const TItemModel& m) {
    ini.EraseSection(sec + sid);
    ini.WriteString(sec + sid, QStringLiteral("Path"), m.Path);
    if (!m.LstFileModel.empty())
      WriteFileModelList(ini, sec, sid, m.LstFileModel, OptAbsPath(m.Path, OptVUDProgFolder));
  };
  for (int t = 0; t < kOperTypeCount; ++t) models(kModelsSec, QString::number(t), w.Models[size_t(t)]);
  models(kModelsPPSec, QString(), w.ModelsPP);
  // 9. Footnote (escaped), final-file name as typed, scales, alignment.
  ini.WriteStringReplaceCtrlChar(kVud, QStringLiteral("FootnoteGDPR2"), w.Rec.FootnoteGDPR);
  ini.WriteString(kVud, QStringLiteral("FisDocFin"), w.Rec.FisDocFinCP);
  ini.WriteString(kVud, QStringLiteral("AccScPAD"), w.Rec.AccScPAD);
  ini.WriteString(kVud, QStringLiteral("AccScPlnsRel"), w.Rec.AccScPlnsRel);
  ini.WriteInteger(kVud, QStringLiteral("VAlignPAD"), w.VAlignPAD);
  // 10. The PAD and survey-sheet grids.
  if (saveAll || w.FontsPADModified)
    for (int i = 0; i < 3; ++i) ini.WriteString(kFontsPADSec, Rk("FontPAD", i), w.FontsPAD[size_t(i)]);
  if (saveAll || w.PropsPADModified)
    for (int i = 0; i < kPropPADCount; ++i)
      ini.WriteExtended(kPropsPADSec, Rk("PropPAD", i), std::clamp(w.PropsPAD[size_t(i)], 0.0, 400.0));
  if (saveAll || w.FontsPlnsRelModified)
    for (int i = 0; i < 2; ++i) ini.WriteString(kFontsPlnsSec, Rk("FontPlnsRel", i), w.FontsPlnsRel[size_t(i)]);
  if (saveAll || w.PropsPlnsRelModified)
    for (int i = 0; i < 11; ++i)
      ini.WriteExtended(kPropsPlnsSec, Rk("PropPlnsRel", i), std::clamp(w.PropsPlnsRel[size_t(i)], 0.0, 400.0));
  for (int t = 0; t < kOperTypeCount; ++t) {
    const TItemTextePAD& x = w.TextePAD[size_t(t)];
    ini.WriteString(kAnxTitleSec, Rk("NrAnexa", t), x.NrAnexa);
    ini.WriteString(kAnxTitleSec, Rk("TitluLin1", t), x.TitluLin1);
    ini.WriteString(kAnxTitleSec, Rk("TitluLin2", t), x.TitluLin2);
    ini.WriteString(kAnxTitleSec, Rk("TitluLin2CU", t), x.TitluLin2CU);
  }
  if (saveAll || w.FisPdfDxfPADModified) WriteRows(ini, kPdfDxfSec, w.FisPdfDxfPAD.data(), 2);
  // 11. The PAD and survey-sheet keys.
  {
    OptIniWriter wr{ini, kVud};
    struct W2 {
      OptIniWriter& o;
      void r(const QString& k, const double& v) { o.r(k, v); }
      void i(const QString& k, const int& v) { o.i(k, v); }
      void b(const QString& k, const bool& v) { o.b(k, v); }
      void t(const QString& k, const QString& v) { o.t(k, v); }
    } v{wr};
    PadKeys(v, w);
  }
  // 12. The option groups and the collective sheet.
  w.Rec.WriteRecordsToIniFile(&ini);
  w.FoaiaCol.WriteToIniFile(&ini, QStringLiteral("VUD FC options"));
  // The table texts of pages 10 and 11 reset by the defaults, written now.
  if (isOptFile && w.ResetTextsPAD && ini.SectionExists(QStringLiteral("GridTextsAnxPAD"))) {
    const auto texts = DefaultTextsAnxPAD();
    for (int i = 0; i < int(texts.size()); ++i)
      ini.WriteStringGhili(QStringLiteral("GridTextsAnxPAD"), Rk("Text", i), texts[size_t(i)]);
  }
  if (isOptFile && w.ResetTextsPlnsRel && ini.SectionExists(QStringLiteral("GridTextePlnsRelev"))) {
    const auto texts = DefaultTextsPlnsRel();
    for (int i = 0; i < int(texts.size()); ++i)
      ini.WriteStringGhili(QStringLiteral("GridTextePlnsRelev"), Rk("Text", i), texts[size_t(i)]);
  }
  // 13. Changed favourites lists, whole.
  if (saveFavorites || (copyFavorites && !isOptFile))
    for (int k = 0; k < kFavListCount; ++k)
      if (!w.Fav[size_t(k)].IsEmpty()) WriteFav(ini, FavListDefs()[size_t(k)], w.Fav[size_t(k)]);
  // 14. The unchanged lists copied from the options file.
  if (copyFavorites && !isOptFile && QFileInfo::exists(FileOptVUDPath())) {
    const TIniFis opt(FileOptVUDPath(), true);
    for (int k = 0; k < kFavListCount; ++k) {
      if (!w.Fav[size_t(k)].IsEmpty()) continue;
      const TFavListDef& d = FavListDefs()[size_t(k)];
      if (d.ItemPrefix)
        opt.CopyListSectionsTo(&ini, QLatin1String(d.CountSection), kCount, QLatin1String(d.ItemPrefix), true);
      else
        opt.CopySectionTo(&ini, QLatin1String(d.CountSection), true);
    }
  }
}

}  // namespace

bool SaveAllOptVUD(const TOptVUDWork& w, const QString& fileName, bool saveAll, bool copyFavorites,
                   bool saveFavorites, int appVersion, QString* why, bool freshFile, bool* reported) {
  if (reported) *reported = false;
  TIniFis ini(fileName, false);
  if (ini.MemoryOnly()) {
    if (reported) *reported = true;  // the file's open error was shown
    if (why) *why = QStringLiteral("The options file \"%1\" cannot be read; it was not changed.").arg(fileName);
    ini.SetOnlyRead(true);
    return false;
  }
  if (freshFile) {
    QStringList names;
    ini.ReadSections(names);
    for (const QString& n : names) ini.EraseSection(n);
  }
  const bool isOptFile = SameOptFile(fileName, FileOptVUDPath());
  try {
    WriteAll(ini, w, saveAll, copyFavorites, saveFavorites, appVersion, isOptFile);
  } catch (const std::exception& e) {
    ini.SetOnlyRead(true);
    if (why) *why = QString::fromLocal8Bit(e.what());
    return false;
  }
  const bool ok = ini.UpdateFile();
  ini.SetOnlyRead(true);  // written once: the end of the object writes nothing more
  if (!ok && reported) *reported = true;  // UpdateFile showed the save's error
  if (!ok && why) {
    *why = ini.LastSaveResult().Reason;
    if (why->isEmpty()) *why = QStringLiteral("The file \"%1\" could not be written.").arg(fileName);
  }
  if (ok) OptVUDOldLayout = false;
  return ok;
}

QString OptAbsPath(const QString& path, const QString& base) {
  if (path.isEmpty()) return path;
  return ModelFilePath(base, path);
}

bool SameOptFile(const QString& a, const QString& b) {
  auto canon = [](const QString& f) {
    const QFileInfo fi(f);
    const QString c = fi.canonicalFilePath();
    return c.isEmpty() ? QDir::cleanPath(fi.absoluteFilePath()) : c;
  };
  return canon(a) == canon(b);
}

bool SaveOptVUDConfig(const TOptVUDWork& w, const QString& fileName, bool copyFavorites, int appVersion,
                      QString* why, bool* reported) {
  if (reported) *reported = false;
  if (SameOptFile(fileName, FileOptVUDPath())) {
    if (why) *why = QStringLiteral("A configuration cannot be saved onto the options file \"%1\".").arg(fileName);
    return false;
  }
  return SaveAllOptVUD(w, fileName, true, copyFavorites, false, appVersion, why, true, reported);
}

bool OptFileHasFavorites(const QString& fileName) {
  if (!QFileInfo::exists(fileName)) return false;
  const TIniFis ini(fileName, true);
  for (const TFavListDef& d : FavListDefs())
    if (ini.ReadInteger(QLatin1String(d.CountSection), kCount, 0) > 0) return true;
  return false;
}

void ResetHiddenMessages(const QString& optFile) {
  ShowMsgFlags.fill(true);
  TIniFis ini(optFile, false);
  if (ini.MemoryOnly()) {
    ini.SetOnlyRead(true);
    return;
  }
  for (const char* k : ShowMsgKeys()) ini.WriteBool(kShowMsg, QLatin1String(k), true);
  ini.UpdateFile();
  ini.SetOnlyRead(true);
}

bool WriteShowMsgFlag(const QString& optFile, const QString& key, bool value) {
  TIniFis ini(optFile, false);
  if (ini.MemoryOnly()) {
    ini.SetOnlyRead(true);
    return false;
  }
  ini.WriteBool(kShowMsg, key, value);
  const bool ok = ini.UpdateFile();
  ini.SetOnlyRead(true);
  return ok;
}

TGenValueOptVUD OptVUDResult(const TOptVUDWork& w) {
  TGenValueOptVUD r = w.Rec;
  r.FisDocFinCP = r.FisDocFinCP.trimmed();
  return r;
}

}  // namespace plovit::cadastre
