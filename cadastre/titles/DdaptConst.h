// The records, lists and vocabulary of a land-title extract (module
// DdaptConst): a parcel of a title (TInfoParc) and the parcels of a title
// (TInfoParcList), a title (TInfoTitle) and the titles of an extract
// (TInfoTitleList), the link of a title to a parcel of the work being edited
// (TInfoTitleParc) and the links of a whole work (TInfoTitleParcList).
//
// Every list owns its records and hands out copies: a record taken from a
// list changes nothing until it is written back with the list's setter. An
// index outside a list reads as a cleared record and writes nothing. Texts
// are compared exactly.
//
// The owners of the extract for searching by name (TPersTabList), its land
// uses (TCategFolList) and its localities (TLocalitatiList) follow the same
// copy rules.
#pragma once

#include "ConstGen.h"
#include "FctStr.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

namespace plovit::cadastre {

// How the land of a title was obtained, the law it was issued under, its state.
enum TModDoband : uint8_t { md_None, md_Reconstit, md_Constit };
enum TTipTitlu : uint8_t {
  tt_None, tt_Legea_18_1991, tt_Legea_1_2000, tt_Legea_169_1997, tt_Legea_1_2000_Pd, tt_Legea_247_2005,
  tt_Legea_165_2013, tt_Legea_231_2018
};
enum TStareTitlu : uint8_t {
  st_None, st_Original, st_Modificat, st_Corectat, st_Anulat, st_Printat, st_DuplicatDa, st_DuplicatNu
};

// The vocabulary of the extract, indexed from 0.
extern const QString StrIndent;                 // three blanks
extern const QStringList StrDaNu;               // "", "Da", "Nu"
extern const QStringList StrDestTeren;          // "", "Extravilan", "Intravilan"
extern const QStringList StrModDoband;          // by TModDoband
extern const QStringList StrTipTitlu;           // by TTipTitlu
extern const QStringList StrStareTitlu;         // by TStareTitlu
extern const QStringList CodStareTitlu;         // the state codes as stored, by TStareTitlu
extern const QStringList CaptionsInfoParc;      // the 15 leading columns of a parcel search

// Display texts of the values a table cell or data field holds (numbers read
// with the program's readers: an invalid text reads as 0); each gives the
// empty text for an empty value.
QString GetStrDestTeren(const QString& value);   // 0 "Extravilan", 1 "Intravilan", else ""
QString GetStrTipTitlu(const QString& value);    // 0..7 the law, else "Necunoscut"
QString GetStrModDoband(const QString& value);   // constituted area above 1e-8: "Constituire"
QString GetStrStareTitlu(const QString& value);  // 3..7, else ""
QString GetStrDuplicat(bool value, bool isEmpty);
// An owner's name: the last name, the father's initial with a "." (when it has
// none), the first name, each after a blank when not empty.
QString GetStrPers(const QString& lastName, const QString& fatherIni, const QString& firstName);

// One parcel of one title as the extract gives it.
struct TInfoParc {
  QString NrCad, NrTarla, NrParc, NrTitlu;
  double Sup = 0;
  bool ChgSup = true;
  QString CategFol;
  bool Intravilan = false;
  double DataTitlu = 0;
  TTipTitlu TipTitlu = tt_None;
  TModDoband ModDoband = md_None;
  TStareTitlu StareTitlu = st_None;
  bool Duplicat = false;
  QString Obs, TitularDef;
  TStringsArray LstPersNume, LstIniTata, LstPersPrenume, LstPersCnpCui;
  double IdNrTitlu = 0, IdNrParc = 0;
  int32_t IdxRowGrid = 0, IdxSubParc = 0;
  bool Selected = false;

