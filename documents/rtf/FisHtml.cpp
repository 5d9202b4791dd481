#include "FisHtml.h"

#include <QFile>
#include <QTextDocument>
#include <QStringDecoder>
#include <QStringEncoder>

#include "ConvVal.h"
#include "MsgSink.h"
#include "SafeSave.h"
#include "UtilStream.h"
#include "UtilXml.h"

namespace plovit::documents {

namespace {

const char kHtmlCrLf[] = "\r\n";

QString HtmlCell(const QString& t) { return t.isEmpty() ? QStringLiteral("&nbsp;") : t; }

QString HtmlCmStr(double cm) { return QString::number(cm, 'f', 1); }

// A frame margin in the page's unit as centimetres.
QString HtmlMarginCm(double v, TPageUM um) { return HtmlCmStr(um == puInch ? v * 2.54 : v / 10.0); }

TTextAlign HtmlAlignAt(const std::vector<TTextAlign>& a, int i) {
  if (a.empty() || i < 0) return talLeft;
  return i < int(a.size()) ? a[size_t(i)] : a.back();
}

bool HtmlNeedsUtf8(const QString& s) {
  for (const QChar c : s) {
    const char16_t u = c.unicode();
    if (u < 128) continue;
    if (DecodeByte(static_cast<unsigned char>(EncodeCodeUnit(u, kCodePageAnsi)), kCodePageAnsi) != u) return true;
  }
  return false;
}

}  // namespace

QString HtmlEscapeText(const QString& text, const QString& lineBreak) {
  if (lineBreak.isEmpty()) return XmlEscapeText(text);
  QString r;
  r.reserve(text.size() + text.size() / 8);
  qsizetype start = 0;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    if (c != u'\r' && c != u'\n') continue;
    r += XmlEscapeText(text.mid(start, i - start));
    if (i + 1 < text.size() && (text[i + 1] == u'\r' || text[i + 1] == u'\n') && text[i + 1] != c) ++i;
    r += lineBreak;
    start = i + 1;
  }
  return r + XmlEscapeText(text.mid(start));
}

QString HtmlAlignAttr(TTextAlign align) {
  switch (align) {
    case talRight: return QStringLiteral(" align=\"right\"");
    case talCenter: return QStringLiteral(" align=\"center\"");
    default: return QString();
  }
}

QString HtmlDivAlignAttr(TTextAlign align) {
  switch (align) {
    case talRight: return QStringLiteral(" align=\"right\"");
    case talCenter: return QStringLiteral(" align=\"center\"");
    default: return QStringLiteral(" align=\"left\"");
  }
}

QString HtmlClassAttr(TTextAlign align) {
  switch (align) {
    case talRight: return QStringLiteral(" class=\"Right\"");
    case talCenter: return QStringLiteral(" class=\"Center\"");
    default: return QString();
  }
}

QString SetMetaCharset(const QString& s, const QString& charset) {
  const QString decl = QStringLiteral("charset=");
  // The first meta tag that declares a character set.
  qsizetype from = 0;
  for (;;) {
    const qsizetype m = s.indexOf(QLatin1String("<meta "), from, Qt::CaseInsensitive);
    if (m < 0) return s;
    const qsizetype end = s.indexOf(u'>', m);
    if (end < 0) return s;
    from = end;
    const QString tag = s.mid(m, end - m + 1);
    const qsizetype c = tag.indexOf(decl, 0, Qt::CaseInsensitive);
    if (c < 0) continue;
    qsizetype v = c + decl.size();
    qsizetype vEnd = v;
    if (v < tag.size() && (tag[v] == u'"' || tag[v] == u'\'')) {
      // charset="value" (the quotes belong to the attribute)
      const QChar q = tag[v];
      ++v;
      vEnd = tag.indexOf(q, v);
      if (vEnd < 0) return s;
    } else {
      while (vEnd < tag.size() && tag[vEnd] != u'"' && tag[vEnd] != u'\'' && tag[vEnd] != u';' &&
             tag[vEnd] != u' ' && tag[vEnd] != u'/' && tag[vEnd] != u'>')
        ++vEnd;
    }
    if (QStringView(tag).mid(v, vEnd - v).compare(charset, Qt::CaseInsensitive) == 0) return s;
    QString newTag = tag;
    newTag.replace(v, vEnd - v, charset);
    QString r = s;
    r.replace(m, tag.size(), newTag);
    return r;
  }
}

