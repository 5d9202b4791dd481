// TRtfWriter (module FisRtf): builds one RTF document in memory, line by line,
// in the program's RTF dialect: header with four fonts (\f0 footer, \f1 table,
// \f2 title, \f3 texts) and one grey colour, page format, document
// information, footer with page numbers, title and text lines, text boxes,
// bordered tables laid out in millimetres, PNG pictures, page breaks. Every
// line passes through EncodeRtfUnicode, so the document is 7-bit text: each
// code unit from 128 up becomes "\uc2\u<n>", its 7-bit fallback and a blank.
// Millimetres and inches become twips rounded to the nearest integer, halves
// to even.
//
// Texts handed to the writer are RTF fragments: backslash and braces act as
// RTF syntax. Plain user text goes through TextToRtfParagraphs first.
#pragma once

#include "FctMat.h"
#include "ConstGen.h"
#include "FontProp.h"
#include "RtfToPdf.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

class QImage;
class QColor;

namespace plovit::documents {

// Horizontal placement of texts, cells and tables: left, right, centre (the
// order of the grid's alignments and of the report setting AlignTabMSO, so
// either converts by value).
enum TTextAlign : int { talLeft = 0, talRight = 1, talCenter = 2 };
// Vertical placement of a cell's text: top, bottom, centre.
enum TVertAlign : int { tvaTop = 0, tvaBottom = 1, tvaCenter = 2 };

enum TRtfFontType : int { rftTitle = 0, rftTexts = 1, rftTable = 2, rftFooter = 3 };

using TAlignArray = std::vector<TTextAlign>;

class TRtfWriter {
 public:
  // The report fonts and paper of the report settings (VarMSO).
  TRtfWriter();
  TRtfWriter(const TFontProp& fontTitle, const TFontProp& fontTexts, const TFontProp& fontTab,
             const TFontProp& fontFooter);  // all-zero paper
  TRtfWriter(const TFontProp& fontTitle, const TFontProp& fontTexts, const TFontProp& fontTab,
             const TFontProp& fontFooter, const TPrnPaper& paper);

  // ---- state ----
  void Clear();
  bool IsEmpty() const { return FStream.isEmpty(); }
  void SetFonts(const TFontProp& fontTitle, const TFontProp& fontTexts, const TFontProp& fontTab,
                const TFontProp& fontFooter);
  void SetPrnPaper(const TPrnPaper& paper);
  const TPrnPaper& PrnPaper() const { return FPrnPaper; }
  int FontTabIndex() const { return FFontTabIndex; }
  void SetFontTabIndex(int v) { FFontTabIndex = v; }
  double SpLinToTextMM() const { return FSpLinToTextMM; }
  void SetSpLinToTextMM(double v) { FSpLinToTextMM = v; }
  // Height kept free for the footer at the page bottom, mm.
  double FooterTotMM() const { return FFooterYmm + 9; }
  double PagAreaWinch() const { return FPagAreaWinch; }
  const QString& Title() const { return FStrTitle; }
  const QString& Author() const { return FStrAuthor; }
  const QString& OperatorStr() const { return FStrOperator; }
  const QString& Company() const { return FStrCompany; }
  // The document bytes (7-bit text).
  const QByteArray& Bytes() const { return FStream; }

  // ---- document frame ----
  void AddStrLine(const QString& line);
  void AddAntet(const QString& langCode);
  void AddFormatPage();
  void AddFormatPage(double pagWinch, double pagHinch);
  // The document information; like every text given to the writer, the
  // texts are RTF already (a plain text through EscapeRtfText first).
  void AddPropDoc(const QString& title, const QString& author, const QString& oper,
                  const QString& company);
  void AddFooter(bool writeFootNote, bool writePages, bool writePageToLeftText,
                 bool writePageToRightText, bool drawTopLine, const QString& leftText,
                 const QString& rightText, const QString& pageText, bool closeFooter);
  // Footnote and page flags from the report settings, top line, footer closed.
  void AddFooter(const QString& leftText, const QString& pageText);
  void CloseFooter();
  void AddLineTitlu(double dmmParSpUp, double dmmParSpDown, const QString& text, bool forceBold);
  void AddLineText(double dmmAlign, double dmmParSpUp, double dmmParSpDown, TTextAlign textAlign,
                   const QString& text, bool forceBold);
  void AddLineTextJustify(double dmmAlign, double dmmParSpUp, double dmmParSpDown,
                          const QString& text, bool forceBold);
  void AddTextBoxAlignRight(double dmmAlignBoxTop, double dmmAlignRight, double dmmParSpUp,
                            double dmmParSpDown, const QString& rightText);
  void AddPageBreak(double dmmAlign, TTextAlign align);
  void AddFinalPage();

