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
// EscapeRtfText before it is joined with RTF words; the options and layouts
// keep their texts ready for RTF, so those are read back into the typed text
// first (regcad::OptText) and escaped once. Rows of tables 2, 3 and
// 4-5 keep their cells as lists; a row that does not fit a layout's column
// count is padded or cut and a warning naming the layout is kept.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "CodesVUD.h"
#include "FctMat.h"
#include "FisRtf.h"
#include "StoredText.h"

namespace plovit::cadastre {
class TFileDocCad;
class TImobil;
class TPersonList;
class TDeedList;
class TRegistrationList;
class TContestedList;
class TDeed;
}  // namespace plovit::cadastre

namespace plovit::documents { class TPdfDataList; }

namespace plovit::documents { class TPdfSign; }
namespace plovit::cadastre {

struct TCfgTab;

struct TRegCadAnx2 {
  TRegCadAnx2() = default;
  TRegCadAnx2(const TRegCadAnx2&) = delete;
  TRegCadAnx2& operator=(const TRegCadAnx2&) = delete;
  ~TRegCadAnx2();

  documents::TRtfWriter Writer;
  bool IsFirstPage = true;
  // The authorised person's signature picture: PNG hexadecimal lines, mm.
  // Left empty by the caller, it is taken from the authorised person
  // (regcad::TakeSignaturePicture) when the signature is asked for.
  QStringList PngHexLst;
  double ImageWmm = 0, ImageHmm = 0;
  // The work's queue of RTF-to-PDF jobs and its list of PDFs to sign; none
  // when not used.
  documents::TPdfDataList* PdfDataList = nullptr;
  documents::TPdfSign* PdfSign = nullptr;
  // Rows padded or cut to a layout, each naming the layout; a missing
  // signature picture.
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

// The register's shared pieces, also used by the register of individual
// units and the collective sheet.
namespace regcad {
// The scaled widths of a layout (paper element 0 of the sector options).
TExtendedArray ScaledWidths(const cadastre::TFileDocCad& work, const TCfgTab& layout);
// The cells padded with empty cells or cut to the layout's column count; a
// warning naming the layout is added when the count differed.
QStringList FitRow(TRegCadAnx2& reg, const TCfgTab& layout, const QString& layoutName, QStringList cells);
documents::TAlignArray Aligns(const QList<cadastre::TAlignment>& aligns);

// A text of the work's data into RTF (EscapeRtfText; a line break becomes a
// blank).
QString Esc(const QString& text);
// StoredToPlain and OptText: StoredText.h.

// With the signature asked for and none handed in: the authorised person's
// signature picture as the data sheets have it (SetPngHexLst), or a warning,
// once, that there is none.
void TakeSignaturePicture(TRegCadAnx2& reg, const cadastre::TFileDocCad& work);
// The document's title (the register's title in sentence case, " - ", the
// annex label) and its author, operator and company (the authorised person),
// as plain texts.
QString DocTitle(const cadastre::TFileDocCad& work);
QString DocAuthor(const cadastre::TFileDocCad& work);
// The start of a register document in w: header, page format, document
// information, the footer with its notes and (with AddSemn) the signature
// picture of reg. The number format is not touched.
void DocStart(documents::TRtfWriter& w, const TRegCadAnx2& reg, const cadastre::TFileDocCad& work);

// How a table opens: tkTab1 title row, centred group row, header;
// tkHolders title row, header with the two column groups; tkNotes group row
// (left) when a caption is not empty, header; tkPlain title row when not
// empty, header; tkHeadOnly the header alone.
enum TTableKind { tkTab1, tkHolders, tkNotes, tkPlain, tkHeadOnly };
void TableHead(documents::TRtfWriter& w, const cadastre::TFileDocCad& work, const TCfgTab& layout, TTableKind kind,
               const TExtendedArray& widths);
// AddFinalTabel and the 2 pt spacer line.
void TableEnd(documents::TRtfWriter& w);
void MergedRow(documents::TRtfWriter& w, const TCfgTab& layout, const TExtendedArray& widths, bool isLast,
               const std::vector<bool>& mergedFirst, const std::vector<bool>& mergedCols, double hmmRow,
               const QStringList& cells);
void EmptyRow(documents::TRtfWriter& w, const TCfgTab& layout);

// Tables 2 (ownership) and 3 (encumbrances, part3): one row per holder of
// every registration taken, the registration's cells merged over its
// holders. With a unit name only registrations that name the unit and have
// holders are taken, and the entity and unit-quota columns are left out
// (11 and 12 cells); imob may then be null.
void HolderTable(TRegCadAnx2& reg, documents::TRtfWriter& w, const cadastre::TFileDocCad& work, const cadastre::TImobil* imob,
                 const QString& idTeren, bool part3, const cadastre::TPersonList& persons,
                 const cadastre::TDeedList& deeds, const cadastre::TRegistrationList& regs, const TCfgTab& layout,
                 const QString& layoutName, const QString& unitName = {});

// The deed's kind label, and its number and date on two lines.
QString DeedKind(const cadastre::TDeed& deed);
QString DeedNrData(const cadastre::TDeed& deed);

// AddFinalPage, then the RTF file, the PDF file or the PDF job (singleThread
// marks it for conversion on a thread of its own), and the PDF listed for
// signing as a register. False when a file could not be written or a PDF
// could not be queued.
bool SaveDoc(TRegCadAnx2& reg, documents::TRtfWriter& w, const cadastre::TFileDocCad& work, bool saveRtf, bool savePdf,
             bool saveToPdfList, const QString& fileNameRtf, const QString& fileNamePdf, bool singleThread);

// True when the layout has nrCol columns; otherwise the user is told which
// layout the document cannot use (the message sink), and false.
bool LayoutFits(const TCfgTab& layout, const QString& layoutName, int nrCol, const QString& document);
}  // namespace regcad

}  // namespace plovit::cadastre
