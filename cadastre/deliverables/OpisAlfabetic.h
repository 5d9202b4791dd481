// OpisAlfabetic: the alphabetical index of holders (annex 3) of a sector, of
// several sectors or of a whole UAT, in two stages. AddPersToOpisAlfabetic
// turns the holders of one immovable (its land, then each individual unit)
// into lines of ten fields joined by U+222B (name, birth date or company
// code, sort key, identifier, plan sheet, sector, description, areas held in
// ownership and in possession, notes); SaveOpisAlfabetic sorts them in the
// Romanian order and writes the index as RTF, as PDF (at once or queued, one
// job on its own thread) with the signature in the footer of every page, and
// as an .xlsx workbook on the spreadsheet facade.
#pragma once

#include <QString>
#include <QStringList>

#include "FisaDateImob.h"

namespace plovit::cadastre {

// The most index lines a workbook takes (the sheet's rows less the five
// title and caption rows).
inline constexpr int kOpisMaxXlsLines = 65531;

// Appends the immovable's lines; the persons' SupUtl, SupProp and SupPos are
// left as the last unit (or the land) set them. A U+222B or a backslash
// inside a field is kept behind a backslash, so every line splits into its
// ten fields and each field reads back as typed.
void AddPersToOpisAlfabetic(const cadastre::TFileDocCad& work, QStringList& lstOpisPers, bool addCategFol,
                            bool addTarPar, bool addExtrav, bool addIntrav, const QString& plansa,
                            const cadastre::TImobil& imob, cadastre::TPersonList& personList,
                            const cadastre::TRegistrationList& registrationList);

// Sorts lstOpisPers in place and writes what is asked. hasError: a file could
// not be written or queued, the workbook was over the row limit (message
// shown, RTF and PDF still written), the spreadsheet failed, or the run was
// stopped before the workbook was saved (no workbook file then).
void SaveOpisAlfabetic(TDocCadOut& out, const cadastre::TFileDocCad& work, bool isUAT, bool saveRtf, bool savePdf,
                       bool saveToPdfList, bool saveXls, const QString& fileNameRtf, const QString& fileNamePdf,
                       const QString& fileNameXls, const QString& jud, const QString& uat, const QString& nrSect,
                       QStringList* lstOpisPers, bool& hasError);

}  // namespace plovit::cadastre
