#include "SirutaVUD.h"

#include <QCollator>
#include <QFile>
#include <algorithm>
#include <functional>
#include <memory>

#include "CodPostVUD.h"
#include "ConvVal.h"
#include "FctStr.h"
#include "MsgVUD.h"
#include "OcpiInfoVUD.h"
#include "SafeSave.h"
#include "StrList.h"

namespace plovit::cadastre {

namespace {

constexpr int kSirTipJudet = 40;
constexpr int kSirJudBuc = 40;

bool SirIsUat(int tip) { return tip >= 1 && tip <= 5; }

struct SirutaKindRow {
  int Tip;
  const char16_t* Name;
  const char16_t* Gen;
  const char16_t* Abbrev;
};
const SirutaKindRow kSirutaKinds[] = {
    {40, u"Jude\u0163ul ", u"Jude\u0163ului ", u"Jud. "},
    {1, u"Municipiul ", u"Municipiului ", u"Mun. "},
    {2, u"Ora\u015Ful ", u"Ora\u015Fului ", u"Ora\u015F "},
    {3, u"Comuna ", u"Comunei ", u"Com. "},
    {4, u"Municipiul ", u"Municipiului ", u"Mun. "},
    {5, u"Ora\u015Ful ", u"Ora\u015Fului ", u"Ora\u015F "},
    {6, u"Sectorul ", u"Sectorului ", u"Sect. "},
    {9, u"Localitatea ", u"Localit\u0103\u0163ii ", u"Loc. "},
    {10, u"Localitatea ", u"Localit\u0103\u0163ii ", u"Loc. "},
    {11, u"Satul ", u"Satului ", u"Sat "},
    {17, u"Localitatea ", u"Localit\u0103\u0163ii ", u"Loc. "},
    {18, u"Localitatea ", u"Localit\u0103\u0163ii ", u"Loc. "},
    {19, u"Satul ", u"Satului ", u"Sat "},
    {22, u"Satul ", u"Satului ", u"Sat "},
    {23, u"Satul ", u"Satului ", u"Sat "},
};
constexpr int kSirutaKindCount = int(sizeof(kSirutaKinds) / sizeof(kSirutaKinds[0]));

QString SirutaKindWord(TSirutaKind kind, int column) {
  if (kind < 0 || kind >= kSirutaKindCount) return {};
  const SirutaKindRow& r = kSirutaKinds[kind];
  return QString::fromUtf16(column == 0 ? r.Name : column == 1 ? r.Gen : r.Abbrev);
}

QString SirutaKindWordSel(TSirutaKind kind, bool abbrev, bool art) {
  return SirutaKindWord(kind, abbrev ? 2 : art ? 1 : 0);
}

TSirutaRec SirutaParseLine(const QString& line, QChar sep) {
  const TStringsArray f = SplitFieldsN(line, sep, 7);
  TSirutaRec r;
  r.Siruta = StrToIntDefRange(f.at(0), 0, 2147483647, 0);
  r.SirSup = StrToIntDefRange(f.at(1), 0, 2147483647, 0);
  r.Tip = uint8_t(StrToIntDefRange(f.at(2), 0, 40, 0));
  r.DenLoc = f.at(3);
  r.IdJud = uint8_t(StrToIntDefRange(f.at(4), 0, 100, 0));
  r.Bcpi = f.at(5);
  r.CUI = f.at(6);
  return r;
}

std::unique_ptr<TObjSiruta>& SirutaInstance() {
  static std::unique_ptr<TObjSiruta> inst = std::make_unique<TObjSiruta>();
  return inst;
}

}  // namespace

TSirutaKind SirutaKindOfTip(int tip) {
  for (int i = 0; i < kSirutaKindCount; ++i)
    if (kSirutaKinds[i].Tip == tip) return TSirutaKind(i);
  return -1;
}
QString SirutaKindName(TSirutaKind kind) { return SirutaKindWord(kind, 0); }
QString SirutaKindNameGen(TSirutaKind kind) { return SirutaKindWord(kind, 1); }
QString SirutaKindAbbrev(TSirutaKind kind) { return SirutaKindWord(kind, 2); }

QString SirutaFoldName(const QString& name) {
  return QString::fromLatin1(UnicodeToAscii(name)).toUpper();
}

TObjSiruta& ObjSiruta() { return *SirutaInstance(); }

void ResetVocabRegisters() {
  SirutaInstance() = std::make_unique<TObjSiruta>();
  ResetCodPostRegister();
  ResetOcpiInfoRegister();
}

bool LoadVocabRegisters(const QString& programFolder) {
  QString dir = programFolder;
  if (!dir.isEmpty() && !dir.endsWith(u'/')) dir += u'/';
  bool ok = true;
  auto report = [&](bool loaded, int msg, const char16_t* name) {
    if (loaded) return;
    ShowMsgVUD(msg, dir + QString::fromUtf16(name));
    ok = false;
  };
  report(ObjSiruta().LoadFromFile(dir + QString::fromUtf16(kSirutaFileName), u';'), 6, kSirutaFileName);
  report(ObjCodPost().LoadFromFile(dir + QString::fromUtf16(kCodPostFileName), u';'), 706, kCodPostFileName);
  report(ObjOcpiInfo().LoadOcpiInfoFromFile(dir + QString::fromUtf16(kOcpiInfoFileName), u';'), 19,
         kOcpiInfoFileName);
  return ok;
}

QString SirutaRegisterFile(const QString& programFolder) {
  if (!ObjSiruta().FileName().isEmpty()) return ObjSiruta().FileName();
  QString dir = programFolder;
  if (!dir.isEmpty() && !dir.endsWith(u'/')) dir += u'/';
  return dir + QString::fromUtf16(kSirutaFileName);
}

// ---------------------------------------------------------------- loading

void TObjSiruta::Clear() {
  FLstSiruta.clear();
  FLstJudete.clear();
  FLstSelSirutaTerAdm.Clear();
  FLstSelSirutaLoc.Clear();
}

bool TObjSiruta::LoadFromFile(const QString& fileName, QChar chCsv) {
  if (FLoaded) return true;
  Clear();
  FFileName = fileName;
  QStringList lines;
  if (!LoadRegisterLines(fileName, lines)) return false;
  for (const QString& line : lines) {
    const TSirutaRec r = SirutaParseLine(line, chCsv);
    FLstSiruta.append(r);
    if (r.Tip == kSirTipJudet) FLstJudete.append({r.Siruta, r.SirSup, r.DenLoc, r.IdJud});
  }
  if (FLstSiruta.isEmpty()) return false;
  FLoaded = true;
  return true;
}

bool TObjSiruta::SaveToFile(const QString& fileName, TEncodingType encoding, QChar chCsv, bool sort,
                            TSaveResult* result) const {
  if (fileName.isEmpty() || FLstSiruta.size() < 2 || FLstJudete.isEmpty()) {
    if (result) {
      result->Fault = TSaveFault::Abandoned;
      result->Reason = QStringLiteral("The register holds nothing to write");
    }
    return false;
  }
  auto line7 = [&](const TSirutaRec& r) {
    return JoinCsvFieldsOpenArray(chCsv, {IntStr(r.Siruta), IntStr(r.SirSup), IntStr(r.Tip), r.DenLoc,
                                          IntStr(r.IdJud), r.Bcpi, r.CUI});
  };
  QStringList out;
  out.append(JoinCsvFieldsOpenArray(chCsv, {QStringLiteral("SIRUTA"), QStringLiteral("SIRSUP"),
                                            QStringLiteral("TIP"), QStringLiteral("DENLOC"),
                                            QStringLiteral("JUD"), QStringLiteral("BCPI"),
                                            QStringLiteral("CUI")}));
  if (!sort) {
    for (int i = 1; i < FLstSiruta.size(); ++i) out.append(line7(FLstSiruta.at(i)));
  } else {
    // Names in the locale's order, letter case aside.
    QCollator coll;
    coll.setCaseSensitivity(Qt::CaseInsensitive);
    auto byName = [&](int a, int b) {
      return coll.compare(FLstSiruta.at(a).DenLoc, FLstSiruta.at(b).DenLoc) < 0;
    };
    // Children of a unit (SIRSUP equal to its code), sorted by name.
    std::function<void(int32_t)> emitChildren = [&](int32_t parent) {
      QList<int> kids;
      for (int i = 1; i < FLstSiruta.size(); ++i)
        if (FLstSiruta.at(i).SirSup == parent && FLstSiruta.at(i).Siruta != parent) kids.append(i);
      std::stable_sort(kids.begin(), kids.end(), byName);
      for (int k : kids) out.append(line7(FLstSiruta.at(k)));
    };
    QList<int> counties;
    for (int i = 1; i < FLstSiruta.size(); ++i)
      if (FLstSiruta.at(i).Tip == kSirTipJudet) counties.append(i);
    std::stable_sort(counties.begin(), counties.end(), byName);
    for (int c : counties) {
      const TSirutaRec& j = FLstSiruta.at(c);
      out.append(JoinCsvFieldsOpenArray(chCsv, {IntStr(j.Siruta), QStringLiteral("1"), QStringLiteral("40"),
                                                j.DenLoc, IntStr(j.IdJud)}));
      QList<int> units;
      for (int i = 1; i < FLstSiruta.size(); ++i) {
        const TSirutaRec& u = FLstSiruta.at(i);
        if (u.IdJud != j.IdJud) continue;
        if (SirIsUat(u.Tip) || (j.IdJud == kSirJudBuc && u.Tip == 9)) units.append(i);
      }
      std::stable_sort(units.begin(), units.end(), byName);
      for (int u : units) {
        out.append(line7(FLstSiruta.at(u)));
        emitChildren(FLstSiruta.at(u).Siruta);
      }
    }
  }
  QString text = out.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
  TEncodingType enc = encoding;
  bool createFailed = false;
  TSaveResult local;
  TSaveResult* res = result ? result : &local;
  return WriteFileSafely(fileName, EncodeFileBytes(text, enc, true), createFailed, res);
}

// ---------------------------------------------------------------- lookups

int TObjSiruta::IndexOfSiruta(int32_t siruta) const {
  if (siruta <= 0) return -1;
  for (int i = 1; i < FLstSiruta.size(); ++i)
    if (FLstSiruta.at(i).Siruta == siruta) return i;
  return -1;
}

TSirutaRec TObjSiruta::GetRec(int index) const {
  if (index < 0 || index >= FLstSiruta.size()) return {};
  return FLstSiruta.at(index);
}

TJudeteRec TObjSiruta::GetJudet(int index) const {
  if (index < 0 || index >= FLstJudete.size()) return {};
  return FLstJudete.at(index);
}

void TObjSiruta::LoadJudete(TStringList* list) const {
  if (!list) return;
  for (const TJudeteRec& j : FLstJudete) list->Add(j.DenJud);
}

int32_t TObjSiruta::GetSirutaJudet(int index) const { return GetJudet(index).Siruta; }

int32_t TObjSiruta::GetSirutaJudet(const QString& judName) const {
  return GetSirutaJudet(GetIndexJudet(judName));
}

int TObjSiruta::GetIndexJudet(int32_t siruta) const {
  const int i = IndexOfSiruta(siruta);
  if (i < 0) return -1;
  const uint8_t jud = FLstSiruta.at(i).IdJud;
  for (int k = 0; k < FLstJudete.size(); ++k)
    if (FLstJudete.at(k).IdJud == jud) return k;
  return -1;
}

int TObjSiruta::GetIndexJudet(const QString& judName) const {
  if (judName.isEmpty()) return -1;
  const QString key = SirutaFoldName(judName);
  for (int k = 0; k < FLstJudete.size(); ++k)
    if (SirutaFoldName(FLstJudete.at(k).DenJud) == key) return k;
  return -1;
}

QString TObjSiruta::GetNumeJudet(int32_t siruta) const { return GetJudet(GetIndexJudet(siruta)).DenJud; }

bool TObjSiruta::JudetIsBuc(int idxJud) const {
  return idxJud >= 0 && idxJud < FLstJudete.size() && FLstJudete.at(idxJud).IdJud == kSirJudBuc;
}

bool TObjSiruta::SirJudIsBuc(int32_t sirJud) const {
  if (sirJud <= 0) return false;
  for (const TJudeteRec& j : FLstJudete)
    if (j.Siruta == sirJud) return j.IdJud == kSirJudBuc;
  return false;
}

void TObjSiruta::LoadSelSirutaTerAdm(bool useResetLists, int idxJud, TStringList* list, bool sortByLevel) {
  if (useResetLists) FLstSelSirutaTerAdm.Clear(), FLstSelSirutaLoc.Clear();
  if (list) list->Clear();
  if (idxJud < 0 || idxJud >= FLstJudete.size()) return;
  const uint8_t jud = FLstJudete.at(idxJud).IdJud;
  QList<int> found;
  for (int i = 1; i < FLstSiruta.size(); ++i) {
    const TSirutaRec& r = FLstSiruta.at(i);
    if (r.IdJud == jud && r.Tip >= 1 && r.Tip <= 6) found.append(i);
  }
  QList<int> order;
  if (sortByLevel) {
    for (int tip : {1, 4, 5, 2, 3, 6})
      for (int i : found)
        if (FLstSiruta.at(i).Tip == tip) order.append(i);
  } else {
    order = found;
  }
  for (int i : order) {
    if (list) list->Add(FLstSiruta.at(i).DenLoc);
    if (useResetLists) FLstSelSirutaTerAdm.Add(FLstSiruta.at(i).Siruta);
  }
}

void TObjSiruta::LoadSelSirutaTerAdm(bool useResetLists, int idxJud, bool sortByLevel) {
  if (!useResetLists) return;
  LoadSelSirutaTerAdm(true, idxJud, nullptr, sortByLevel);
}

void TObjSiruta::LoadSelSirutaLoc(int idxJud, int32_t sirutaTerAdm, bool addTipLoc, TStringList* list) {
  FLstSelSirutaLoc.Clear();
  if (list) list->Clear();
  if (!FLoaded || FLstSelSirutaTerAdm.Count() == 0 || idxJud < 0 || idxJud >= FLstJudete.size()) return;
  const TJudeteRec& j = FLstJudete.at(idxJud);
  for (int i = 1; i < FLstSiruta.size(); ++i) {
    const TSirutaRec& r = FLstSiruta.at(i);
    if (r.IdJud != j.IdJud) continue;
    if (r.SirSup != sirutaTerAdm && !(j.IdJud == kSirJudBuc && r.Siruta == sirutaTerAdm)) continue;
    if (list) list->Add(addTipLoc ? GetLocalitateCuTip(r.Siruta, false, false) : r.DenLoc, r.Siruta);
    FLstSelSirutaLoc.Add(r.Siruta);
  }
}

int32_t TObjSiruta::GetSirutaTeritAdm(int index) const {
  if (index < 0 || index >= FLstSelSirutaTerAdm.Count()) return 0;
  return FLstSelSirutaTerAdm.Get(index);
}

int32_t TObjSiruta::GetSirutaTeritAdm(int32_t sirJud, const QString& locName) const {
  if (locName.isEmpty()) return 0;
  const QString key = SirutaFoldName(locName);
  int jud = -1;
  for (const TJudeteRec& j : FLstJudete)
    if (sirJud > 0 && j.Siruta == sirJud) {
      jud = j.IdJud;
      break;
    }
  for (int i = 1; i < FLstSiruta.size(); ++i) {
    const TSirutaRec& r = FLstSiruta.at(i);
    if (r.Tip < 1 || r.Tip > 6) continue;
    if (jud >= 0 && r.IdJud != jud) continue;
    if (SirutaFoldName(r.DenLoc) == key) return r.Siruta;
  }
  return 0;
}

int32_t TObjSiruta::GetSirutaLoc(int index) const {
  if (index < 0 || index >= FLstSelSirutaLoc.Count()) return 0;
  return FLstSelSirutaLoc.Get(index);
}

int32_t TObjSiruta::GetSirutaLoc(int32_t sirSup, const QString& locName) const {
  if (locName.isEmpty()) return 0;
  const QString key = SirutaFoldName(locName);
  int jud = -1;
  if (sirSup > 0)
    for (const TJudeteRec& j : FLstJudete)
      if (j.Siruta == sirSup) {
        jud = j.IdJud;
        break;
      }
  for (int i = 1; i < FLstSiruta.size(); ++i) {
    const TSirutaRec& r = FLstSiruta.at(i);
    // Localities and sectors only: never a UAT, never a county.
    if (r.Tip == kSirTipJudet || SirIsUat(r.Tip)) continue;
    if (jud >= 0) {
      if (r.IdJud != jud) continue;
    } else if (sirSup > 0 && r.SirSup != sirSup) {
      continue;
    }
    if (SirutaFoldName(r.DenLoc) == key) return r.Siruta;
  }
  return 0;
}

int32_t TObjSiruta::GetSirutaLocBuc(int nrSectBuc) const {
  if (nrSectBuc < 1 || nrSectBuc > 6) return 0;
  const QString key = SirutaFoldName(QStringLiteral("Bucure\u015Fti Sectorul ") + IntStr(nrSectBuc));
  for (int i = 1; i < FLstSiruta.size(); ++i) {
    const TSirutaRec& r = FLstSiruta.at(i);
    if (r.Tip == 6 && SirutaFoldName(r.DenLoc) == key) return r.Siruta;
  }
  return 0;
}

bool TObjSiruta::FindAdrFromSiruta(int32_t siruta, int& idxJud, int32_t& sirutaUat, uint8_t& intravilan,
                                   QString& uatName, QString& locName, TSirutaKind& uatKind,
                                   TSirutaKind& locKind) const {
  idxJud = -1, sirutaUat = 0, intravilan = 255;
  uatName.clear(), locName.clear();
  uatKind = -1, locKind = -1;
  const int i = IndexOfSiruta(siruta);
  if (i < 0) return false;
  const TSirutaRec& r = FLstSiruta.at(i);
  idxJud = GetIndexJudet(siruta);
  if (r.Tip == kSirTipJudet) return true;
  if (SirIsUat(r.Tip)) {
    uatKind = SirutaKindOfTip(r.Tip), uatName = r.DenLoc, sirutaUat = r.Siruta, intravilan = 0;
    return true;
  }
  if (r.Tip == 6) {
    uatKind = SirutaKindOfTip(r.Tip), uatName = r.DenLoc, locName = r.DenLoc;
    locKind = uatKind, sirutaUat = r.Siruta, intravilan = 1;
    return true;
  }
  locKind = SirutaKindOfTip(r.Tip), locName = r.DenLoc, sirutaUat = r.SirSup;
  const int p = IndexOfSiruta(r.SirSup);
  if (p >= 0) {
    uatKind = SirutaKindOfTip(FLstSiruta.at(p).Tip), uatName = FLstSiruta.at(p).DenLoc;
    intravilan = 1;
  }
  return true;
}

uint8_t TObjSiruta::GetDestTerenFromSiruta(int32_t siruta, bool& isSector) const {
  isSector = false;
  const int i = IndexOfSiruta(siruta);
  if (i < 0) return 255;
  const TSirutaRec& r = FLstSiruta.at(i);
  if (r.Tip == kSirTipJudet) return 255;
  if (SirIsUat(r.Tip)) return 0;
  if (r.Tip == 6) {
    isSector = true;
    return 1;
  }
  return IndexOfSiruta(r.SirSup) >= 0 ? 1 : 255;
}

uint8_t TObjSiruta::GetDestTerenFromSiruta(int32_t siruta) const {
  bool s = false;
  return GetDestTerenFromSiruta(siruta, s);
}

int32_t TObjSiruta::GetSirSup(int32_t siruta) const {
  const int i = IndexOfSiruta(siruta);
  if (i < 0) return 0;
  const TSirutaRec& r = FLstSiruta.at(i);
  return r.Tip == 6 ? r.Siruta : r.SirSup;
}

int32_t TObjSiruta::GetSirSupUAT(int32_t siruta) const {
  if (siruta > 2 && GetDestTerenFromSiruta(siruta) == 1) return GetSirSup(siruta);
  return siruta;
}

int32_t TObjSiruta::GetSirLocResedinta(int32_t siruta) const {
  if (GetDestTerenFromSiruta(siruta) != 0 || GetTeritAdmin(siruta).isEmpty()) return siruta;
  for (int i = 1; i < FLstSiruta.size(); ++i) {
    const TSirutaRec& r = FLstSiruta.at(i);
    if (r.SirSup == siruta && (r.Tip == 9 || r.Tip == 17 || r.Tip == 22)) return r.Siruta;
  }
  return siruta;
}

QString TObjSiruta::GetTeritAdmin(int32_t siruta) const {
  const int i = IndexOfSiruta(siruta);
  if (i < 0) return {};
  const TSirutaRec& r = FLstSiruta.at(i);
  if (r.Tip == kSirTipJudet) return {};
  if (r.Tip >= 1 && r.Tip <= 6) return r.DenLoc;
  const int p = IndexOfSiruta(r.SirSup);
  return p >= 0 ? FLstSiruta.at(p).DenLoc : QString();
}

QString TObjSiruta::GetLocalitate(int32_t siruta) const {
  const int i = IndexOfSiruta(siruta);
  if (i < 0) return {};
  const TSirutaRec& r = FLstSiruta.at(i);
  if (r.Tip != kSirTipJudet && (r.Tip == 0 || r.Tip > 5)) return r.DenLoc;
  return {};
}

QString TObjSiruta::GetBcpi(int32_t siruta) const {
  const int i = IndexOfSiruta(siruta);
  if (i < 0) return {};
  const TSirutaRec& r = FLstSiruta.at(i);
  if (r.Tip == kSirTipJudet) return {};
  if (r.Tip >= 1 && r.Tip <= 6) return r.Bcpi;
  const int p = IndexOfSiruta(r.SirSup);
  return p >= 0 ? FLstSiruta.at(p).Bcpi : QString();
}

QString TObjSiruta::GetCUI(int32_t siruta) const {
  const int i = IndexOfSiruta(siruta);
  return i >= 0 ? FLstSiruta.at(i).CUI : QString();
}

QString TObjSiruta::GetLocalitateCuTip(int32_t siruta, bool useLocAbrev, bool useLocArt) const {
  int idxJud;
  int32_t uat;
  uint8_t intrav;
  QString uatName, locName;
  TSirutaKind uatKind, locKind;
  if (!FindAdrFromSiruta(siruta, idxJud, uat, intrav, uatName, locName, uatKind, locKind) || intrav != 1)
    return {};
  const bool buc = JudetIsBuc(idxJud);
  QString res = buc ? uatName : SirutaKindWordSel(uatKind, useLocAbrev, useLocArt) + uatName;
  if (!locName.isEmpty() && locName != uatName && !buc)
    res = SirutaKindWordSel(locKind, useLocAbrev, false) + locName;
  return res;
}

QString TObjSiruta::GetTeritAdminCuTip(int32_t siruta, bool useLocAbrev, bool useLocArt) const {
  const int32_t code = GetSirSupUAT(siruta);
  int idxJud;
  int32_t uat;
  uint8_t intrav;
  QString uatName, locName;
  TSirutaKind uatKind, locKind;
  if (!FindAdrFromSiruta(code, idxJud, uat, intrav, uatName, locName, uatKind, locKind) || uatName.isEmpty())
    return {};
  if (JudetIsBuc(idxJud))
    return (useLocAbrev ? QStringLiteral("Mun. ")
                        : useLocArt ? QStringLiteral("Municipiului ") : QStringLiteral("Municipiul ")) +
           uatName;
  return SirutaKindWordSel(uatKind, useLocAbrev, useLocArt) + uatName;
}

void TObjSiruta::SaveSelectionData() {
  FSaveLstSelSirutaTerAdm = FLstSelSirutaTerAdm;
  FSaveLstSelSirutaLoc = FLstSelSirutaLoc;
  FSaveSelSiruta = FSelSiruta;
}

void TObjSiruta::RestoreSelectionData() {
  if (FSaveSelSiruta == FSelSiruta) return;
  FLstSelSirutaTerAdm = FSaveLstSelSirutaTerAdm;
  FLstSelSirutaLoc = FSaveLstSelSirutaLoc;
  FSelSiruta = FSaveSelSiruta;
  FSaveLstSelSirutaTerAdm.Clear();
  FSaveLstSelSirutaLoc.Clear();
}

}  // namespace plovit::cadastre
