// The document batches of the multiple-cadastre window: each row's documents
// with their PDF conversions, merges and signing, the cumulated requests and
// declarations, the rows as one CPXML file. Made by the window, which it
// knows through TCMDocBatchesHost alone.
#pragma once

#include "FrmGenCM.h"

namespace plovit::cadastre::gui {

class TCMDocBatches {
 public:
  explicit TCMDocBatches(TCMDocBatchesHost& host) : W(host) {}

  // The selected whole rows (else all rows) written as one CPXML file into
  // the file chosen (CPxmlAllDialog in tests); "Număr imobile salvate: ..."
  // once written, the file shown after OpenDirDelayMsCM when the options ask it.
  TCMCPxmlSave SaveAllImobToCPxmlClick();
  std::function<QString(const QString& dir, const QString& proposed)> CPxmlAllDialog;
  // "Salvaţi documentele" (243 when no CPXML, RTF or PDF is to be saved): the
  // table checked, then through EndCheckBeforeBatch the documents of the
  // selected whole rows (else of all rows); SaveImobDocs1Click (Ctrl+R) the
  // current row alone. False when no check started.
  bool SaveDocsCMClick();
  bool SaveImobDocs1Click();
  // The documents of rows top..bottom after the check: the PAD annexes
  // looked for first when the final PDFs take them (none missing, or the
  // lines listed and the works folder opened), each row's files, the PDF
  // conversions and the final PDFs' merges; the summary in the message window.
  TCMDocsRun SaveDocsAfterCheck(int top, int bottom);
  // The document batch's end, the all-complete event of its PDF builders:
  // after the conversions the final PDFs' merges start; after the merges (or
  // called with no sender when nothing was converted or the batch stopped)
  // the signing, the summary and the folder.
  void SaveDocsFinal(documents::TPdfBatch* sender);
  TCMDocsState* FDocsState = nullptr;
  // When the options ask for signed documents: the authorised person's
  // signing settings checked (a refusal told, then question 329); false when
  // the user does not go on. The batch signs its final PDFs only after a
  // check that passed.
  bool CheckSignDocsCM();
  // The merged PDFs counted again once written: files short of the pages
  // they were given (the disk, or a program watching PDF files, changed them
  // meanwhile) are told with a beep and warning 601 above their list in a
  // read-only window in the editor's font, and listed in the message window
  // and on stderr. A merge still being built under building is listed as
  // file. False when some file is short.
  bool CheckSavedPagesCM(documents::TPdfMergeLists& merges, const QString& building = {},
                         const QString& file = {});
  // "Salvaţi cererile" and "Salvaţi declaraţiile": the table checked, then
  // through EndCheckBeforeBatch the cumulated PDF of the selected whole
  // rows (else of all rows). False when no check started.
  bool SavePdfCerClick();
  bool SavePdfDeclClick();
  // After the check: the file asked (CerDeclDialog when set), each row's
  // document filled and converted in a folder private to the run, the
  // documents merged in row order beside the chosen file, which is replaced
  // only when the merge succeeded; the summary in the message window.
  TCMCerDeclRun SavePdfCerDeclAfterCheck(TSaveDocType kind, int top, int bottom);
  // The temporary builders of the cumulated PDFs: made with the two
  // completions below as their all-complete events, freed when the run ends,
  // before a new one and with the window.
  void CreatePdfListsTmp();
  void FreePdfListsTmp();
  // All conversions done: the merge starts (else the run ends).
  void CerDeclPdfsConverted(documents::TPdfBatch* sender);
  // The run's end: with the merge as sender the merged file takes the chosen
  // name and the summary is written; without one (nothing converted, a stop,
  // a failed conversion) the run ends as it stands.
  void CerDeclPdfFinal(documents::TPdfBatch* sender);
  documents::TPdfDataList* FPdfDataListTmp = nullptr;
  documents::TPdfMergeLists* FPdfMergeListsTmp = nullptr;
  TCMCerDeclState* FCerDeclState = nullptr;
  std::function<QString(const QString& title, const QString& dir, const QString& proposed)> CerDeclDialog;
  // The document batch's counts: rows processed, CPXML files written, RTF
  // documents written, documents converted to PDF (0 after a stop; zeroed
  // when it is started).
  int FSavedRows = 0, FSavedCPxml = 0, FSavedRtf = 0, FSavedPdf = 0;

 private:
  TCMDocBatchesHost& W;
  // The cumulated PDFs chosen last for each kind (kept for the window's life).
  QString FLastFilePdfCer, FLastFilePdfDecl;
  TSaveDocType FSaveDocType = sdtCerere;
  bool FSignDocsCM = false;  // the document batch signs its final PDFs
  QString FLastFileCPxmlAll;  // the last one-file CPXML chosen (its name)
};

}  // namespace plovit::cadastre::gui
