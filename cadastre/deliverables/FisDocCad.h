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
#include "WinFct.h"

namespace plovit::cadastre {
class TFileDocCad;
}

namespace plovit::documents { class TXlApp; class TXlWorksheet; }

namespace plovit::cadastre {

// The most rows a register sheet may hold, captions and title rows included.
inline constexpr int kRegMaxSheetRows = 65536;

// The pieces every workbook of the registers shares (also the index of
// holders, OpisAlfabetic).
namespace regxl {
// The process-wide number format in force when a workbook starts, put back
// when it ends, on every path.
class TRegFormatGuard {
 public:
  TRegFormatGuard();
  ~TRegFormatGuard();
  TRegFormatGuard(const TRegFormatGuard&) = delete;
  TRegFormatGuard& operator=(const TRegFormatGuard&) = delete;

 private:
  TFormatSettings saved_;
};
// A layout alignment (0 left, 1 right, 2 centre) as the spreadsheet's
// constant; 0 for any other value.
int RegAlignToXl(int align);
// The mouse cursor back to the default before a message (nothing to do
// without a graphical application).
void RegDefaultCursor();
// Paper (the report settings' code, else one of the same size, else A4),
// orientation and margins of the report settings, the footer margin that
// part of the bottom one, fitted one page wide.
void SheetPageSetup(documents::TXlApp& app, documents::TXlWorksheet& ws, double footerOfBottom);
}  // namespace regxl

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

}  // namespace plovit::cadastre