namespace {

// The encoding named by an XML declaration at the start of the text replaced
// by UTF-8 (an XHTML model read as XML takes its encoding from there).
QString HtmlXmlDeclUtf8(const QString& s) {
  qsizetype p = 0;
  while (p < s.size() && s[p].isSpace()) ++p;
  if (!QStringView(s).mid(p, 5).startsWith(QLatin1String("<?xml"), Qt::CaseInsensitive)) return s;
  const qsizetype end = s.indexOf(QLatin1String("?>"), p);
  if (end < 0) return s;
  const qsizetype e = s.indexOf(QLatin1String("encoding="), p, Qt::CaseInsensitive);
  if (e < 0 || e > end) return s;
  qsizetype v = e + 9;
  if (v >= end || (s[v] != u'"' && s[v] != u'\'')) return s;
  const QChar q = s[v];
  const qsizetype close = s.indexOf(q, v + 1);
  if (close < 0 || close > end) return s;
  QString r = s;
  r.replace(v + 1, close - v - 1, QStringLiteral("UTF-8"));
  return r;
}

}  // namespace

THtmlWriter::THtmlWriter() { Clear(); }

void THtmlWriter::Clear() {
  FNrCol = 0;
  FStream.clear();
}

void THtmlWriter::AddHtmlLine(const QString& line) {
  FStream += line.toUtf8();
  FStream += kHtmlCrLf;
}

void THtmlWriter::AddAntetAndStyle(const QString& pageName, const QString& fontName, int pxFontSize,
                                   const TPrnPaper& p, bool useTabHeadBold) {
  const QStringList head = {
      QStringLiteral("<!DOCTYPE html PUBLIC \"-//W3C//DTD XHTML 1.0 Transitional//EN\" "
                     "\"http://www.w3.org/TR/xhtml1/DTD/xhtml1-transitional.dtd\">"),
      QStringLiteral("<html xmlns=\"http://www.w3.org/1999/xhtml\" >"),
      QStringLiteral("<head>"),
      QStringLiteral("  <meta content=\"text/html; charset=UTF-8\" http-equiv=\"content-type\" />"),
      QStringLiteral("  <title>") + pageName + QStringLiteral("</title>"),
      QStringLiteral("  <style type=\"text/css\">"),
      QStringLiteral("BODY {"),
      fontName.isEmpty() ? QStringLiteral("  font-family: Arial, Helvetica, sans-serif;")
                         : QStringLiteral("  font-family: ") + fontName + QStringLiteral(", Arial, Helvetica, sans-serif;"),
      QStringLiteral("  font-size: ") + QString::number(pxFontSize) + QStringLiteral("px;"),
      QStringLiteral("}"),
      QStringLiteral("@page {"),
      QStringLiteral("  margin-left: ") + HtmlMarginCm(p.MgChenStg, p.FPageUM) + QStringLiteral("cm;"),
      QStringLiteral("  margin-right: ") + HtmlMarginCm(p.MgChenDre, p.FPageUM) + QStringLiteral("cm;"),
      QStringLiteral("  margin-top: ") + HtmlMarginCm(p.MgChenSus, p.FPageUM) + QStringLiteral("cm;"),
      QStringLiteral("  margin-bottom: ") + HtmlMarginCm(p.MgChenJos, p.FPageUM) + QStringLiteral("cm;"),
      QStringLiteral("}"),
      QStringLiteral(".TextTitle {"), QStringLiteral("  margin-top: 42px;"), QStringLiteral("  margin-bottom: 4px;"),
      QStringLiteral("  font-weight: 600"), QStringLiteral("}"),
      QStringLiteral(".TextLine {"), QStringLiteral("  margin-top: 4px;"), QStringLiteral("  margin-bottom: 4px;"),
      QStringLiteral("}"),
      QStringLiteral(".NoteText {"), QStringLiteral("  font-weight: bold;"), QStringLiteral("}"),
      QStringLiteral(".Left {"), QStringLiteral("  text-align: left;"), QStringLiteral("}"),
      QStringLiteral(".Center {"), QStringLiteral("  text-align: center;"), QStringLiteral("}"),
      QStringLiteral(".Right {"), QStringLiteral("  text-align: right;"), QStringLiteral("}"),
      QStringLiteral("table.classic {"), QStringLiteral("  border-width: 3px;"), QStringLiteral("  border-style: double;"),
      QStringLiteral("  border-color: black;"), QStringLiteral("  border-collapse: collapse;"),
      QStringLiteral("  margin-top: 8px;"), QStringLiteral("}"),
      QStringLiteral("table.classic caption {"), QStringLiteral("  text-align: right;"),
      QStringLiteral("  font-style: italic;"), QStringLiteral("}"),
  };
  for (const QString& l : head) AddHtmlLine(l);
  AddHtmlLine(QStringLiteral("table.classic thead {"));
  AddHtmlLine(QStringLiteral("  text-align: center;"));
  if (useTabHeadBold) AddHtmlLine(QStringLiteral("  font-weight: bold;"));
  for (const char* l : {"  border-width: 3px;", "  border-style: double;", "  border-color: black;", "}"})
    AddHtmlLine(QLatin1String(l));
  AddHtmlLine(QStringLiteral("table.classic th, table.classic td {"));
  if (!useTabHeadBold) AddHtmlLine(QStringLiteral("  font-weight: normal;"));
  for (const char* l : {"  padding: 4px;", "  border-width: 1px;", "  border-style: solid;", "  border-color: black;",
                        "}", "  </style>", "</head>", "<body>"})
    AddHtmlLine(QLatin1String(l));
}

