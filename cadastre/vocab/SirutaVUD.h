// The register of administrative units and localities (module SirutaVUD): the
// counties, administrative-territorial units (UATs), Bucharest sectors and
// localities of the national register, keyed by their SIRUTA codes, read once
// from "Siruta (2018).csv" in the program folder. Every address resolves its
// code through it (destination, names, cadastre office, fiscal code); the
// address dialogs fill their county, UAT and locality pick lists from it.
//
// The file: lines of seven fields split at every separator (no quotes), each
// trimmed: SIRUTA, SIRSUP, TIP, DENLOC, JUD, BCPI, CUI; the first line is the
// header and is kept but never matched. TIP 40 is a county, 1-5 a UAT, 6 a
// sector of Bucharest (the county of JUD 40), any other value a locality.
// UTF-16 and UTF-8 files are known by their byte-order mark; a file without one
// is read as Windows-1250.
//
// Names compare after folding to 7-bit ASCII (one character per character) and
// upper-casing. Every search is a linear scan in file order; the first match
// wins. One program-wide instance (ObjSiruta()); user-interface thread only.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <cstdint>

#include "LstInteger.h"
#include "RegisterLines.h"
#include "UtilStream.h"

namespace plovit {
class TStringList;
struct TSaveResult;
}  // namespace plovit

namespace plovit::cadastre {

inline constexpr char16_t kSirutaFileName[] = u"Siruta (2018).csv";

struct TSirutaRec {
  int32_t Siruta = 0;
  int32_t SirSup = 0;
  uint8_t Tip = 0;
  QString DenLoc;
  uint8_t IdJud = 0;
  QString Bcpi;
  QString CUI;
};

struct TJudeteRec {
  int32_t Siruta = 0;
  int32_t SirSup = 0;
  QString DenJud;
  uint8_t IdJud = 0;
};

// Kind of a unit by its TIP (-1 none); the three word tables end each word
// with one blank.
using TSirutaKind = int8_t;
TSirutaKind SirutaKindOfTip(int tip);
QString SirutaKindName(TSirutaKind kind);     // "Municipiul " ...
QString SirutaKindNameGen(TSirutaKind kind);  // "Municipiului " ...
QString SirutaKindAbbrev(TSirutaKind kind);   // "Mun. " ...

// The 7-bit upper-case form under which names are compared.
QString SirutaFoldName(const QString& name);

class TObjSiruta {
 public:
  TObjSiruta() = default;

  // Empties both arrays and both pick lists; the save slots and the loaded
  // flag stay.
  void Clear();
  // Returns true at once once loaded; false for a missing file or one without
  // lines (the caller shows error 6 with the file name).
  bool LoadFromFile(const QString& fileName, QChar chCsv = u';');
  // The register in the same format: nothing without a file name, with fewer
  // than two lines or without a county. Written beside the target and renamed
  // over it, so a failed save leaves the old file intact; false with the reason.
  bool SaveToFile(const QString& fileName, TEncodingType encoding, QChar chCsv, bool sort,
                  TSaveResult* result = nullptr) const;
  bool IsLoaded() const { return FLoaded; }
  // True the first time it is asked while the register is not loaded: a
  // reader that cannot do without it says so once, not once per file.
  bool TakeMissingNotice() {
    if (FLoaded || FMissingNoticed) return false;
    return FMissingNoticed = true;
  }
  // The file the last load read or looked for (empty before any load).
  QString FileName() const { return FFileName; }

  int CountSiruta() const { return int(FLstSiruta.size()); }
  int CountJudete() const { return int(FLstJudete.size()); }
  // The line at an index (0 the header); a zeroed record outside.
  TSirutaRec GetRec(int index) const;

  TJudeteRec GetJudet(int index) const;
  void LoadJudete(TStringList* list) const;
  int32_t GetSirutaJudet(int index) const;
  int32_t GetSirutaJudet(const QString& judName) const;
  int GetIndexJudet(int32_t siruta) const;
  int GetIndexJudet(const QString& judName) const;
  QString GetNumeJudet(int32_t siruta) const;
  bool JudetIsBuc(int idxJud) const;
  bool SirJudIsBuc(int32_t sirJud) const;