  // Every field zero or empty, then ChgSup set.
  void Clear() { *this = TInfoParc{}; }
  void SetTipTitlu(int value);
  void SetModDoband(double areaConstit);
  void SetStareTitlu(const QString& value);
  // The owners' display names in order (sorted case-sensitively with
  // sortOwners), joined with chsDespPers and trimmed.
  QString GetStrAllPers(const QString& chsDespPers, bool sortOwners) const;
};

class TInfoParcList {
 public:
  int Count() const { return int(FItems.size()); }
  void Clear() { FItems.clear(); }
  TInfoParc GetInfoParc(int index) const;
  // The records themselves, read without a copy.
  const std::vector<TInfoParc>& Items() const { return FItems; }
  void SetInfoParc(int index, const TInfoParc& value);
  // Appends a copy; with AcceptDblTitlu off, not when the title number is
  // not empty and a record of the list already has it.
  void Add(const TInfoParc& value);
  void Add(TInfoParc&& value);
  void Add(const TInfoParc& value, int32_t idxRowGrid, int32_t idxSubParc);
  // The first record whose tarla and parcel (or tarla, or parcel) equal the
  // texts; -1 when none.
  int IndexOfTarlaParc(const QString& nrTarla, const QString& nrParc) const;
  int IndexOfTarla(const QString& nrTarla) const;
  int IndexOfParc(const QString& nrParc) const;
  // Every record of the other list through Add (with the row and the record's
  // index as sub-parcel for the second form); nothing for no list.
  void AddFrom(const TInfoParcList* other);
  void AddFrom(const TInfoParcList* other, int32_t idxRowGrid);
  // AddFrom of a list that is not needed after: its records are moved, not
  // copied, and it is left empty (the list taken from itself: AddFrom).
  void TakeFrom(TInfoParcList& other);
  void TakeFrom(TInfoParcList& other, int32_t idxRowGrid);
  void SetSelected(int index);
  // The owners of all records, each display name once.
  QString GetStrAllPers(const QString& chsDespPers, bool sortOwners) const;
  // Each record's tarla, parcel and area (no decimals), each followed by chSep.
  QString GetAllTarlaParcSup(QChar chSep) const;
  // Every record's value followed by chSep, the separators at the end removed;
  // GetAllNrCad takes the non-empty numbers, each once.
  QString GetAllTarla(QChar chSep) const;
  QString GetAllParc(QChar chSep) const;
  QString GetAllTitlu(QChar chSep) const;
  QString GetAllNrCad(QChar chSep) const;
  bool HasSameCategFolDestTeren() const;
  // Merges all records into the first: repeated numbers, land uses, notes and
  // holders emptied after their first occurrence, the rest joined ("," or
  // ";" for the notes), areas summed, owners added when new.
  void MakeOneItem();
  void SetSupTotToAll();
  void SetChgSupToAll(bool value);
  // One CSV line per record: cadastral number, land use, tarla, parcel,
  // title, area (no decimals), owners.
  void SaveToCsvInfoList(QChar chCsv, const QString& chsDespPers, bool sortOwners, QStringList* strLstParc) const;
  double SupTot() const;
  bool AcceptDblTitlu() const { return FAcceptDblTitlu; }
  void SetAcceptDblTitlu(bool v) { FAcceptDblTitlu = v; }

 private:
  std::vector<TInfoParc> FItems;
  bool FAcceptDblTitlu = true;
};

// One title. Copies of a title share its parcel list, which the title list
// that holds the title keeps alive.
struct TInfoTitle {
  double IdTitlu = 0;
  QString NrTitlu;
  double SupTot = 0;
  bool IsDbl = false;
  QString IdAll, TarlaAll, ParcAll;
  double SupAllParc = 0, SupRec = 0, SupCon = 0, Data = 0;
  QString PdfFile;
  int32_t Tip = 0;
  bool Duplicat = false;
  int32_t Stare = 0;
  QString Obs;
  std::shared_ptr<TInfoParcList> InfoParcList;

  void Clear() { *this = TInfoTitle{}; }
};

class TInfoTitleList {
 public:
  int Count() const { return int(FItems.size()); }
  // Frees the titles with their parcel lists; the counters and Siruta go to 0.
  void Clear();
  TInfoTitle GetInfoTitle(int index) const;
  // The title itself, without a copy (index within 0 .. Count() - 1).
  const TInfoTitle& At(int index) const { return FItems[size_t(index)]; }
  void SetInfoTitle(int index, const TInfoTitle& value);
  // Appends a copy; a title whose number is already in the list marks both
  // as doubles (CountDbl + 1); a title without a number adds to CountNoNr.
  void Add(const TInfoTitle& value);
  int IndexOf(const QString& nrTitlu) const;
  // The area of the parcel (tarla, parcel) of the first title of that number.
  bool GetSupTarlaParc(const QString& nrTitlu, const QString& nrTarla, const QString& nrParc, double& sup) const;
  double SupTot() const;
  int CountDbl() const { return FCountDbl; }
  int CountNoNr() const { return FCountNoNr; }
  int32_t Siruta() const { return FSiruta; }
  void SetSiruta(int32_t v) { FSiruta = v; }

 private:
  std::vector<TInfoTitle> FItems;
  // The first title of each number, kept as titles are added (made again
  // after a title took another number).
  mutable QHash<QString, int> FFirst;
  mutable bool FFirstStale = false;
  int FCountDbl = 0, FCountNoNr = 0;
  int32_t FSiruta = 0;
};

// The link of one title to one parcel of the work being edited.
struct TInfoTitleParc {
  QString IdTeren, NrTitlu, NrTarla, NrParc;
  double SupParc = 0;
  int32_t IdxRowGrid = 0, IdxFile = 0;
  TMinMaxRec LimImob;