  // ---- tables (full forms) ----
  void AddCapTabel(TTextAlign tabAlign, double dmmAlign, double dmmParSpUp, double dmmParSpDown,
                   int nrCol, bool isBold, bool fillHeaderTab, bool drawBrdLines,
                   bool drawExtDblLines, const TExtendedArray& dmmCol,
                   const TAlignArray& celTextsAligns, TVertAlign headerTextVertAlign,
                   TVertAlign celTextVertAlign, const QStringList& susTxtRub,
                   const QStringList& midTxtRub, const QStringList& josTxtRub,
                   bool makeSetForNextRows, const QString& aColsDesc, int aColDescFrom,
                   int aColDescTo, const QString& bColsDesc = {}, int bColDescFrom = -1,
                   int bColDescTo = -1, const QString& cColsDesc = {}, int cColDescFrom = -1,
                   int cColDescTo = -1);
  void AddCapTabelRow0(TTextAlign tabAlign, double dmmAlign, double dmmParSpUp,
                       double dmmParSpDown, int nrCol, bool drawBrdLines, bool drawExtDblLines,
                       const TExtendedArray& dmmCol, const TAlignArray& celTextsAligns,
                       TVertAlign celTextVertAlign, const QStringList& celText);
  void AddRowTabel(bool isLastLine, double dmmParSpUp, double dmmParSpDown,
                   const TAlignArray& celTextsAligns, const QStringList& celText);
  void AddRowTabelMultiText(bool isLastLine, double dmmParSpUp, double dmmParSpDown,
                            int nrSubstr, const TAlignArray& celGenAlign,
                            const TAlignArray& celTextsAligns, const QStringList& celText);
  void AddRowTabelSup(TTextAlign tabAlign, double dmmAlign, double dmmParSpUp,
                      double dmmParSpDown, double dmmColTot, bool drawBrdLines,
                      bool drawExtDblLines, TVertAlign celTextVertAlign, const QString& textSup);
  void AddRowTabelTwoCols(TTextAlign tabAlign, double dmmAlign, double dmmParSpUp,
                          double dmmParSpDown, double dmmCol1, double dmmCol2, bool drawBrdLines,
                          bool drawExtDblLines, TTextAlign celTextAlignCol1,
                          TTextAlign celTextAlignCol2, TVertAlign celTextVertAlign,
                          const QString& textCol1, const QString& textCol2, bool forceBold);
  void AddRowTabelMultiCols(TTextAlign tabAlign, double dmmAlign, double dmmParSpUp,
                            double dmmParSpDown, const TExtendedArray& dmmCol, bool drawBrdLines,
                            bool drawExtDblLines, const TAlignArray& celTextsAligns,
                            TVertAlign celTextVertAlign, const QStringList& celText,
                            bool forceBold);
  void AddRowTabelSupPerim(TTextAlign tabAlign, double dmmAlign, double dmmParSpUp,
                           double dmmParSpDown, double dmmCol1, double dmmCol2,
                           bool drawBrdLines, bool drawExtDblLines, TVertAlign celTextVertAlign,
                           const QString& textSup, const QString& textPerim);
  void AddMergedVertRowsTabel(bool isLastLine, const std::vector<bool>& mergedFirst,
                              TTextAlign tabAlign, double dmmAlign, double dmmParSpUp,
                              double dmmParSpDown, double hmmRow, int nrCol, bool drawBrdLines,
                              bool drawExtDblLines, const TExtendedArray& dmmCol,
                              const std::vector<bool>& mergedCols,
                              const TAlignArray& celTextsAligns, TVertAlign celTextVertAlign,
                              const QStringList& celText);
  void AddFinalTabel(bool drawFinalLine);