  // Pick lists of the address dialogs.
  void LoadSelSirutaTerAdm(bool useResetLists, int idxJud, TStringList* list, bool sortByLevel);
  void LoadSelSirutaTerAdm(bool useResetLists, int idxJud, bool sortByLevel);
  void LoadSelSirutaLoc(int idxJud, int32_t sirutaTerAdm, bool addTipLoc, TStringList* list);
  int32_t GetSirutaTeritAdm(int index) const;
  int32_t GetSirutaTeritAdm(int32_t sirJud, const QString& locName) const;
  int32_t GetSirutaLoc(int index) const;
  // A unit that is neither a UAT nor a county (TIP 0, 6 or above 5 but not
  // 40): within the county when sirSup is a county's code, among all when
  // sirSup <= 0, else among the children of sirSup.
  int32_t GetSirutaLoc(int32_t sirSup, const QString& locName) const;
  int32_t GetSirutaLocBuc(int nrSectBuc) const;

  // Resolves a code: county index, UAT code, intravilan flag (0, 1, 255), UAT
  // and locality names and kinds.
  bool FindAdrFromSiruta(int32_t siruta, int& idxJud, int32_t& sirutaUat, uint8_t& intravilan,
                         QString& uatName, QString& locName, TSirutaKind& uatKind,
                         TSirutaKind& locKind) const;
  // 0 a UAT, 1 a locality or sector, 255 a county or an unknown code.
  uint8_t GetDestTerenFromSiruta(int32_t siruta, bool& isSector) const;
  uint8_t GetDestTerenFromSiruta(int32_t siruta) const;
  int32_t GetSirSup(int32_t siruta) const;
  int32_t GetSirSupUAT(int32_t siruta) const;
  int32_t GetSirLocResedinta(int32_t siruta) const;
  QString GetTeritAdmin(int32_t siruta) const;
  QString GetLocalitate(int32_t siruta) const;
  QString GetBcpi(int32_t siruta) const;
  QString GetCUI(int32_t siruta) const;
  QString GetLocalitateCuTip(int32_t siruta, bool useLocAbrev, bool useLocArt) const;
  QString GetTeritAdminCuTip(int32_t siruta, bool useLocAbrev, bool useLocArt) const;

  int32_t SelSiruta() const { return FSelSiruta; }
  void SetSelSiruta(int32_t v) { FSelSiruta = v; }
  int32_t SelSirSup() const { return GetSirSup(FSelSiruta); }
  const TIntegerList& LstSelSirutaTerAdm() const { return FLstSelSirutaTerAdm; }
  const TIntegerList& LstSelSirutaLoc() const { return FLstSelSirutaLoc; }
  void SaveSelectionData();
  void RestoreSelectionData();

 private:
  // Index of the first data line with the code; -1 (also for codes <= 0).
  int IndexOfSiruta(int32_t siruta) const;
  QList<TSirutaRec> FLstSiruta;
  QList<TJudeteRec> FLstJudete;
  TIntegerList FLstSelSirutaTerAdm, FLstSelSirutaLoc;
  int32_t FSelSiruta = 0;
  TIntegerList FSaveLstSelSirutaTerAdm, FSaveLstSelSirutaLoc;
  int32_t FSaveSelSiruta = 0;
  bool FLoaded = false;
  bool FMissingNoticed = false;
  QString FFileName;
};

// The program-wide registers (SIRUTA here, postal codes and cadastre offices
// in their modules), created empty at first use. ResetVocabRegisters gives
// fresh empty registers with their loaded flags off (tests, and nothing else).
TObjSiruta& ObjSiruta();
void ResetVocabRegisters();

// Loads the three registers from the program folder ("/" at the end or not):
// each file that cannot be read is named to the user by its message (6 SIRUTA,
// 706 postal codes, 19 cadastre offices, through MsgVUD.h); false when one is
// missing. Registers loaded before are not read again.
bool LoadVocabRegisters(const QString& programFolder);
// The SIRUTA register's file: the one read, else where the program folder
// keeps it (what a list left empty without it names).
QString SirutaRegisterFile(const QString& programFolder);

}  // namespace plovit::cadastre
