// FisaDateImob: the immovable data sheet (annex 5) of a cadastral sector and
// the deed scans that travel with an immovable's documents.
//
// The sheet of a whole immovable, or of one individual unit of a building,
// is one RTF page: the land table, the permanent buildings with their common
// parts, the holders with their deeds, the consent note and the holders'
// declaration on the measured area, and the signature block with the
// authorised person's scanned signature centred over the right column. It is
// written as RTF, converted at once to PDF (the deed scans merged in), or
// queued in the work's PDF list (from its RTF, or from the scanned sheet when
// the immovable has one) with the scans as the item's further files.
//
// The work-file class lives in a lower library, so what the documents of a
// work share beside it (the signature picture, the PDF list, the signing list
// and the warnings of a run) is held in TDocCadOut, which the caller keeps
// beside the work file. Every data and option text reaches the RTF through
// EscapeRtfText; multi-line texts (observations, notes, the declaration)
// through TextToRtfParagraphs.
#pragma once

#include <QString>
#include <QStringList>

namespace plovit::cadastre {
class TFileDocCad;
class TImobil;
class TPersonList;
class TDeedList;
class TRegistrationList;
class TContestedList;
class TInfoSuplLucr;
}  // namespace plovit::cadastre

namespace plovit::documents { class TPdfDataList; class TPdfMergeList; }

namespace plovit::documents { class TPdfSign; }
namespace plovit::cadastre {


struct TDocCadOut {
  // The authorised person's signature picture: PNG hexadecimal lines, mm.
  QStringList PngHexLst;
  double ImageWmm = 0, ImageHmm = 0;
  // The work's queue of RTF-to-PDF jobs and its list of PDFs to sign; none
  // when not used.
  documents::TPdfDataList* PdfDataList = nullptr;
  documents::TPdfSign* PdfSign = nullptr;
  // What a run had to fit or leave out, each said once (also on stderr).
  QStringList Warnings;
  void Warn(const QString& text);
};

// With AddSemn on and the authorised person's signature file readable: the
// picture as PNG (its transparent colour made transparent) in hexadecimal
// lines of 128 characters, and its size in mm at its resolution; otherwise
// an empty list and sizes 0.
void SetPngHexLst(TDocCadOut& out, const cadastre::TFileDocCad& work);

// One data sheet. indexConstr (a parcel of the immovable) and indexUI (a
// unit of its building) both 0 or more: the unit's sheet; otherwise the whole
// immovable's. nrError, msgError1, msgError2: the immediate merge of the
// deed scans (AddActeToFisaDateImobPdf). False when a file could not be
// written, the PDF could not be queued or the unit does not exist (said why).
bool SaveFisaDateImob(TDocCadOut& out, const cadastre::TFileDocCad& work, bool saveRtf, bool savePdf,
                      bool saveToPdfList, const QString& fileNameRtf, const QString& fileNamePdf,
                      const cadastre::TPersonList& personList, const cadastre::TDeedList& deedList,
                      const cadastre::TRegistrationList& registrationList,
                      const cadastre::TContestedList& contestedList, const cadastre::TImobil& imob,
                      int indexConstr, int indexUI, int& nrError, QString& msgError1, QString& msgError2);

// Appends the scans (persons' identity documents, the land-book extract, the
// all-deeds scan, each deed's scan) to an existing PDF. The scans that exist
// are merged; a missing one comes back as code 5 with the PDF's and its
// name; a merge failure as the merger's code and names; a file that added no
// pages as code 2. Nothing for a PDF that does not exist.
void AddActeToFisaDateImobPdf(const cadastre::TFileDocCad& work, const QString& fileNamePdf,
                              const cadastre::TPersonList& personList, const cadastre::TDeedList& deedList,
                              int& nrError, QString& msgError1, QString& msgError2);

// The existing scans (contestations and their solutions too) as further files
// of the last item of the PDF list; missing ones are skipped. False without a
// PDF list or an item to complete (said why).
bool AddActeToFisaDateImobToPdfList(TDocCadOut& out, const cadastre::TPersonList& personList,
                                    const cadastre::TDeedList& deedList,
                                    const cadastre::TContestedList& contestedList);

// Queues one PDF of the immovable's scans; savedDocs grows when it got a file.
void SaveActeImob(TDocCadOut& out, const cadastre::TFileDocCad& work, const QString& fileNamePdf,
                  const QString& idTeren, const cadastre::TPersonList& personList,
                  const cadastre::TDeedList& deedList, const cadastre::TContestedList& contestedList,
                  int& savedDocs);

// Inserts a multiple-cadastre work's scans into the merge list of its final
// document at the positions of the work's options (only the scans that
// exist; a kind without a paper moves the kinds after it one place up).
void AddActeImobToPdfMergeList(const cadastre::TFileDocCad& work, const cadastre::TPersonList& personList,
                               const cadastre::TDeedList& deedList, const cadastre::TInfoSuplLucr& infoSuplLucr,
                               documents::TPdfMergeList& pdfMergeList);

// The Romanian order of the agency's documents (A Ă Â B … Ș … Ț …),
// case-sensitive, whatever the desktop's locale; a stable sort.
void SortRoLines(QStringList& lines);

}  // namespace plovit::cadastre