  // ---- tables (short forms: alignment, offset and line options from the report settings) ----
  void AddCapTabel(double dmmParSpUp, double dmmParSpDown, int nrCol, bool isBold,
                   bool fillHeaderTab, const TExtendedArray& dmmCol,
                   const TAlignArray& celTextsAligns, TVertAlign headerTextVertAlign,
                   TVertAlign celTextVertAlign, const QStringList& susTxtRub,
                   const QStringList& midTxtRub, const QStringList& josTxtRub,
                   bool makeSetForNextRows, const QString& aColsDesc, int aColDescFrom,
                   int aColDescTo, const QString& bColsDesc = {}, int bColDescFrom = -1,
                   int bColDescTo = -1, const QString& cColsDesc = {}, int cColDescFrom = -1,
                   int cColDescTo = -1);
  void AddCapTabelRow0(double dmmParSpUp, double dmmParSpDown, int nrCol,
                       const TExtendedArray& dmmCol, const TAlignArray& celTextsAligns,
                       TVertAlign celTextVertAlign, const QStringList& celText);
  void AddRowTabelSup(double dmmParSpUp, double dmmParSpDown, double dmmColTot,
                      TVertAlign celTextVertAlign, const QString& textSup);
  void AddRowTabelTwoCols(double dmmParSpUp, double dmmParSpDown, double dmmCol1, double dmmCol2,
                          TTextAlign celTextAlignCol1, TTextAlign celTextAlignCol2,
                          TVertAlign celTextVertAlign, const QString& textCol1,
                          const QString& textCol2, bool forceBold);
  void AddRowTabelMultiCols(double dmmParSpUp, double dmmParSpDown, const TExtendedArray& dmmCol,
                            const TAlignArray& celTextsAligns, TVertAlign celTextVertAlign,
                            const QStringList& celText, bool forceBold);
  void AddRowTabelSupPerim(double dmmParSpUp, double dmmParSpDown, double dmmCol1,
                           double dmmCol2, TVertAlign celTextVertAlign, const QString& textSup,
                           const QString& textPerim);

  // ---- PNG pictures ----
  // Shape text of a picture given as lines of hexadecimal PNG bytes; empty when
  // the list is empty. The first picture after Clear fixes the text of every
  // later one.
  QString GetStrPngImage(const QStringList& pngHexLst, double x, double y, double w, double h,
                         bool ancoraColtPagina, bool isWatermark, bool isBehindDocument);
  // The same from an image: pixels of transpColor become transparent (the
  // image is changed), the size follows from resDpi (> 0).
  QString GetStrPngImage(QImage& png, int resDpi, const QColor& transpColor, double x, double y,
                         bool ancoraColtPagina, bool isWatermark, bool isBehindDocument);
  void AddPngImage(const QStringList& pngHexLst, double x, double y, double w, double h,
                   bool ancoraColtPagina, bool isWatermark, bool isBehindDocument);
  void AddPngImage(QImage& png, int resDpi, const QColor& transpColor, double x, double y,
                   bool ancoraColtPagina, bool isWatermark, bool isBehindDocument);

  // ---- text and files ----
  // The document as text: 7-bit bytes as they are, bytes above 127 (a
  // model's raw letters) read in the document's "\ansicpg" (1250 when it
  // names none), so a model's letters come back unchanged.
  QString GetText() const;
  void SetText(const QString& s);
  // Stores a model's text taken by GetText and completed: 7-bit characters as
  // they are, characters the document's code page holds as its bytes (the
  // model's own letters stay as they were), any other as a self-contained
  // "\u" group (EncodeRtfUnicodeGroups).
  void SetModelText(const QString& s);
  // Removes the last "}" so that a finished document takes further lines.
  void DeleteLastParantAcolada();
  // Replaces the document with the file's bytes; false (document unchanged)
  // when the file cannot be read.
  bool LoadFromFile(const QString& fileName);
  // Writes the document through the safe-save routine (a file marked
  // read-only is refused). A file that cannot be written is reported
  // (ShowErrSaveResult); the result is false.
  bool SaveToFile(const QString& fileName) const;
  // Converts the document to a PDF file (RtfBufferToPdf). A PDF that cannot be
  // written is reported with ShowErrSaveFile, any other failure (except a
  // stopped conversion) as an error with the converter's reason. keepGoing, when given, is asked
  // while the conversion runs; its false answer stops it. Without it, a
  // conversion begun while a long process runs (ProcessRunning) stops when
  // that process is stopped.
  bool SaveToFilePdf(const QString& fileNamePdf, bool writeSync,
                     const TRtfPdfCallback& keepGoing = {}) const;

