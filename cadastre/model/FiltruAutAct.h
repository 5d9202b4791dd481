// The deed-authority normaliser (module FiltruAutAct). Deeds of systematic
// cadastre carry their issuing authority as free text typed by many hands;
// TFiltruAutAct brings it to one agreed form (proper case, diacritics, agreed
// abbreviations such as "CJPSDPAT", "BNP", "OCPI", locality names) through a
// fixed sequence of passes driven by eight filters of (key, replacement):
//   1 abbreviations kept through all passes   5 first occurrence, any case
//   2 spelling corrections, any case           6 first occurrence, exact case
//   3 institution names, on the 8-bit twin     7 locality names, on the twin
//   4 abbreviations in all their written forms 8 proper names (settings only)
// Filters 1 to 7 have built-in rows (DeedNormData.h); the user's grid lives in
// the settings section "GridFilterAutActV1" (rows "filter•key•replacement
// [•title]"). ReplaceAuthority settles the land commission of property titles.
// Everything works only while GFiltruAutCGxml (VudGlobals.h) is on.
//
// The 8-bit twin of a text holds one byte per UTF-16 code unit, so positions
// agree. One instance lives for one import and remembers each (authority,
// administrative unit) it normalised. User-interface thread only.
#pragma once

#include <QList>
#include <QString>
#include <cstdint>

#include "FctStr.h"

namespace plovit {
class TIniFis;
}

namespace plovit::cadastre {

inline constexpr char16_t kSectGridFilterAutAct[] = u"GridFilterAutActV1";
inline constexpr char16_t kSectGridFilterAutActOld[] = u"GridFilterAutAct";

struct TStrAnsiWideNameRec {
  QByteArray StrA;
  QString StrW;
  QString StrT;
};

class TFiltruAutAct {
 public:
  // Reads the filters from ini, or takes the built-in ones when ini is null,
  // lacks the section or its "Count" is negative.
  explicit TFiltruAutAct(const TIniFis* ini);

  QString FilterAuthority(const QString& authority, const QString& numeUAT);
  QString ReplaceAuthority(const QString& authority, const QString& deedTypeCode, const QString& numeJud,
                           int16_t deedType) const;

  // The written forms of an abbreviation of 2 to 6 characters, in the order
  // they are tried (empty for other lengths).
  static TStringsArray WrittenForms(const QString& abbrev);
  // The placeholder of entry i of filter 1.
  static QString KeepPlaceholder(int i) { return QString(6, QChar(char16_t(0x2022 + i))); }
  // The built-in rows of filter 1-7: key, replacement.
  static TDblStrArray DefaultRows(int filter);

  bool AplicaNumeUAT() const { return FAplicaNumeUAT; }
  bool AddComisTP() const { return FAddComisTP; }
  bool ChgAutMaj() const { return FChgAutMaj; }
  const TDblStrArray& Filter(int k) const;  // 1, 2, 4, 5, 6
  const TStrAnsiWideArray& FilterAnsi(int k) const;  // 3, 7
  const QList<TStrAnsiWideNameRec>& FilterName() const { return FLstFilterName; }
  int SavedCount() const { return static_cast<int>(FSaved.size()); }

 private:
  struct TSavedRec {
    QString authority;
    QString numeUAT;
    QString result;
  };
  void ReadRows(const TIniFis* ini);
  QString Normalise(const QString& authority, const QString& numeUAT) const;

  bool FActive = false;
  QList<TSavedRec> FSaved;
  TDblStrArray FLstFilterTitleKeepFirstWord;
  TStringsArray FLstKeepTempValue;
  TDblStrArray FLstFilterWordCorect;
  TStrAnsiWideArray FLstFilterInstitName;
  TDblStrArray FLstFilterTitleFirstWord;
  TDblStrArray FLstFilterFirstWord;
  TDblStrArray FLstFilterAllWordCaseSens;
  TStrAnsiWideArray FLstFilterLocName;
  QList<TStrAnsiWideNameRec> FLstFilterName;
  QList<TAnsiStringsArray> FGridFilterName;
  bool FAplicaNumeUAT = true;
  bool FAddComisTP = true;
  bool FChgAutMaj = false;
};

// Notes whether ini still holds the grid of earlier versions (program-wide
// flag; nothing for a null ini).
void CheckOldGridFilterAutAct(const TIniFis* ini);
// The same over a settings file by its name (nothing when it does not exist).
void CheckOldGridFilterAutActInFile(const QString& fileName);
bool OldGridFilterAutActPending();
// Offers to take over and to erase the old grid (questions 388 and 389) in the
// settings file fileName; true only when the user cancelled (the file is then
// left as it was).
bool ConvertOldGridFilterAutAct(const QString& fileName, bool withCancel);
// Clears the flag (a new run).
void ResetOldGridFilterAutAct();

}  // namespace plovit::cadastre
