// The filters of the parcel search window without the window: the eleven
// filters with their counters and clearing rules, the person lines turned
// into the query's three name lists, the lists handed to the filtered query,
// the settings section "FilterDBT", and the search with the reasons it is
// refused (messages 294, 296, 297) or fails (295).
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <vector>

#include "MyIniFis.h"

namespace plovit::cadastre {

class TddaptDB;
class TDdaptFoundRows;
class TLocalitatiList;
class TCategFolList;

// A check list of the filter panel: its entries, their ticks and, for the
// lists that come from the extract, each entry's key in the extract.
class TDbtCheckList : public TIniCheckList {
 public:
  TDbtCheckList() = default;
  explicit TDbtCheckList(QStringList items) : FItems(std::move(items)), FChecked(FItems.size(), false) {}
  void SetItems(const QStringList& items, const QList<int32_t>& keys = {});
  int Count() const override { return int(FItems.size()); }
  QString Item(int index) const override { return FItems.value(index); }
  bool Checked(int index) const override { return FChecked.value(index, false); }
  void SetChecked(int index, bool checked) override {
    if (index >= 0 && index < FChecked.size()) FChecked[index] = checked;
  }
  bool Enabled(int) const override { return true; }
  int32_t Key(int index) const { return FKeys.value(index, 0); }
  int CountChecked() const { return int(FChecked.count(true)); }
  void UncheckAll() { FChecked.fill(false); }

 private:
  QStringList FItems;
  QList<bool> FChecked;
  QList<int32_t> FKeys;
};

// The three parallel name lists of the person lines.
struct TDbtPersonLists {
  QStringList Nume, Prenume, IniTata;
};

// The lists and flags handed to TddaptDB::LoadFindedQueryTitlu.
struct TDbtFilterLists {
  QStringList LocId, DestTeren, NrCadIE, NrTarla, NrParc, CategFolId, PersNume, PersPrenume, PersIniTata, NrTitlu,
      TipTitlu, StareTitlu;
  bool InclDerivTarla = false, InclDerivParc = false, IgnorePrenume = false, InclDerivTitlu = false,
       FindDuplicatDa = false, FindDuplicatNu = false;
  double SupMin = 0, SupMax = 0;
  bool SortTarla = false, SortParc = false, SortSup = false;
};

class TFilterDBT {
 public:
  TFilterDBT();

  // The lists of the extract (after connecting): localities ("Fără
  // localitate" first) and land uses; both empty while none is connected.
  void SetExtractLists(const TLocalitatiList& localities, const TCategFolList& landUses);
  void ClearExtractLists();
  bool HasExtractLists() const { return FHasExtract; }

  TDbtCheckList Loc, DestTeren, TipTitlu, StareTitlu, CategFol;
  QString MemoNrCadIE, MemoNrTarla, MemoNrParc, MemoPers, MemoNrTitlu;
  bool InclDerivTarla = false, SortTarla = false, InclDerivParc = false, SortParc = false, SortSup = false,
       IgnorePrenume = false, InclDerivTitlu = false;
  double SupMin = 0, SupMax = 0;
  bool KeepFilter = true;

  // "Fără localitate" (entry 0) excludes the others: the user's tick or
  // untick of entry index (-1: none, as after reading the filter).
  void LocalityClicked(int index);
  // The area bounds: a minimum above the maximum is copied into it.
  void SetSupMin(double value);
  void SetSupMax(double value);

  // A memo's lines as its counter counts them, and the cleaning when the
  // user leaves it: control characters removed, blanks trimmed, empty lines
  // and lines equal to an earlier one (ignoring case) dropped.
  static QStringList MemoLines(const QString& memo);
  static QString CleanMemo(const QString& memo);
  int SupCount() const;  // 0 when both bounds are 0, else 1
  int CountActiveFilters() const;
  bool AnyOption() const;
  bool ClearAllEnabled() const { return CountActiveFilters() > 0 || AnyOption(); }
  bool AnySortOption() const { return SortTarla || SortParc || SortSup; }

  // The clear buttons and "Ştergeţi toate filtrele".
  void ClearNrCadIE() { MemoNrCadIE.clear(); }
  void ClearNrTarla();
  void ClearNrParc();
  void ClearSup();
  void ClearPers();
  void ClearNrTitlu();
  void ClearAll();

  // The person lines as the query takes them: "POP I. ION" last name POP,
  // initial I., first name ION (up to the first-name separator); "POP ION"
  // no initial; "POP" no first name; with IgnorePrenume every line with a
  // blank after its first character is also tried as a compound last name.
  static TDbtPersonLists ParsePersons(const QString& memo, const QString& firstNameSep, bool ignorePrenume);
  TDbtFilterLists BuildLists(const QString& firstNameSep) const;

  // Section "FilterDBT" of the program's settings file: erased, then
  // written ("KeepFilter" alone when it is off; the localities and land uses
  // by their texts only while an extract's lists are known). Memo texts keep
  // their TABs, line ends and backslashes through escapes.
  void WriteToIni(TIniFis& ini) const;
  void ReadFromIni(const TIniFis& ini);
  static QString EscapeMemo(const QString& text);
  static QString UnescapeMemo(const QString& text);

 private:
  bool FHasExtract = false;
};

// Why a search cannot run: 296 no file chosen, 297 the file does not exist,
// 294 the extract is not connected, -1 the file was never opened (nothing
// shown), 0 the search can run.
int SearchRefusal(const QString& mdbFile, const TddaptDB* db);
// The search: with applyFilter the filter's lists, else every parcel. False
// when the query fails (message 295; rows empty).
bool ExecuteSearch(TddaptDB* db, const TFilterDBT& filter, bool applyFilter, const QString& firstNameSep,
                   TDdaptFoundRows* rows);

}  // namespace plovit::cadastre