  double GetTextHeightMM(TRtfFontType fontType) const;
  double GetRemainsLeftMg_mm(double usedLng, TTextAlign usedAlign) const;

 private:
  void SetPagArea(double pagWinch, double pagHinch);
  QString FaceFontStr() const;  // the font words of the table face
  QString Face() const { return QStringLiteral("\\f") + QString::number(FFontTabIndex); }
  void WriteNextRowsDef(const QString& rowHead, double left, const TExtendedArray& dmmCol,
                        int nrCol, bool drawBrdLines, bool drawExtDblLines, TVertAlign v);
  void InsertLinBordare();

  QByteArray FStream;
  QString FStrTitle, FStrAuthor, FStrOperator, FStrCompany;
  int FNrCol = 0;
  QString FLinBordare;
  double FLimUltCol = 0;
  qsizetype FLastRowPos = -1;
  // Where the last data-row definition written by a header starts and ends in
  // the stream (-1: none); a merged row that follows it at once replaces it.
  qsizetype FRowsDefStart = -1, FRowsDefEnd = -1;
  TPrnPaper FPrnPaper;
  TFontProp FFontTitle, FFontTexts, FFontTab, FFontFooter;
  QString FTitleFontStr, FTextsFontStr, FTabFontStr, FFooterFontStr;
  QString FSameImgNextStr;
  int FFontTabIndex = 1;
  double FSpLinToTextMM = 1.8;
  double FFooterYmm = 0;
  double FPagAreaWinch = 0;
};

// ---- free routines ----
// Round to the nearest integer, halves to even.
int RoundHalfEven(double x);
int MmToTwips(double mm);
QString MmToTwipsStr(double mm);
// "\\b" for a bold text, nothing otherwise.
QString RtfBoldWord(bool bold);
// Two typographic points in millimetres, the paragraph spacing of the reports.
inline constexpr double kRtfTwoPointsMm = 0.7055555555555556;
int InchToTwips(double inch);
QString InchToTwipsStr(double inch);
// "\fs<2×size>" + "\b" + "\i" + " ".
QString GetStrFont(const TFontProp& font);
// "\sb<twips>\sa<twips>".
QString GetStrParSpace(double dmmUp, double dmmDown);
QString RtfParAlign(TTextAlign align);
// The paragraph word of aligns[index]; the last entry for an index beyond it;
// empty for an empty array or a negative index.
QString RtfCellAlign(const TAlignArray& aligns, int index);
// Plain text to RTF text: backslash to "/", then common's EscapeRtfText:
// braces escaped, line breaks to "\par ", TAB to "\tab " (twice with doubleTab).
QString TextToRtfParagraphsEx(const QString& s, bool doubleTab);
QString TextToRtfParagraphs(const QString& s);
// The code page an RTF text names by "\ansicpg" in its header; 1250 when it
// names none.
int RtfAnsiCodePage(const QByteArray& rtf);
// Code units from 128 up as groups "{\uc1\u<n>?}" (the value as a signed
// 16-bit number, the 7-bit fallback), so a text placed into a model leaves the
// model's own "\uc" count and "\u" letters as they were; the rest copied.
QString EncodeRtfUnicodeGroups(const QString& s);
// Characters 128..255 as "\'hh"; the rest copied.
QString EncodeRtfAnsiHex(const QString& s);
// A check box (ticked when checked) followed by a text, as a self-contained
// RTF fragment.
QString RtfSymbolWithText(bool checked, const QString& text, int fontSize, bool endPar);

}  // namespace plovit::documents

namespace plovit::documents {

// The table-text report (command ARR): the ";"-separated blocks of textFile
// (a title, three header lines when table headers are on, data rows, the
// area-and-perimeter row, "END") appended as four-column tables to rtfFile, a
// new document when there is none. Nothing happens for a missing or locked
// input. The input is emptied afterwards when emptyTextFile is set and its
// blocks were saved (or it had none), so that no block is lost.
// A new document takes author as author and operator, and company.
void WriteTableRtfFromText(const QString& textFile, const QString& rtfFile, bool emptyTextFile,
                           const QString& author = {}, const QString& company = {});

}  // namespace plovit::documents
