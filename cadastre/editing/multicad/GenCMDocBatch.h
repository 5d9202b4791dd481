// The documents of the works of the table, row by row: each row's exchange
// file, its generated files and its documents filled from models in the
// row's own folder, and the list of the row's final documentation PDF (its
// documents, its PAD annex, the scans of its deeds) for the PDF builders the
// window starts afterwards. Headless: the questions go through the message
// sink, the running flag and the event pump through poll.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

#include "GenCMDocFolders.h"
#include "GenCMDrawJobs.h"

namespace plovit::documents { class TPdfDataList; class TPdfMergeList; }

namespace plovit::cadastre {
class TFileDocCad;
struct TDocCadOut;
class TWorkRowStore;
}  // namespace plovit::cadastre

namespace plovit::cadastre::editing {

struct TCMDocBatchIn {
  TCMDocFoldersIn Folders;   // the rows' folders and the interpreter's options
  QString DocFinFormat;      // the name template of the final PDF ("FisDocFin")
  QString LayTeren, LayCladiri;
  int CulTeren = 0, CulCladiri = 0;  // colour numbers as the drawing counts them
  bool WriteHeaderTabMSO = false, FillHeaderTabMSO = false;
};

// One row the batch processed.
struct TCMDocBatchRow {
  int Row = 0;
  QString Folder;
  QString CPxml;     // the exchange file written (empty: not written)
  QString DocFin;    // the final PDF's name (empty: not made or declined)
};

struct TCMDocBatch {
  int Rows = 0;     // rows processed
  int CPxml = 0;    // exchange files written (a write that failed is not counted)
  int Rtf = 0;      // RTF documents written
  QStringList Failed;  // "file: why" of the files that were not written
  std::vector<TCMDocBatchRow> Done;
  // The final PDFs' lists, in row order (empty lists left out).
  std::vector<std::unique_ptr<documents::TPdfMergeList>> MergeLists;
  bool Stopped = false;  // Stop or Cancel at a question ended the rows
};

// The PAD annex PDF of a row's final documentation: the proposal name of a
// division when it exists, else the plain one (plot 0); for plot k of a
// division the plot's name.
QString PadAnnexPdfCM(const TCMDocFoldersIn& in, const QString& folder, const QString& nrLucr,
                      const TAttribInterpret& ai, int operType, int lot);

// Rows from..to of the table (data rows whose records load): the options of
// the work file (SaveCPxml, SaveRTF, SavePDF, SaveDocFinPDF, AddPadDocFin,
// NrPadDocFin, AddActeDocFin, ConfirmScr) decide what is written. An
// existing exchange file or final PDF is written over only as
// ConfirmWriteDocFile answers (No skips that file, Cancel stops). poll, asked
// before each row and after each long step, false stops: the files written
// stay and no merge list is returned. The PDF conversions are queued in
// out.PdfDataList (when given).
TCMDocBatch SaveDocsBatchCM(const TWorkRowStore& rows, int from, int to, const TFileDocCad& work,
                            const TCMDocBatchIn& in, TDocCadOut& out, const std::function<bool(int row)>& poll = {});

// What the documents batch asks of its window.
struct TCMDocsLink {
  TCMTextFn Text;  // the window's texts (line of the language file, the Romanian text)
  TCMLineFn Line;  // a line of the batch's report
  // The works folder shown when PAD annexes are missing.
  std::function<void(const QString& dir)> ShowFolder;
  // The running flag raised: the window's Stop made to lower it.
  std::function<void()> Begin;
  // The progress bar started for count operations, and moved by count.
  std::function<void(int count)> ProgressStart;
  std::function<void(int count)> ProgressStep;
  // The PDF builders of the work made for the batch (and its signer opened);
  // null when the signer refused, the window having said why.
  std::function<documents::TPdfDataList*()> OpenPdfs;
  // The row shown and the window's events served, at each of the row's steps.
  std::function<void(int row)> Row;
};

// How a documents pass ended.
enum class TCMDocsEnd { PadMissing, SignRefused, Stopped, Done };

struct TCMDocsPass {
  TCMDocsEnd End = TCMDocsEnd::Done;
  int PadMissing = 0;  // rows whose PAD annex PDF is missing (nothing written)
  int Deleted = 0;     // old files of the batch's names deleted
  TCMDocBatch B;
  documents::TPdfDataList* Data = nullptr;  // the builders' conversions (OpenPdfs)
};

// The documents of rows top..bottom before their PDFs: the report's title;
// when the final PDFs take the PAD annex, every row's annex looked for first
// (a missing one ends the pass before anything is written, the works folder
// shown); the running flag raised; each row's old files of this batch's names
// deleted just before the row is written (the clear options), so that a stop
// leaves the rows not reached as they were; the rows written by
// SaveDocsBatchCM with the conversions queued in the builders' list; the
// warnings and the files not written in the report. The running flag lowered
// ends the rows (Stopped); a refused signer ends the pass before any row.
TCMDocsPass SaveDocsPassCM(const TWorkRowStore& rows, int top, int bottom, const TFileDocCad& work,
                           const TCMDocBatchIn& in, const TCMDocsLink& link);

// The cumulated PDF of the works' requests for reception and registration
// (sdtCerere) or of their declarations (sdtDeclaratie).
enum TSaveDocType { sdtCerere, sdtDeclaratie };

// The words a document model's file name must hold for the kind (compared
// without diacritics and ignoring case; the second may be empty).
void CerDeclWordsCM(TSaveDocType kind, QString& word1, QString& word2);

struct TCMCerDeclFill {
  int Rows = 0;          // rows whose data loaded
  QStringList TmpPdfs;   // the temporary PDFs queued, in row order
  bool Stopped = false;  // poll answered false
};

// Rows from..to in order, n counting every row of the range from 1 (also a
// row whose data do not load): the models of the row's operation type that
// the kind's words name are filled for the row and queued in dataList to be
// converted into tmpDir + "Cer" n ".pdf" ("Decl" n ".pdf"; a second model of
// the row " (2).pdf" …), each added to merge in that order. tmpDir must be
// private to the run (its names are fixed). poll, asked before each row and
// after it, false stops.
TCMCerDeclFill FillCerDeclCM(const TWorkRowStore& rows, int from, int to, TSaveDocType kind,
                             const TFileDocCad& work, const TCMDocFoldersIn& in, const QString& tmpDir,
                             documents::TPdfDataList& dataList, documents::TPdfMergeList& merge,
                             const std::function<bool(int row)>& poll = {});

// The documents batch's closing lines: the conversion's or merge's error
// (also on stderr), the rule, then how it ended: the stop, or the counts of
// files written (pdfs: the documents' PDFs and the final ones).
void DocsClosingLinesCM(bool stopped, const QString& pdfError, int cpxml, int rtf, int pdfs, const TCMTextFn& text,
                        const TCMLineFn& line);

}  // namespace plovit::cadastre::editing
