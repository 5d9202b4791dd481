#include "FisRtf.h"

#include <algorithm>

#include "VarMSO.h"

#include "ConvVal.h"
#include "FctStr.h"
#include "MsgSink.h"
#include "ProcessFlag.h"
#include "SafeSave.h"

#include <QBuffer>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>

#include <cmath>

namespace plovit::documents {

namespace {

const QString kCrLf = QStringLiteral("\r\n");
}  // namespace

// ---- free routines -------------------------------------------------------------

int RoundHalfEven(double x) {
  const double r = std::round(x);
  if (std::fabs(x - std::trunc(x)) == 0.5) return int(2 * std::round(x / 2));
  return int(r);
}
int MmToTwips(double mm) { return RoundHalfEven(mm * 56.69291338582678); }
QString MmToTwipsStr(double mm) { return QString::number(MmToTwips(mm)); }
QString RtfBoldWord(bool bold) { return bold ? QStringLiteral("\\b") : QString(); }
int InchToTwips(double inch) { return RoundHalfEven(inch * 1440); }
QString InchToTwipsStr(double inch) { return QString::number(InchToTwips(inch)); }

QString GetStrFont(const TFontProp& font) {
  return QStringLiteral("\\fs") + QString::number(font.Size * 2) + RtfBoldWord(font.IsBold) +
         (font.IsItalic ? QStringLiteral("\\i") : QString()) + u' ';
}

QString GetStrParSpace(double dmmUp, double dmmDown) {
  return QStringLiteral("\\sb") + MmToTwipsStr(dmmUp) + QStringLiteral("\\sa") + MmToTwipsStr(dmmDown);
}

QString RtfParAlign(TTextAlign align) {
  switch (align) {
    case talRight: return QStringLiteral("\\qr");
    case talCenter: return QStringLiteral("\\qc");
    default: return QStringLiteral("\\ql");
  }
}

QString RtfCellAlign(const TAlignArray& aligns, int index) {
  if (aligns.empty() || index < 0) return {};
  return RtfParAlign(aligns[std::min<size_t>(size_t(index), aligns.size() - 1)]);
}

QString TextToRtfParagraphsEx(const QString& s, bool doubleTab) {
  QString r = s;
  r.replace(u'\\', u'/');
  return EscapeRtfText(r, rbPar, doubleTab);
}
QString TextToRtfParagraphs(const QString& s) { return TextToRtfParagraphsEx(s, false); }

QString EncodeRtfAnsiHex(const QString& s) {
  QString r;
  r.reserve(s.size());
  for (QChar c : s) {
    const char16_t u = c.unicode();
    if (u >= 128 && u <= 255)
      r += QStringLiteral("\\'") + QStringLiteral("%1").arg(int(u), 2, 16, QLatin1Char('0'));
    else
      r += c;
  }
  return r;
}

QString RtfSymbolWithText(bool checked, const QString& text, int fontSize, bool endPar) {
  const QChar symbol(checked ? char16_t(0xF0FE) : char16_t(0xF06F));
  return QStringLiteral("{\\rtf1{\\fonttbl{\\f139\\fnil\\fcharset2\\fprq2 Wingdings;}}{\\f139\\fs") +
         QString::number(fontSize * 2) + u' ' + symbol + QStringLiteral("}}") + u'{' +
         QStringLiteral("\\cgrid0 ") + EscapeRtfText(RestoreCtrlChars(text), rbPar) +
         (endPar ? QStringLiteral("\\par }") : QStringLiteral("}")) + kCrLf;
}

// ---- creation and state ------------------------------------------------------------

TRtfWriter::TRtfWriter()
    : TRtfWriter(documents::ReportSettings().FontTitleMSO, documents::ReportSettings().FontTextsMSO,
                 documents::ReportSettings().FontTabWriteMSO,
                 documents::ReportSettings().FontFooterWriteMSO, documents::ReportSettings().PrnPaperMSO) {}

TRtfWriter::TRtfWriter(const TFontProp& fontTitle, const TFontProp& fontTexts,
                       const TFontProp& fontTab, const TFontProp& fontFooter)
    : TRtfWriter(fontTitle, fontTexts, fontTab, fontFooter, TPrnPaper{}) {}

TRtfWriter::TRtfWriter(const TFontProp& fontTitle, const TFontProp& fontTexts,
                       const TFontProp& fontTab, const TFontProp& fontFooter,
                       const TPrnPaper& paper) {
  SetFonts(fontTitle, fontTexts, fontTab, fontFooter);
  SetPrnPaper(paper);
  Clear();
}

void TRtfWriter::Clear() {
  FStrTitle.clear();
  FStrAuthor.clear();
  FStrOperator.clear();
  FStrCompany.clear();
  FSameImgNextStr.clear();
  FLinBordare.clear();
  FFooterYmm = 0;
  FLastRowPos = -1;
  FRowsDefStart = FRowsDefEnd = -1;
  FNrCol = 0;
  FLimUltCol = 0;
  FStream.clear();
}

void TRtfWriter::SetFonts(const TFontProp& fontTitle, const TFontProp& fontTexts,
                          const TFontProp& fontTab, const TFontProp& fontFooter) {
  FFontTitle = fontTitle;
  FFontTexts = fontTexts;
  FFontTab = fontTab;
  FFontFooter = fontFooter;
  FTitleFontStr = GetStrFont(fontTitle);
  FTextsFontStr = GetStrFont(fontTexts);
  FTabFontStr = GetStrFont(fontTab);
  FFooterFontStr = GetStrFont(fontFooter);
}

void TRtfWriter::SetPrnPaper(const TPrnPaper& paper) {
  FPrnPaper = paper;
  SetPagArea(FPrnPaper.WpagInch, FPrnPaper.HpagInch);
}

void TRtfWriter::SetPagArea(double pagWinch, double pagHinch) {
  const double side = FPrnPaper.Orientation == 0 ? pagWinch : pagHinch;
  if (FPrnPaper.FPageUM == puInch)
    FPagAreaWinch = side - FPrnPaper.MgChenStg - FPrnPaper.MgChenDre;
  else
    FPagAreaWinch = side - (FPrnPaper.MgChenStg + FPrnPaper.MgChenDre) / 25.4;
}

// ---- document frame ----------------------------------------------------------------

void TRtfWriter::AddStrLine(const QString& line) {
  FStream += EncodeRtfUnicode(line).toLatin1();
  FStream += "\r\n";
}

void TRtfWriter::AddAntet(const QString& langCode) {
  const QString fontDecl = QStringLiteral("\\fswiss\\fcharset0\\fprq2 ");
  AddStrLine(QStringLiteral("{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang") + langCode +
             QStringLiteral("\\deflangfe") + langCode + QStringLiteral("{\\fonttbl") +
             QStringLiteral("{\\f0\\froman\\fcharset0\\fprq2 ") + FFontFooter.Name + ";}" +
             QStringLiteral("{\\f1") + fontDecl + FFontTab.Name + ";}" + QStringLiteral("{\\f2") +
             fontDecl + FFontTitle.Name + ";}" + QStringLiteral("{\\f3") + fontDecl +
             FFontTexts.Name + ";}" +
             QStringLiteral("}{\\colortbl;\\red230\\green230\\blue230;}"));
  AddStrLine(QStringLiteral("\\pard\\plain ") + FTabFontStr);
  FFontTabIndex = 1;
}

void TRtfWriter::AddFormatPage() { AddFormatPage(FPrnPaper.WpagInch, FPrnPaper.HpagInch); }

void TRtfWriter::AddFormatPage(double pagWinch, double pagHinch) {
  SetPagArea(pagWinch, pagHinch);
  const bool inch = FPrnPaper.FPageUM == puInch;
  auto m = [inch](double v) { return inch ? InchToTwipsStr(v) : MmToTwipsStr(v); };
  AddStrLine(QStringLiteral("\\paperw") + InchToTwipsStr(pagWinch) + QStringLiteral("\\paperh") +
             InchToTwipsStr(pagHinch) + QStringLiteral("\\margl") + m(FPrnPaper.MgChenStg) +
             QStringLiteral("\\margr") + m(FPrnPaper.MgChenDre) + QStringLiteral("\\margt") +
             m(FPrnPaper.MgChenSus) + QStringLiteral("\\margb") + m(FPrnPaper.MgChenJos) + u' ');
  FFooterYmm = FPrnPaper.GetFooterMarginMM((FFontFooter.Size + 4) * 0.35277777777777775);
  AddStrLine(QStringLiteral("\\sectd ") +
             (FPrnPaper.Orientation != 0 ? QStringLiteral("\\lndscpsxn") : QString()) +
             QStringLiteral("\\footery") + MmToTwipsStr(FFooterYmm) + u' ');
}

void TRtfWriter::AddPropDoc(const QString& title, const QString& author, const QString& oper,
                            const QString& company) {
  FStrTitle = title;
  FStrAuthor = author;
  FStrOperator = oper;
  FStrCompany = company;
  QString t = QStringLiteral("{\\info{\\title ...}{\\author ...}{\\operator ...}{\\company ...}}");
  t = FillMsg(t, EncodeRtfAnsiHex(FStrTitle));
  t = FillMsg(t, EncodeRtfAnsiHex(Author()));
  t = FillMsg(t, EncodeRtfAnsiHex(FStrOperator));
  t = FillMsg(t, EncodeRtfAnsiHex(FStrCompany));
  AddStrLine(t);
}

void TRtfWriter::AddFooter(bool writeFootNote, bool writePages, bool writePageToLeftText,
                           bool writePageToRightText, bool drawTopLine, const QString& leftText,
                           const QString& rightText, const QString& pageText, bool closeFooter) {
  if (!writeFootNote && !writePages) return;
  QString left, sep, right, topLine;
  if (writeFootNote) {
    QString width;
    if (writePages) {
      const int w = InchToTwips(FPagAreaWinch - 40 / 25.4);
      if (w > 0) width = QStringLiteral("\\absw") + QString::number(w);
    }
    left = QStringLiteral("\\pvpara\\posxl\\posy42") + width + u' ' + FFooterFontStr + u'{' +
           leftText + u'}';
  }
  if (writePages) {
    // The page-count field closes the group the text opens; a page text
    // without both "..." gets its closing brace here, so that the footer
    // group ends and the body stays out of it.
    const bool bothFields = pageText.count(QStringLiteral("...")) >= 2;
    QString t = FillMsg(pageText, QStringLiteral("}{\\field{\\*\\fldinst { PAGE 0 }}}\\sectd {"));
    t = FillMsg(t, QStringLiteral("}{\\field{\\*\\fldinst { NUMPAGES 0 }}}"));
    if (!bothFields) t += u'}';
    right = QStringLiteral("\\pard\\plain \\ltrpar\\ql \\pvpara\\posxr\\posy42 ") + FFooterFontStr +
            u'{' + t + kCrLf;
  } else if (!rightText.isEmpty()) {
    right = QStringLiteral("\\pard\\plain \\ltrpar\\ql \\pvpara\\posxr\\posy42 ") + FFooterFontStr +
            QStringLiteral("\\qr") + u'{' + rightText + u'}' + kCrLf;
  }
  if (!right.isEmpty()) sep = QStringLiteral("{\\par }");
  const QString pageField =
      u'}' + FFooterFontStr + QStringLiteral(" {\\field{\\*\\fldinst { PAGE 0 }}}\\sectd {");
  if (writePageToLeftText) left = FillMsg(left, pageField);
  if (writePageToRightText) right = FillMsg(right, pageField);
  if (drawTopLine) topLine = QStringLiteral("\\li0\\brdrt\\brdrs\\brdrw10\\brsp20 ");
  AddStrLine(QStringLiteral("{\\footerr \\ltrpar \\pard\\plain \\ltrpar\\ql ") + left + sep + kCrLf +
             right + QStringLiteral("\\sectd {\\par }\\pard \\ltrpar\\ql ") + topLine +
             FFooterFontStr + QStringLiteral("{\\par }") +
             (closeFooter ? QStringLiteral("}") : QString()));
}

void TRtfWriter::AddFooter(const QString& leftText, const QString& pageText) {
  const documents::TReportSettings& s = documents::ReportSettings();
  AddFooter(s.WriteFootNoteMSO, s.WritePagesMSO, false, false, true, leftText, QString(), pageText, true);
}

void TRtfWriter::CloseFooter() { AddStrLine(QStringLiteral("}")); }

void TRtfWriter::AddLineTitlu(double dmmParSpUp, double dmmParSpDown, const QString& text,
                              bool forceBold) {
  AddStrLine(QStringLiteral("\\pard\\plain \\s15\\qc\\nowidctlpar\\adjustright") +
             GetStrParSpace(dmmParSpUp, dmmParSpDown) + FTitleFontStr + RtfBoldWord(forceBold) +
             QStringLiteral("\\cgrid {\\f2\\cgrid0 ") + text + QStringLiteral("\\par }"));
}

void TRtfWriter::AddLineText(double dmmAlign, double dmmParSpUp, double dmmParSpDown,
                             TTextAlign textAlign, const QString& text, bool forceBold) {
  const QString indent = textAlign == talRight ? QStringLiteral("\\ri") : QStringLiteral("\\li");
  AddStrLine(QStringLiteral("\\pard\\plain ") + indent + MmToTwipsStr(dmmAlign) + RtfParAlign(textAlign) +
             QStringLiteral("\\nowidctlpar\\adjustright") +
             GetStrParSpace(dmmParSpUp, dmmParSpDown) + FTextsFontStr + RtfBoldWord(forceBold) +
             QStringLiteral("{\\f3\\cgrid0 ") + text + QStringLiteral("\\par }"));
}

void TRtfWriter::AddLineTextJustify(double dmmAlign, double dmmParSpUp, double dmmParSpDown,
                                    const QString& text, bool forceBold) {
  AddStrLine(QStringLiteral("\\pard\\plain \\li") + MmToTwipsStr(dmmAlign) +
             QStringLiteral("\\qj\\nowidctlpar\\adjustright") +
             GetStrParSpace(dmmParSpUp, dmmParSpDown) + FTextsFontStr + RtfBoldWord(forceBold) +
             QStringLiteral("{\\f3\\cgrid0 ") + text + QStringLiteral("\\par }"));
}

void TRtfWriter::AddTextBoxAlignRight(double dmmAlignBoxTop, double dmmAlignRight,
                                      double dmmParSpUp, double dmmParSpDown,
                                      const QString& rightText) {
  AddStrLine(QStringLiteral("\\pard\\plain \\ltrpar\\qr \\pvpara\\posxr") +
             (dmmAlignBoxTop < 0 ? QStringLiteral("\\posnegy") : QStringLiteral("\\posy")) +
             MmToTwipsStr(dmmAlignBoxTop) + u' ' + QStringLiteral("\\ri") + MmToTwipsStr(dmmAlignRight) +
             GetStrParSpace(dmmParSpUp, dmmParSpDown) + FTextsFontStr + QStringLiteral("\\qr") +
             QStringLiteral("{\\f3\\cgrid0 ") + rightText + QStringLiteral("\\par }"));
}

void TRtfWriter::AddPageBreak(double dmmAlign, TTextAlign align) {
  AddLineText(dmmAlign, 0, 0, align, QStringLiteral("\\page "), false);
}

void TRtfWriter::AddFinalPage() { AddStrLine(QStringLiteral("}")); }

// ---- text and files ----------------------------------------------------------------

int RtfAnsiCodePage(const QByteArray& rtf) {
  // The header's words come before the first text; a look at its start is enough.
  const QByteArray head = rtf.left(4096);
  const qsizetype p = head.indexOf("\\ansicpg");
  if (p < 0) return kCodePageAnsi;
  qsizetype e = p + 8;
  while (e < head.size() && head[e] >= '0' && head[e] <= '9') ++e;
  bool ok = false;
  const int cp = head.mid(p + 8, e - p - 8).toInt(&ok);
  return ok && cp > 0 ? cp : kCodePageAnsi;
}

QString EncodeRtfUnicodeGroups(const QString& s) {
  QString out;
  out.reserve(s.size());
  for (const QChar c : s) {
    const char16_t u = c.unicode();
    if (u < 128) {
      out += c;
      continue;
    }
    const int value = u > 32767 ? int(u) - 65536 : int(u);
    const char fb = AsciiFallbackChar(u);
    out += QStringLiteral("{\\uc1\\u") + QString::number(value) +
           QChar(char16_t(fb > 32 && fb != '\\' && fb != '{' && fb != '}' ? static_cast<unsigned char>(fb) : '?')) +
           u'}';
  }
  return out;
}

QString TRtfWriter::GetText() const {
  const int cp = RtfAnsiCodePage(FStream);
  QString t(FStream.size(), Qt::Uninitialized);
  char16_t* to = reinterpret_cast<char16_t*>(t.data());
  for (const char b : FStream) {
    const auto u = static_cast<unsigned char>(b);
    *to++ = u < 128 ? char16_t(u) : DecodeByte(u, cp);
  }
  return t;
}

void TRtfWriter::SetModelText(const QString& s) {
  const QByteArray head = s.left(4096).toLatin1();
  const int cp = RtfAnsiCodePage(head);
  // One byte a letter, but for the letters the code page lacks.
  QByteArray out(s.size(), Qt::Uninitialized);
  qsizetype n = 0;
  const qsizetype size = s.size();
  for (qsizetype i = 0; i < size; ++i) {
    const char16_t u = s[i].unicode();
    if (u < 128) {
      out[n++] = char(u);
      continue;
    }
    const char b = EncodeCodeUnit(u, cp);
    if (DecodeByte(static_cast<unsigned char>(b), cp) == u && static_cast<unsigned char>(b) >= 128) {
      out[n++] = b;
      continue;
    }
    const QByteArray group = EncodeRtfUnicodeGroups(QString(QChar(u))).toLatin1();
    out.resize(out.size() + group.size() - 1);
    std::copy(group.cbegin(), group.cend(), out.begin() + n);
    n += group.size();
  }
  out.truncate(n);
  FStream = out;
}

void TRtfWriter::SetText(const QString& s) { FStream = EncodeRtfUnicode(s).toLatin1(); }

void TRtfWriter::DeleteLastParantAcolada() {
  QString t = GetText();
  const qsizetype p = t.lastIndexOf(u'}');
  if (p < 0) return;
  t.remove(p, 1);
  SetText(t);
}

bool TRtfWriter::LoadFromFile(const QString& fileName) {
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) return false;
  FStream = f.readAll();
  return true;
}

