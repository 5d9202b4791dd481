// THtmlWriter (module FisHtml): the HTML twin of the RTF writer. It builds an
// XHTML 1.0 Transitional page in memory (a fixed style sheet, title and text
// lines, "classic" tables) and holds whole HTML texts for the completion of
// HTML document models: it keeps the encoding the text was read in and, when
// a filled text needs UTF-8, stores it so and rewrites the page's declared
// character set.
//
// Texts handed to the building operations are HTML fragments (not escaped);
// plain text goes through HtmlEscapeText first, the one routine that escapes
// text for HTML in the program.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "ConstGen.h"
#include "FisRtf.h"

class QTextDocument;

namespace plovit::documents {

// Plain text as HTML text: "&", "<", ">", '"' and "'" as entities; with a
// non-empty lineBreak every line break (CR LF, LF CR, CR or LF) becomes it
// (for example "<br />").
QString HtmlEscapeText(const QString& text, const QString& lineBreak = QString());

// The alignment attributes of the page's elements.
QString HtmlAlignAttr(TTextAlign align);     // "", " align=\"right\"", " align=\"center\""
QString HtmlDivAlignAttr(TTextAlign align);  // " align=\"left\"" ...
QString HtmlClassAttr(TTextAlign align);     // "", " class=\"Right\"", " class=\"Center\""

// The declared character set of the first meta tag that declares one
// replaced by charset; the text unchanged when it already declares it (in any
// case) or has no such tag.
QString SetMetaCharset(const QString& s, const QString& charset);

class THtmlWriter {
 public:
  // The encodings a held text can have.
  enum TEncoding : int { heUtf8 = 0, heUtf16LE = 1, heUtf16BE = 2, heAnsi = 3 };

  THtmlWriter();

  void Clear();
  bool IsEmpty() const { return FStream.isEmpty(); }
  TEncoding Encoding() const { return FEncoding; }
  const QByteArray& Bytes() const { return FStream; }

  // ---- building a page (lines ended by CR LF, UTF-8 without mark)
  void AddHtmlLine(const QString& line);
  void AddAntetAndStyle(const QString& pageName, const QString& fontName, int pxFontSize,
                        const TPrnPaper& prnPaper, bool useTabHeadBold);
  void AddLineTitlu(const QString& text);
  void AddLineText(TTextAlign align, const QString& text);
  void AddCapTabel(const QString& tabCaption, int nrCol, const QStringList& susTxtRub,
                   const QStringList& josTxtRub);
  void AddRowTabel(const std::vector<TTextAlign>& celAlign, const QStringList& celText);
  void AddRowTabelMultiText(int nrSubstr, const std::vector<TTextAlign>& celGenAlign,
                            const std::vector<TTextAlign>& celAlign, const QStringList& celText);
  void AddRowTabelSup(const QString& textSup);
  void AddFinalTabel();
  void AddFinalPage();

  // ---- whole texts
  // The held text decoded: by its byte-order mark (UTF-8, UTF-16), else as
  // strict UTF-8 when the bytes are valid UTF-8 beyond 7 bits, else in the
  // ANSI code page (1250). Encoding() tells what was used.
  QString GetText();
  // Stores a text: in UTF-8 (with its mark, the meta charset rewritten) when
  // it declares charset=UTF-8 (in any case), when the held encoding already is
  // UTF-8, or when it holds a character the ANSI code page lacks (a model's
  // own letters in it stay as they are); otherwise in the held encoding. A
  // text stored in UTF-8 also gets UTF-8 in its XML declaration, if it has one.
  void SetText(const QString& s);
  // The file's bytes; false (the text emptied) when it cannot be read.
  bool LoadFromFile(const QString& fileName);
  // Written through the safe save; a file that cannot be written is
  // reported (ShowErrSaveResult) and the result is false.
  bool SaveToFile(const QString& fileName) const;
  // Shows the held page without a file in the document of a text browser
  // (the program's browser view): the document emptied first, then the
  // whole page laid out in it, read in its encoding as GetText reads it.
  // The held encoding is not changed. False, the document left empty, when
  // there is no page.
  bool LoadStreamToWebBrowser(QTextDocument& page) const;

 private:
  QByteArray FStream;
  int FNrCol = 0;
  TEncoding FEncoding = heUtf8;
};

}  // namespace plovit::documents