void THtmlWriter::AddLineTitlu(const QString& text) {
  AddHtmlLine(QStringLiteral("  <p class=\"TextTitle\" align=\"center\">") + HtmlCell(text) + QStringLiteral("</p>"));
}

void THtmlWriter::AddLineText(TTextAlign align, const QString& text) {
  AddHtmlLine(QStringLiteral("  <p class=\"TextLine\"") + HtmlAlignAttr(align) + u'>' + HtmlCell(text) +
              QStringLiteral("</p>"));
}

void THtmlWriter::AddCapTabel(const QString& tabCaption, int nrCol, const QStringList& susTxtRub,
                              const QStringList& josTxtRub) {
  FNrCol = nrCol < 0 ? 0 : nrCol;
  if (FNrCol == 0) return;
  AddHtmlLine(QStringLiteral("  <table class=\"classic\">"));
  if (!tabCaption.isEmpty()) {
    AddHtmlLine(QStringLiteral("    <caption>"));
    AddHtmlLine(QStringLiteral("    ") + tabCaption);
    AddHtmlLine(QStringLiteral("    </caption>"));
  }
  AddHtmlLine(QStringLiteral("    <thead>"));
  AddHtmlLine(QStringLiteral("      <tr>"));
  for (int j = 0; j < FNrCol; ++j) {
    QString h = HtmlCell(susTxtRub.value(j));
    const QString second = josTxtRub.value(j);
    // The page is XHTML: its line break is the empty element "<br />" (a
    // bare "<br>" would leave the page not well formed).
    if (!second.isEmpty()) h += QStringLiteral("<br />") + second;
    AddHtmlLine(QStringLiteral("        <th>") + h + QStringLiteral("</th>"));
  }
  AddHtmlLine(QStringLiteral("      </tr>"));
  AddHtmlLine(QStringLiteral("    </thead>"));
  AddHtmlLine(QStringLiteral("    <tbody>"));
}

void THtmlWriter::AddRowTabel(const std::vector<TTextAlign>& celAlign, const QStringList& celText) {
  if (FNrCol == 0) return;
  AddHtmlLine(QStringLiteral("      <tr>"));
  for (int j = 0; j < FNrCol; ++j)
    AddHtmlLine(QStringLiteral("        <td") + HtmlClassAttr(HtmlAlignAt(celAlign, j)) + u'>' +
                HtmlCell(celText.value(j)) + QStringLiteral("</td>"));
  AddHtmlLine(QStringLiteral("      </tr>"));
}

void THtmlWriter::AddRowTabelMultiText(int nrSubstr, const std::vector<TTextAlign>& celGenAlign,
                                       const std::vector<TTextAlign>& celAlign, const QStringList& celText) {
  if (FNrCol == 0 || nrSubstr <= 0) return;
  AddHtmlLine(QStringLiteral("      <tr>"));
  for (int j = 0; j < FNrCol; ++j) {
    const TTextAlign gen = HtmlAlignAt(celGenAlign, j);
    QString content;
    for (int k = 0; k < nrSubstr; ++k) {
      const int idx = j * nrSubstr + k;
      const QString t = HtmlCell(celText.value(idx));
      if (k > 0) content += QStringLiteral("<br />");
      const TTextAlign own = HtmlAlignAt(celAlign, idx);
      content += own == gen ? t : QStringLiteral("<div") + HtmlDivAlignAttr(own) + u'>' + t + QStringLiteral("</div>");
    }
    AddHtmlLine(QStringLiteral("        <td") + HtmlClassAttr(gen) + u'>' + content + QStringLiteral("</td>"));
  }
  AddHtmlLine(QStringLiteral("      </tr>"));
}