bool TRtfWriter::SaveToFile(const QString& fileName) const {
  const TSaveResult r = SaveFileSafely(fileName, FStream);
  if (!r.Ok()) ShowErrSaveResult(fileName, r);
  return r.Ok();
}

bool TRtfWriter::SaveToFilePdf(const QString& fileNamePdf, bool writeSync,
                               const TRtfPdfCallback& keepGoing) const {
  bool createError = false;
  // Converted while a long process runs, the document stops with it: the
  // Stop command clears the process flag.
  TRtfPdfCallback ask = keepGoing;
  if (!ask && ProcessRunning.load()) ask = [] { return ProcessRunning.load(); };
  QString why;
  const bool ok = RtfBufferToPdf(FStream, fileNamePdf, writeSync, ask, createError, &why);
  if (createError) {
    ShowErrSaveFile(fileNamePdf);
  } else if (!ok && !(ask && !ask())) {
    // A conversion the user stopped is no error; every other failure is told.
    MsgSink().ShowErrMsg(QString::fromUtf8("Documentul PDF %1 nu a putut fi creat: %2")
                             .arg(QDir::toNativeSeparators(fileNamePdf), why),
                         true, true, true);
  }
  return ok;
}

double TRtfWriter::GetTextHeightMM(TRtfFontType fontType) const {
  const TFontProp* f = &FFontTexts;
  switch (fontType) {
    case rftTitle: f = &FFontTitle; break;
    case rftTable: f = &FFontTab; break;
    case rftFooter: f = &FFontFooter; break;
    default: break;
  }
  return std::abs(f->Size) * 32.0 * 3 / 72 / 3.3;
}

