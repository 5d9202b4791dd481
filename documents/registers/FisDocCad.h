// FisDocCad: the register workbooks of a cadastral sector, written for the
// work file TFileDocCad: the parcel table (annex 32), the identification
// table of holders and the register of rectification requests. Each is laid
// out cell by cell in a new workbook of the spreadsheet facade (XlsxBook):
// annex number, title, county and UAT rows, captions, the rows, merged runs,
// totals, the page set-up and the signature blocks; then it is handed to the
// user open in the desktop's spreadsheet program.
//
// The writers are free functions over the work file (the work-file class
// lives in a lower library): they read only the rows, the option record and
// the authorised person, so each has a form that takes the person itself.
// A writer returns nothing but hasError, true when the user was shown an
// error; the process-wide number format is the same after it as before.
#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "LayDrawVUD.h"
#include "OptWorkVUD.h"
#include "PersAutVUD.h"

namespace plovit::cadastre {
class TFileDocCad;
}

namespace plovit::documents {

// The most rows a register sheet may hold, captions and title rows included.
inline constexpr int kRegMaxSheetRows = 65536;

void SaveTabParc(const TPersAut& persAut, const QString& jud, const QString& uat, const QStringList& lstStrTarlale,
                 const QDate& dataLucr, const TLstItemsTabParc& rows, const TOptTabParc& opt, bool& hasError);
void SaveTabParc(const cadastre::TFileDocCad& work, const QString& jud, const QString& uat,
                 const QStringList& lstStrTarlale, const QDate& dataLucr, const TLstItemsTabParc& rows,
                 const TOptTabParc& opt, bool& hasError);

void SaveTabIdent(const TPersAut& persAut, const QString& jud, const QString& uat, const QStringList& lstStrTarlale,
                  const QDate& dataLucr, const TLstItemsTabIdent& rows, const TOptTabIdent& opt, bool& hasError);
void SaveTabIdent(const cadastre::TFileDocCad& work, const QString& jud, const QString& uat,
                  const QStringList& lstStrTarlale, const QDate& dataLucr, const TLstItemsTabIdent& rows,
                  const TOptTabIdent& opt, bool& hasError);

// lstStrContest: one line per request, cells joined by "•" (U+2022) with CSV
// quoting, control characters escaped; nothing happens without a line.
void SaveTabRegContest(const TPersAut& persAut, const QString& jud, const QString& uat, const QString& nrSect,
                       const QStringList* lstStrContest, const QDate& dataLucr, const TOptContest& opt,
                       bool& hasError);
void SaveTabRegContest(const cadastre::TFileDocCad& work, const QString& jud, const QString& uat,
                       const QString& nrSect, const QStringList* lstStrContest, const QDate& dataLucr,
                       const TOptContest& opt, bool& hasError);

}  // namespace plovit::documents
