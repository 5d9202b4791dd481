// Parcel points and sub-parcels (module SubParcela): TParcPoint, one vertex
// of a parcel outline; TSubParcela, one part of a land parcel with one use
// category and one destination and its title, tarla and parcel numbers; and
// TSupCatFolDestTerList, measured areas totalled by category and destination.
// Each record has a binary stream form, a CSV text form (every field followed
// by the separator, the last one too) and an exchange-XML value form. Writers
// and the identity checksums change nothing in the record; readers clear the
// record first and, when they fail, leave it cleared, the caller's text as it
// was and a reason naming the record and the field.
#pragma once

#include "ExchangeValues.h"
#include "ModelSettings.h"
#include "ModelStream.h"

#include <QList>
#include <QString>
#include <cstdint>
#include <memory>
#include <vector>

class QIODevice;

namespace plovit {
class TStringList;
}

namespace plovit::cadastre {

struct TParcPoint {
  QString FNoPt;        // point name
  int32_t FIdxTab = 0;  // 1-based position in its parcel's table
  double X = 0;
  double Y = 0;

  void Clear() { *this = TParcPoint(); }
  // The label: the name when points carry names, else the table index.
  QString GetStrNoPt() const;
  void SetNoPt(const QString& name) { FNoPt = name; }
  // X and Y each within Eps (0 means 1e-12).
  bool IsEqual(double AX, double AY, double Eps) const;

  void SaveToStream(QIODevice& stream) const;
  void SaveToStream(TRecWriter& w) const;
  bool LoadFromStream(QIODevice* stream, bool& OutOfMem);
  bool LoadFromStream(TRecReader& r);
  QString SaveToCsvString(QChar ChCsv) const;
  bool LoadFromCsvString(QString& Str, int32_t AIdxTab, QChar ChCsv);
  bool LoadFromCsv(TCsvReader& r, int32_t AIdxTab);
  void SaveToPointsValues(const QString& PoinId, const QString& LandOrBuildId, bool IsTeren,
                          TPointsValues& values) const;
  void LoadFromPointsValues(const TPointsValues& values, int32_t AIdxTab);
};
using TLstParcPoint = QList<TParcPoint>;

void CopyParcPointArray(const TLstParcPoint& source, TLstParcPoint& target);
// Same length and every point at the same place within 1e-8 (names not compared).
bool SameParcPointArrays(const TLstParcPoint& a, const TLstParcPoint& b);
// A coordinate as the model writes it: NrZecCoo decimals with trailing zeros
// dropped down to one digit when RoundCoo is on, else the general form.
QString ModelCooToStr(double v);
// Notes as a record keeps them, single-line with the escapes "\\t", "\\n", "\\r":
// a stored text that already holds the escapes comes back the same.
QString NormEscapedNotes(const QString& text);

struct TSubParcela {
  QString FTitluProp;
  QString FNrTarla;
  QString FNrParcela;
  QString FMentiuni;  // single-line: TAB, LF, CR as "\t", "\n", "\r"
  QString Nr;
  double Smas = 0;
  int8_t DestTerenType = 0;  // 0 extravilan, 1 intravilan, 2 mixed, -1 none
  QString CategFol;
  double ValImpozit = 0;
  QString NrTopo;

  void Clear() { *this = TSubParcela(); }
  void SetTitluProp(const QString& v);
  void SetNrTarla(const QString& v);
  void SetNrParcela(const QString& v);
  void SetMentiuni(const QString& v);
  uint8_t GetCategFolIndex() const;
  int32_t GetIdChkSum() const;
  QString GetNrParcelaCuCateg(const QString& Space) const;
  QString GetText(bool AddMent) const;
  // Appends the names of the fields that differ from Other to words.
  void AddElemDifWith(const TSubParcela& Other, QStringList& words) const;
  bool IsEqualWith(const TSubParcela& Other) const;
  bool IsValid() const;
  void AddTPtoLst(TStringList* LstAllTP) const;

  void SaveToStream(QIODevice& stream) const;
  void SaveToStream(TRecWriter& w) const;
  bool LoadFromStream(QIODevice* stream, bool& OutOfMem);
  bool LoadFromStream(TRecReader& r);
  QString SaveToCsvString(QChar ChCsv) const;
  // The same text put at the end of out.
  void AppendCsv(QString& out, QChar ChCsv) const;
  bool LoadFromCsvString(QString& Str, QChar ChCsv);
  bool LoadFromCsv(TCsvReader& r);
  void SaveToParcelValues(bool IsCPxml, TParcelValues& values) const;
  void LoadFromParcelValues(bool IsCPxml, const TParcelValues& values);
};

struct TSupCatFolDestTer {
  uint8_t cft = 0;  // use-category index
  uint8_t dtt = 0;  // destination
  double Smas = 0;
};

class TSupCatFolDestTerList {
 public:
  int Count() const { return int(FItems.size()); }
  void Clear() { FItems.clear(); }
  void Add(const TSupCatFolDestTer& rec);
  void Add(uint8_t cft, uint8_t dtt, double area);
  int IndexOf(uint8_t cft, uint8_t dtt) const;
  TSupCatFolDestTer GetSupCatFolDestTer(int index) const;
  void SetSupCatFolDestTer(int index, const TSupCatFolDestTer& rec);

 private:
  std::vector<std::unique_ptr<TSupCatFolDestTer>> FItems;
};

// The words of a list joined with sep, and lastSep before the last one.
QString JoinModelWords(const QStringList& words, const QString& sep, const QString& lastSep);

}  // namespace plovit::cadastre