double TRtfWriter::GetRemainsLeftMg_mm(double usedLng, TTextAlign usedAlign) const {
  const double side = (FPrnPaper.Orientation != 0 ? FPrnPaper.HpagInch : FPrnPaper.WpagInch) * 25.4;
  const double k = FPrnPaper.FPageUM == puInch ? 25.4 : 1;
  const double r = side - FPrnPaper.MgChenStg * k - FPrnPaper.MgChenDre * k - usedLng;
  if (usedAlign == talRight) return r;
  if (usedAlign == talCenter) return r / 2;
  return 0;
}

// ---- pictures ------------------------------------------------------------------------

QString TRtfWriter::GetStrPngImage(const QStringList& pngHexLst, double x, double y, double w,
                                   double h, bool ancoraColtPagina, bool isWatermark,
                                   bool isBehindDocument) {
  if (pngHexLst.isEmpty()) return {};
  if (!FSameImgNextStr.isEmpty()) return FSameImgNextStr;
  QString r = QStringLiteral("{\\shp{\\*\\shpinst\\shpleft") + MmToTwipsStr(x) + QStringLiteral("\\shptop") +
              MmToTwipsStr(y) + QStringLiteral("\\shpright") + MmToTwipsStr(x + w) + QStringLiteral("\\shpbottom") +
              MmToTwipsStr(y + h) + QStringLiteral("\\shpfhdr0") +
              (ancoraColtPagina ? QStringLiteral("\\shpbxpage") : QStringLiteral("\\shpbxcolumn")) +
              QStringLiteral("\\shpbxignore") +
              (ancoraColtPagina ? QStringLiteral("\\shpbypage") : QStringLiteral("\\shpbypara")) +
              QStringLiteral("\\shpbyignore\\shpwr3\\shpwrk0\\shpfblwtxt0\\shpz0 ") + kCrLf +
              QStringLiteral("{\\sp{\\sn shapeType}{\\sv 75}}{\\sp{\\sn fFlipH}{\\sv 0}}"
                             "{\\sp{\\sn fFlipV}{\\sv 0}}");
  r += QStringLiteral("{\\sp{\\sn pib}{\\sv{\\pict\\pngblip") + kCrLf;
  for (const QString& line : pngHexLst) r += line + kCrLf;
  r += QStringLiteral("}}}{\\sp{\\sn pibFlags}{\\sv 0}}{\\sp{\\sn fRecolorFillAsPicture}{\\sv 0}}"
                      "{\\sp{\\sn fUseShapeAnchor}{\\sv 0}}");
  if (ancoraColtPagina)
    r += QStringLiteral("{\\sp{\\sn posrelh}{\\sv 1}}{\\sp{\\sn posrelv}{\\sv 1}}");
  r += QStringLiteral("{\\sp{\\sn fLine}{\\sv 0}}");
  if (isWatermark) r += QStringLiteral("{\\sp{\\sn wzName}{\\sv WordPictureWatermark2}}");
  r += QStringLiteral("{\\sp{\\sn fBehindDocument}{\\sv ") +
       (isBehindDocument ? QStringLiteral("1") : QStringLiteral("0")) +
       QStringLiteral("}}{\\sp{\\sn fLayoutInCell}{\\sv 1}}}}");
  FSameImgNextStr = r;
  return r;
}

