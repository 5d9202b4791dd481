// The deed-number normaliser (module FiltruNrAct). In the exchange files of
// systematic cadastre a deed carries only its base type, while its kind is
// written, in many spellings, in front of its number ("TP 12345" is a property
// title numbered 12345). TFiltruNrAct recognises that kind, gives the specific
// deed type (a row of DeedTypes.h) and leaves the bare number; it also removes
// a deed's own date from its number text.
//
// The vocabulary: the built-in tables of kinds 1 to 8 (DeedNormData.h) or the
// user's version of them in the settings section "GridFilterNrActV1" (rows
// "kind•value•value•value"), plus the names of all deed types. Everything works
// only while the switch GFiltruNrActCGxml (VudGlobals.h) is on; off, the
// instance stays empty and both operations give their input back.
//
// One instance lives for one import: a number met again with the same incoming
// type and the same authority is answered from its memory. User-interface
// thread only.
#pragma once

#include <QList>
#include <QString>
#include <cstdint>

#include "FctStr.h"

namespace plovit {
class TIniFis;
}

namespace plovit::cadastre {

inline constexpr char16_t kSectGridFilterNrAct[] = u"GridFilterNrActV1";

struct TItemDeedAlteRec {
  QString idName;  // 8-bit keyword (plain ASCII, upper case)
  int16_t idDT = -1;
};
struct TItemDeedDependentRec {
  QString idName;
  QString SubStrAut;  // compared with the folded authority as it stands
  int16_t idDT = -1;
};
struct TItemDeedDependentBaseRec {
  QString idName;
  int16_t idBaseDT = -1;
  int16_t idDT = -1;
};

class TFiltruNrAct {
 public:
  // Reads the tables from ini (the section above), or takes the built-in
  // ones when ini is null, lacks the section or its "Count" is negative.
  explicit TFiltruNrAct(const TIniFis* ini);

  // The specific type found in aNumber (or -1) and, in newNumber, the number
  // without the kind; newNumber is left as it is for plain numbers.
  int16_t FindFirstNameDeedType(const QString& aNumber, const QString& aAuthority, int16_t aDeedType,
                                QString& newNumber);
  // nrIn without the deed's own date ("123 din 05.03.2020" -> "123").
  QString ClearDeedDate(const QString& nrIn, double date) const;
  // What is left of a number once its kind is removed.
  QString CleanNumber(const QString& text) const;
  static int16_t AdjustDeedType(int16_t oldType, int16_t type, const QString& aut);
  static bool IsPlainNumber(const QString& text);
  // The ends of a trimmed number: a lone separator or "din" becomes "-";
  // otherwise, unless it begins with "./" or "-/", a leading punctuation mark
  // is dropped twice (with parens, a "(...)" around the rest is dropped
  // between the two).
  static QString TidyNumberStart(const QString& text, bool parens);

  // The tables in force (for the filter editor and the tests).
  const TDblStrArray& AddCharBeforeNumber() const { return FLstAddCharBeforeNumber; }
  const TDblStrArray& DeedReplaceFirstWord() const { return FLstDeedReplaceFirstWord; }
  const TDblStrArray& DeedReplaceWord() const { return FLstDeedReplaceWord; }
  const QList<TItemDeedAlteRec>& DeedAnteTypes() const { return FLstDeedAnteTypes; }
  const QList<TItemDeedDependentRec>& DeedStrDependentTypes() const { return FLstDeedStrDependentTypes; }
  const QList<TItemDeedDependentBaseRec>& DeedDependentBaseTypes() const { return FLstDeedDependentBaseTypes; }
  const QList<TItemDeedAlteRec>& DeedAlteTypes() const { return FLstDeedAlteTypes; }
  const TStringsArray& ClearAutNr() const { return FLstClearAutNr; }
  int SavedCount() const { return static_cast<int>(FSaved.size()); }

  // The built-in rows of one kind (1-8) as the settings grid stores them:
  // the values in order, types as short codes.
  static QList<TStringsArray> DefaultRows(int kind);

 private:
  struct TSavedRec {
    QString oldNumber;
    int16_t oldType;
    QString aut;  // the folded authority the result was found for
    QString newNumber;
    int16_t newType;
    QString autPart;
  };
  bool FindSaved(const QString& number, int16_t type, const QString& aut, QString& newNumber,
                 int16_t& result) const;
  void ReadRows(const TIniFis* ini, QList<QPair<QString, QString>>& ante);
  void SetAnteTypes(QList<QPair<QString, QString>>& ante);
  int16_t Normalise(const QString& aNumber, const QString& aut, int16_t aDeedType, QString& newNumber,
                    QString& autPart) const;

  bool FActive = false;
  QList<TSavedRec> FSaved;
  TDblStrArray FLstAddCharBeforeNumber, FLstDeedReplaceFirstWord, FLstDeedReplaceWord;
  QList<TItemDeedAlteRec> FLstDeedAnteTypes;
  QList<TItemDeedDependentRec> FLstDeedStrDependentTypes;
  QList<TItemDeedDependentBaseRec> FLstDeedDependentBaseTypes;
  QList<TItemDeedAlteRec> FLstDeedAlteTypes;
  TStringsArray FLstClearAutNr;
};

// The folded form of a text: 7-bit (UnicodeToAscii, one character per code
// unit, so positions stay aligned) and upper-cased, as a 16-bit text again.
QString DeedNormFold(const QString& text);

}  // namespace plovit::cadastre