void THtmlWriter::AddRowTabelSup(const QString& textSup) {
  if (FNrCol == 0) return;
  AddHtmlLine(QStringLiteral("      <tr>"));
  AddHtmlLine(QStringLiteral("        <td colspan=\"") + QString::number(FNrCol) + QStringLiteral("\" class=\"Left\">") +
              HtmlCell(textSup) + QStringLiteral("</td>"));
  AddHtmlLine(QStringLiteral("      </tr>"));
}

void THtmlWriter::AddFinalTabel() {
  if (FNrCol == 0) return;
  AddHtmlLine(QStringLiteral("    </tbody>"));
  AddHtmlLine(QStringLiteral("  </table>"));
}

void THtmlWriter::AddFinalPage() {
  AddHtmlLine(QStringLiteral("</body>"));
  AddHtmlLine(QStringLiteral("</html>"));
}

QString THtmlWriter::GetText() {
  if (FStream.isEmpty()) return QString();
  const auto b = reinterpret_cast<const unsigned char*>(FStream.constData());
  const qsizetype n = FStream.size();
  if (n >= 3 && b[0] == 0xEF && b[1] == 0xBB && b[2] == 0xBF) {
    QString t;
    if (DecodeText(FStream.mid(3), etUTF8, t)) {
      FEncoding = heUtf8;
      return t;
    }
  } else if (n >= 2 && b[0] == 0xFF && b[1] == 0xFE) {
    QString t;
    DecodeText(FStream.mid(2), etUnicode, t);
    FEncoding = heUtf16LE;
    return t;
  } else if (n >= 2 && b[0] == 0xFE && b[1] == 0xFF) {
    QString t;
    DecodeText(FStream.mid(2), etBigEndianUnicode, t);
    FEncoding = heUtf16BE;
    return t;
  } else {
    bool ascii = true;
    for (qsizetype i = 0; i < n && ascii; ++i) ascii = b[i] < 128;
    QString t;
    if (!ascii && DecodeText(FStream, etUTF8, t)) {
      FEncoding = heUtf8;
      return t;
    }
  }
  FEncoding = heAnsi;
  return DecodeCodePage(FStream, kCodePageAnsi);
}

void THtmlWriter::SetText(const QString& s) {
  FStream.clear();
  const bool declaresUtf8 = s.contains(QLatin1String("charset=UTF-8"), Qt::CaseInsensitive);
  const bool utf8 = declaresUtf8 || FEncoding == heUtf8 || HtmlNeedsUtf8(s);
  if (utf8) {
    const QString t = HtmlXmlDeclUtf8(declaresUtf8 ? s : SetMetaCharset(s, QStringLiteral("UTF-8")));
    FEncoding = heUtf8;
    FStream = EncodingBom(etUTF8) + t.toUtf8();
    return;
  }
  switch (FEncoding) {
    case heUtf16LE: FStream = EncodingBom(etUnicode) + EncodeText(s, etUnicode); break;
    case heUtf16BE: FStream = EncodingBom(etBigEndianUnicode) + EncodeText(s, etBigEndianUnicode); break;
    default: FStream = EncodeCodePage(s, kCodePageAnsi); break;
  }
}

bool THtmlWriter::LoadFromFile(const QString& fileName) {
  FStream.clear();
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) return false;
  FStream = f.readAll();
  return f.error() == QFileDevice::NoError;
}

bool THtmlWriter::LoadStreamToWebBrowser(QTextDocument& page) const {
  page.clear();
  if (FStream.isEmpty()) return false;
  THtmlWriter reader = *this;  // reading sets the held encoding; this one keeps it
  page.setHtml(reader.GetText());
  return true;
}

bool THtmlWriter::SaveToFile(const QString& fileName) const {
  const TSaveResult r = SaveFileSafely(fileName, FStream);
  if (!r.Ok()) ShowErrSaveResult(fileName, r);
  return r.Ok();
}

}  // namespace plovit::documents