QString TRtfWriter::GetStrPngImage(QImage& png, int resDpi, const QColor& transpColor, double x,
                                   double y, bool ancoraColtPagina, bool isWatermark,
                                   bool isBehindDocument) {
  if (png.isNull() || png.width() == 0 || png.height() == 0 || resDpi <= 0) return {};
  png = png.convertToFormat(QImage::Format_ARGB32);
  const QRgb key = transpColor.rgb() & 0x00FFFFFF;
  for (int row = 0; row < png.height(); ++row) {
    auto* line = reinterpret_cast<QRgb*>(png.scanLine(row));
    for (int col = 0; col < png.width(); ++col)
      if ((line[col] & 0x00FFFFFF) == key) line[col] = key;  // alpha 0
  }
  QByteArray bytes;
  QBuffer buf(&bytes);
  buf.open(QIODevice::WriteOnly);
  if (!png.save(&buf, "PNG")) return {};
  buf.close();
  const QString hex = QString::fromLatin1(bytes.toHex().toUpper());
  if (hex.isEmpty()) return {};
  const double w = png.width() / double(resDpi) * 25.4;
  const double h = png.height() / double(resDpi) * 25.4;
  QStringList lines;
  for (qsizetype i = 0; i < hex.size(); i += 128) lines << hex.mid(i, 128);
  return GetStrPngImage(lines, x, y, w, h, ancoraColtPagina, isWatermark, isBehindDocument);
}

void TRtfWriter::AddPngImage(const QStringList& pngHexLst, double x, double y, double w, double h,
                             bool ancoraColtPagina, bool isWatermark, bool isBehindDocument) {
  AddStrLine(GetStrPngImage(pngHexLst, x, y, w, h, ancoraColtPagina, isWatermark,
                            isBehindDocument));
}

void TRtfWriter::AddPngImage(QImage& png, int resDpi, const QColor& transpColor, double x,
                             double y, bool ancoraColtPagina, bool isWatermark,
                             bool isBehindDocument) {
  AddStrLine(GetStrPngImage(png, resDpi, transpColor, x, y, ancoraColtPagina, isWatermark,
                            isBehindDocument));
}

}  // namespace plovit::documents
