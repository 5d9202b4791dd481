// The sub-parcels of one land parcel (module SubParceleList), in table order:
// list operations on copies, the joined title, tarla and parcel numbers, the
// searches and totals the documents and checks ask for, the sentence that
// describes the land's composition, and the stream and CSV forms.
#pragma once

#include "SubParcela.h"

#include <memory>
#include <vector>

namespace plovit::cadastre {

class TSubParceleList {
 public:
  TSubParceleList() = default;
  TSubParceleList(const TSubParceleList& o) { CopyFrom(o); }
  TSubParceleList& operator=(const TSubParceleList& o) {
    if (this != &o) CopyFrom(o);
    return *this;
  }

  int Count() const { return int(FItems.size()); }
  void Clear() { FItems.clear(); }
  void SetCount(int ACount);
  void Add(const TSubParcela& rec);
  void Add();
  void Insert(int Index, const TSubParcela& rec);
  void Insert(int Index);
  void Delete(int Index);
  void Delete(int FromIndex, int ToIndex);
  void ClearItems(int FromIndex, int ToIndex);
  TSubParcela GetSubParcela(int Index) const;
  // The sub-parcel at Index, which must be in range (no copy made).
  const TSubParcela& At(int Index) const { return *FItems.at(size_t(Index)); }
  void SetSubParcela(int Index, const TSubParcela& rec);
  // Both indexes must be in range (std::out_of_range otherwise).
  void Swap(int Index1, int Index2);
  void CopyFrom(const TSubParceleList& o);

  QString AllTitluProp() const;
  QString AllNrTarla() const;
  QString AllNrParcela() const;
  QString GetAllTitlu() const { return AllTitluProp(); }
  QString GetAllTarla() const { return AllNrTarla(); }
  void GetAllTitluTarlaParc(QString& TitluPropAll, QString& NrTarlaAll, QString& NrParcelaAll) const;
  // The same texts seen where they lie when one sub-parcel holds them (no
  // copy), else joined into joined[0..2]; the views last while the list and
  // joined stay as they are.
  void ViewAllTitluTarlaParc(QStringView& titlu, QStringView& tarla, QStringView& parc, QString (&joined)[3]) const;
  void SetAllTitluProp(const QString& v);
  void SetAllNrTarla(const QString& v);
  void SetAllNrParcela(const QString& v);
  void SetAllTitluTarlaParc(const QString& TitluPropAll, const QString& NrTarlaAll,
                            const QString& NrParcelaAll, bool SetAllTarla, bool SetAllTP);
  QString AllCategFol() const;
  QString FirstMentiuni() const;
  double SmasTotal() const;
  int CountIntravilan() const;
  int CountExtravilan() const;
  int GetCountMentParc() const;
  void SaveAllTitluPropToList(TStringList* StrList, bool AcceptDuplicate, bool AcceptEmpty) const;

  bool HasTarla(const QString& Value, bool IncludeDeriv) const;
  bool HasParcela(const QString& Value, bool IncludeDeriv) const;
  bool HasTitlu(const QString& Value) const;
  bool HasNrTopo(const QString& Value, QString& NrTopoErr) const;
  bool HasMentParc() const { return GetCountMentParc() > 0; }
  bool HasCategFol(uint8_t categ) const;
  bool HasDestTeren(int8_t dest) const;
  int FindFirstWithCategFol(const QList<uint8_t>& CategFolTypes) const;
  int FindSubParcIdChkSum(int32_t IdChkSum) const;

  bool GetAllNrTarlaNoDuplicates(TStringList* LstTarlaOut, bool ClearList) const;
  QString GetAllNrTarlaNoDuplicates(int& CountTarla) const;
  bool GetAllNrParcelaNoDuplicates(TStringList* LstParcelaOut, bool ClearList, bool AddCategFol,
                                   const QString& Space) const;
  QString GetAllNrParcelaNoDuplicates(bool AddCategFol, const QString& Space, int& CountParcela) const;
  bool GetAllTitluNoDuplicates(TStringList* LstTitluOut, bool ClearList) const;
  QString GetAllTitluNoDuplicates(int& CountTitlu) const;
  bool GetAllTitluNoDuplicates(const TStringList* LstAllTP, TStringList* LstTitluOut,
                               TStringList* LstDateOut, bool ClearList) const;
  void GetAllTitluTarlaParcNoDuplicates(const TStringList* LstAllTP, QString& TitluPropAll,
                                        QString& DataTitluAll, QString& NrTarlaAll,
                                        QString& NrParcelaAll, QString& DestTerenAll,
                                        QString& CatedFolAll, QString& SupParcAll) const;
  QString GetTextCompunereParc(bool UseMarcList) const;

  void SaveToStream(TRecWriter& w) const;
  void SaveToStream(QIODevice& stream) const;
  bool LoadFromStream(TRecReader& r);
  bool LoadFromStream(QIODevice* stream, bool& OutOfMem);
  QString SaveToCsvString(QChar ChCsv) const;
  // The same text put at the end of out (a parcel's text built in one piece).
  void AppendCsv(QString& out, QChar ChCsv) const;
  bool LoadFromCsv(TCsvReader& r);
  bool LoadFromCsvString(QString& Str, QChar ChCsv);

 private:
  bool InRange(int i) const { return i >= 0 && i < Count(); }
  bool ClampRange(int& from, int& to) const;
  QString JoinField(QString TSubParcela::*field) const;
  QStringView JoinFieldView(QString TSubParcela::*field, QString& joined) const;
  void SetFieldItems(const QString& v, void (TSubParcela::*setter)(const QString&));
  bool HasInField(const QString& Value, bool IncludeDeriv, QString TSubParcela::*field) const;
  bool CollectNoDuplicates(TStringList* out, bool ClearList, QString TSubParcela::*field,
                           bool AddCategFol, const QString& Space) const;
  std::vector<std::unique_ptr<TSubParcela>> FItems;
};

}  // namespace plovit::cadastre
