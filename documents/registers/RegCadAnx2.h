// RegCadAnx2: the cadastral register of immovables (annex 2) of a sector,
// one landscape RTF page per immovable: the register title, the sector and
// zone lines, then the description of the land and buildings (table 1), the
// ownership and possession (table 2), the encumbrances (table 3) and the
// notes, processes, interdictions and observations (table 4-5).
//
// The work-file class lives in a lower library, so its register writer and
// the register state are held in TRegCadAnx2, which the caller keeps beside
// the work file; the five steps are free functions over both. The order is
// set, init, pages, save, done. The number format chosen at init (the
// program format, with UseLocaleSep the locale's separators) stays in force
// until done, and is restored on every path: a page that throws restores it
// before the exception goes on, and so does the destructor.
//
// Every text taken from the work's data or the user's options goes through
// EscapeRtfText before it is joined with RTF words. Rows of tables 2, 3 and
// 4-5 keep their cells as lists; a row that does not fit a layout's column
// count is padded or cut and a warning naming the layout is kept.
#pragma once

#include <QString>
#include <QStringList>

#include "FisRtf.h"

namespace plovit::cadastre {
class TFileDocCad;
class TImobil;
class TPersonList;
class TDeedList;
class TRegistrationList;
class TContestedList;
}  // namespace plovit::cadastre

namespace plovit {
class TPdfDataList;
}

namespace plovit::documents {

class TPdfSign;
struct TCfgTab;

struct TRegCadAnx2 {
  TRegCadAnx2() = default;
  TRegCadAnx2(const TRegCadAnx2&) = delete;
  TRegCadAnx2& operator=(const TRegCadAnx2&) = delete;
  ~TRegCadAnx2();

  TRtfWriter Writer;
  bool IsFirstPage = true;
  // The authorised person's signature picture: PNG hexadecimal lines, mm.
  QStringList PngHexLst;
  double ImageWmm = 0, ImageHmm = 0;
  // The work's queue of RTF-to-PDF jobs and its list of PDFs to sign; none
  // when not used.
  TPdfDataList* PdfDataList = nullptr;
  TPdfSign* PdfSign = nullptr;
  // Rows padded or cut to a layout, each naming the layout.
  QStringList Warnings;
  bool FormatInForce = false;
};

void SetPropToRtfWriterAnx2(TRegCadAnx2& reg, const cadastre::TFileDocCad& work);
void InitRtfWriterAnx2(TRegCadAnx2& reg, const cadastre::TFileDocCad& work);
void AddPageToRtfWriterAnx2(TRegCadAnx2& reg, const cadastre::TFileDocCad& work, bool addCategFol,
                            bool addTarPar, bool addExtrav, bool addIntrav,
                            const cadastre::TPersonList& personList, const cadastre::TDeedList& deedList,
                            const cadastre::TRegistrationList& registrationList,
                            const cadastre::TContestedList& contestedList, const cadastre::TImobil& imob);
// False when a file could not be written (the writer reported it) or a PDF
// could not be queued.
bool SaveRtfWriterAnx2(TRegCadAnx2& reg, const cadastre::TFileDocCad& work, bool saveRtf, bool savePdf,
                       bool saveToPdfList, const QString& fileNameRtf, const QString& fileNamePdf);
void DoneRtfWriterAnx2(TRegCadAnx2& reg);

// The register's shared pieces, also used by the register of individual units.
namespace regcad {
// The scaled widths of a layout (paper element 0 of the sector options).
TExtendedArray ScaledWidths(const cadastre::TFileDocCad& work, const TCfgTab& layout);
// The cells padded with empty cells or cut to the layout's column count; a
// warning naming the layout is added when the count differed.
QStringList FitRow(TRegCadAnx2& reg, const TCfgTab& layout, const QString& layoutName, QStringList cells);
TAlignArray Aligns(const QList<cadastre::TAlignment>& aligns);
}  // namespace regcad

}  // namespace plovit::documents
