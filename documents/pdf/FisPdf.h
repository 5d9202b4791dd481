// TPdfMerger: appends PDF files, pictures and every page of multi-page TIFF
// files to a base PDF file, which is also the output; counts the pages each
// added file gave. PdfPageCount: the page count of a PDF file. Both over
// libqpdf.
//
// The output is written beside the base file and renamed over it, so a
// failure at any step leaves the base file as it was. Failures are codes
// with one or two file names (NrError, StrError1, StrError2):
//   1 the PDF library failed, 4 the output could not be written (the base
//   file), 5 a file to add does not exist (the base file, that file),
//   7 a PDF or picture could not be read, or a picture does not decode
//   whole (that file).
// A picture keeps its pixel size; a JPEG is embedded as it is.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace plovit::documents {

// Where a picture of wmm x hmm millimetres goes on a page of pw x ph mm with
// top margin topMM: the page size (turned when the turned picture does not
// fit the page as it stands) and the drawn rectangle from the page's
// top-left corner, in millimetres. Pictures are never enlarged.
struct TImgPlacement {
  float PageW = 0, PageH = 0;
  float Left = 0, Top = 0, Width = 0, Height = 0;
};
TImgPlacement PlaceImageOnPage(double wmm, double hmm, float pw, float ph, float topMM);

// Pages of a ".pdf" file; 0 for a missing file or another extension; error
// 7 when the file cannot be read.
int PdfPageCount(const QString& fileName, int& error);

// Sets the four information texts of a PDF file (rewritten beside and
// renamed); asciiOnly folds them to 7-bit text first. False when the file
// cannot be read or written.
bool SetPdfFileInfo(const QString& pdfFile, const QString& title, const QString& subject,
                    const QString& author, const QString& producer, bool asciiOnly);
// The same document with those texts, as the bytes SetPdfFileInfo would
// write (the file is left as it is); false when it cannot be read.
bool PdfWithFileInfo(const QString& pdfFile, const QString& title, const QString& subject, const QString& author,
                     const QString& producer, bool asciiOnly, QByteArray& bytes);

class TPdfMerger {
 public:
  TPdfMerger(const QString& basePdfFile, bool isInsideThread);

  void AddFile(const QString& fileName);
  void AddMultiFiles(float pageWidthMM, float pageHeightMM, float mgPageTopMM);
  QString GetFileWithNoAddedPages() const;
  int GetAddedPages() const;
  void AddSinglePdfFile(const QString& fileName, int& addedPages);
  void AddSingleImageFile(const QString& fileName, float pageWidthMM, float pageHeightMM,
                          float mgPageTopMM, int& addedPages);

  // With SetDocInfo the merged document gets these information texts
  // (folded to 7-bit text with InfoAsciiOnly).
  bool SetDocInfo = false;
  bool InfoAsciiOnly = false;
  QString InfoTitle, InfoSubject, InfoAuthor, InfoProducer;
  // With KeepOutput the merged document is kept in Output() for the caller
  // to save where it belongs; the base file is then only read.
  bool KeepOutput = false;
  const QByteArray& Output() const { return FOutput; }

  int BasePageCount() const { return FBasePageCount; }
  int NrError() const { return FNrError; }
  const QString& StrError1() const { return FStrError1; }
  const QString& StrError2() const { return FStrError2; }
  const QStringList& FilesToAdd() const { return FFiles; }
  int AddedPagesOf(int index) const { return FPages.at(index); }

 private:
  struct TKit;
  void SetError(int code, const QString& s1, const QString& s2 = {});
  bool Save(TKit& kit);
  // The base file (or an empty document) into kit; code 7 when it cannot be read.
  bool OpenBase(TKit& kit, bool& hasContent);

  QString FBasePdfFile;
  int FBasePageCount = 0;
  QStringList FFiles;
  std::vector<int> FPages;
  int FNrError = 0;
  QByteArray FOutput;
  QString FStrError1, FStrError2;
};

}  // namespace plovit::documents