  void Clear() { *this = TInfoTitleParc{}; }
};

class TInfoTitleParcList {
 public:
  int Count() const { return int(FItems.size()); }
  void Clear();
  TInfoTitleParc GetInfoTitleParc(int index) const;
  // The link itself, without a copy (index within 0 .. Count() - 1).
  const TInfoTitleParc& At(int index) const { return FItems[size_t(index)]; }
  void SetInfoTitleParc(int index, const TInfoTitleParc& value);
  // Appends a copy; a title number new to the list adds to CountSingular.
  void Add(const TInfoTitleParc& value);
  void Add(TInfoTitleParc&& value);
  // One link from its parts, with SupParc = smas and an empty extent.
  void AddFrom(const QString& idTeren, const QString& nrTitlu, const QString& nrTarla, const QString& nrParc,
               int32_t idxRowGrid, int32_t idxFile, double smas);
  // The links of one parcel of the work recorded with the titles, tarlas and
  // parcels given: one link for a single title (tarlas and parcels joined
  // with ";"); for several titles the measured area shared over the title
  // parcels that the title list knows, each taking its area while some is
  // left.
  void AddFrom(const TStringsArray& sTitlu, const TStringsArray& sTarla, const TStringsArray& sParc,
               const QString& idTeren, int32_t idxRowGrid, int32_t idxFile, double smas, const TMinMaxRec& limImob,
               const TInfoTitleList* infoTitleList);
  int IndexOf(const QString& nrTitlu) const;
  double GetSupTitlu(const QString& nrTitlu) const;
  // The title numbers of the links in order (each once with avoidDouble).
  void GetAllToList(QStringList* lstStrOut, bool avoidDouble) const;
  double SupTot() const;
  int CountSingular() const {
    Index();
    return FCountSingular;
  }
  // Room for n links in all, so that adding them moves none.
  void Reserve(int n) {
    if (n > 0) FItems.reserve(size_t(n));
  }

 private:
  // Per title number: its first link and the sum of its links' areas, added
  // in the links' order (made again after a link was replaced). Links are
  // added to it when it is first asked after them: a list only filled and
  // read in order looks no number up.
  struct TTitleLinks {
    int First = 0;
    double Sup = 0;
  };
  void Index() const;
  std::vector<TInfoTitleParc> FItems;
  mutable QHash<QString, TTitleLinks> FByTitle;
  mutable bool FByTitleStale = false;
  mutable size_t FIndexed = 0;  // the links FByTitle holds, from the first
  mutable int FCountSingular = 0;
};

// A land-use category of the extract.
struct TCategFol {
  QString Cod, Desc;
  int32_t id = 0;
  void Clear() { *this = TCategFol{}; }
};

// A locality of the extract (id -1: the entry for parcels without a locality).
struct TLocalitati {
  QString Nume;
  int32_t id = 0;
  void Clear() { *this = TLocalitati{}; }
};

// One owner of one title, its names folded for searching.
struct TPersTab {
  double NrTitlu = 0;
  QByteArray LastNameAscii, FirstNameAscii, FatherIniAscii;
  void Clear() { *this = TPersTab{}; }
};

// A list of records handed out and taken as copies.
template <typename T>
class TDdaptRecordList {
 public:
  int Count() const { return int(FItems.size()); }
  void Clear() { FItems.clear(); }
  void Add(const T& value) { FItems.push_back(value); }

 protected:
  T Get(int index) const { return index >= 0 && index < Count() ? FItems[size_t(index)] : T{}; }
  void Set(int index, const T& value) {
    if (index >= 0 && index < Count()) FItems[size_t(index)] = value;
  }
  std::vector<T> FItems;
};

class TCategFolList : public TDdaptRecordList<TCategFol> {
 public:
  TCategFol GetCategFol(int index) const { return Get(index); }
  void SetCategFol(int index, const TCategFol& value) { Set(index, value); }
  // True when the lines equal the descriptions, one per record, in order.
  bool EqualWith(const QStringList* lstStr) const;
};

class TLocalitatiList : public TDdaptRecordList<TLocalitati> {
 public:
  TLocalitati GetLocalitati(int index) const { return Get(index); }
  void SetLocalitati(int index, const TLocalitati& value) { Set(index, value); }
  // True when the lines equal the names, one per record, in order.
  bool EqualWith(const QStringList* lstStr) const;
};

class TPersTabList : public TDdaptRecordList<TPersTab> {
 public:
  using TDdaptRecordList<TPersTab>::Add;
  TPersTab GetPersTab(int index) const { return Get(index); }
  void SetPersTab(int index, const TPersTab& value) { Set(index, value); }
  // Stores the names trimmed, upper case, the Romanian letters with
  // diacritics folded (UpperNoDiacritics).
  void Add(double nrTitlu, const QString& lastName, const QString& firstName, const QString& fatherIni);
  // Adds to *lstIdNrTitlu (each key once, within 0.001) the titles of the
  // owners that match: the last and first names as masks ("*" alone: any
  // non-empty name; a leading or trailing "*": ends or begins with; both:
  // contains; else equal), already folded like the table. With ignorePrenume
  // or an empty first name only the last name counts; otherwise the first
  // name and the father's initial too, the initials compared without a
  // trailing "." and an empty typed initial matching any.
  void FindAndAddTitleToList(const QByteArray& lastNameAscii, const QByteArray& firstNameAscii,
                             const QByteArray& fatherIniAscii, bool ignorePrenume,
                             std::vector<double>* lstIdNrTitlu) const;
};

}  // namespace plovit::cadastre
