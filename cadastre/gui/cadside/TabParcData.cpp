#include "TabParcData.h"

#include "CadSideExchange.h"
#include "ConvVal.h"
#include "FisRtf.h"
#include "FctStr.h"
#include "ModelSettings.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace plovit::cadastre::gui {

QString StripOneQuotePair(const QString& field) {
  QString s = field.trimmed();
  if (s.size() >= 2 && s.startsWith(QChar('"')) && s.endsWith(QChar('"'))) s = s.mid(1, s.size() - 2);
  return s;
}

namespace {

quint32 ParseHandle(const QString& text) {
  const QString s = text.trimmed();
  if (s.isEmpty() || s.size() > 8) return 0;
  for (const QChar c : s)
    if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))) return 0;
  bool ok = false;
  const quint32 h = s.toUInt(&ok, 16);
  return ok ? h : 0;
}

// An area in its plain form, "-"? digits, then "." or "," and digits (a
// digit at least, 40 characters at most), read straight from its
// characters: the value the general reading gives it. Whether the text has
// that form.
bool PlainArea(QStringView s, double& v) {
  if (s.isEmpty() || s.size() > 40) return false;
  char buf[41];
  qsizetype n = 0, digits = 0;
  bool point = false;
  for (qsizetype i = 0; i < s.size(); ++i) {
    const char16_t c = s[i].unicode();
    if (c >= u'0' && c <= u'9') {
      buf[n++] = char(c);
      ++digits;
    } else if ((c == u'.' || c == u',') && !point) {
      buf[n++] = '.';
      point = true;
    } else if (c == u'-' && i == 0) {
      buf[n++] = '-';
    } else {
      return false;
    }
  }
  if (digits == 0) return false;
  const std::from_chars_result r = std::from_chars(buf, buf + n, v);
  return r.ec == std::errc() && r.ptr == buf + n;
}

bool ParseArea(const QString& text, double& v) {
  const QStringView t = QStringView(text).trimmed();
  if (!PlainArea(t, v)) {
    // Any other form (an exponent, a sign "+", ...) as the general reading takes it.
    bool ok = false;
    QString s = t.toString();
    s.replace(QChar(','), QChar('.'));
    v = s.toDouble(&ok);
    if (!ok) return false;
  }
  return std::isfinite(v) && std::fabs(v) <= 3.4e38;
}

}  // namespace

bool ReadTabParcLines(const QStringList& lines, QList<TTabParcRow>& rows, QString* why, int maxRows) {
  rows.clear();
  if (lines.size() > maxRows) {
    if (why) *why = QStringLiteral("prea multe linii în fişierul de schimb (%1)").arg(lines.size());
    return false;
  }
  rows.reserve(lines.size());
  for (qsizetype i = 0; i < lines.size(); ++i) {
    const QStringList f = lines.at(i).split(QChar(';'));
    if (f.size() < 4) {
      rows.clear();
      if (why) *why = QStringLiteral("linia %1 a fişierului de schimb nu are patru câmpuri").arg(i + 1);
      return false;
    }
    TTabParcRow r;
    r.nr = StripOneQuotePair(f.at(0));
    r.area = f.at(1).trimmed();
    r.owner = StripOneQuotePair(f.at(2));
    r.handle = ParseHandle(f.at(3));
    rows.append(r);
  }
  return true;
}

bool ReadTabParcFile(const QString& path, QList<TTabParcRow>& rows, QString* why) {
  rows.clear();
  QStringList lines;
  if (!ReadExchangeFile(path, lines, why)) return false;
  if (!ReadTabParcLines(lines, rows, why)) return false;
  EmptyExchangeFile(path);  // taken: the CAD finds it empty
  return true;
}

QString DisplayedArea(const QString& area, int decimals) {
  double v = 0;
  if (!ParseArea(area, v)) return area.trimmed();
  return RealToStrDec(v, qBound(0, decimals, 8));
}

double TotalDisplayedArea(const QList<TTabParcRow>& rows, int decimals) {
  double total = 0;
  for (const TTabParcRow& r : rows) {
    double v = 0;
    if (ParseArea(DisplayedArea(r.area, decimals), v)) total += v;
  }
  return total;
}

QByteArray TabParcTextFile(const QList<TTabParcRow>& rows, int decimals, QChar sep, const QString& totalLabel) {
  QString text;
  for (const TTabParcRow& r : rows)
    text += JoinCsvFieldsOpenArray(sep, {r.nr, DisplayedArea(r.area, decimals), r.owner}) + QStringLiteral("\r\n");
  text += totalLabel + sep + RealToStrDec(TotalDisplayedArea(rows, decimals), qBound(0, decimals, 8)) +
          QStringLiteral("\r\n");
  QByteArray out("\xFF\xFE", 2);
  for (const QChar c : text) {
    out.append(char(c.unicode() & 0xFF));
    out.append(char(c.unicode() >> 8));
  }
  return out;
}

namespace {

// A caption as two header lines: the text before its first blank and the
// rest (each trimmed), or split at the blank nearest its middle.
void CaptionLines(const QString& caption, bool atFirstBlank, QString& first, QString& second) {
  const QString c = QString(caption).replace(QChar('\n'), QChar(' ')).trimmed();
  if (!atFirstBlank) {
    SplitInTwoLines(c, first, second);
    return;
  }
  const qsizetype at = c.indexOf(QChar(' '));
  first = at < 0 ? c : c.left(at).trimmed();
  second = at < 0 ? QString() : c.mid(at + 1).trimmed();
}

}  // namespace

QByteArray TabParcRtf(const QList<TTabParcRow>& rows, int decimals, const TTabParcDoc& doc) {
  using namespace documents;
  constexpr double kSp = 0.7055555555555556;  // 2 points before and after every paragraph
  const TExtendedArray widths{20, 22, 100};
  const QString title = EscapeRtfText(doc.Title);
  TRtfWriter w;
  w.AddAntet(QStringLiteral("1033"));
  w.AddFormatPage();
  w.AddPropDoc(title, EscapeRtfText(doc.Author), EscapeRtfText(doc.Author), EscapeRtfText(doc.Company));
  w.AddLineTitlu(kSp, kSp, title, false);
  w.AddLineTitlu(kSp, kSp, QString(), false);
  const TAlignArray dataAlign{talCenter, talRight, talLeft};
  if (doc.WriteHeader) {
    QStringList up, down;
    for (int c = 0; c < 3; ++c) {
      QString a, b;
      CaptionLines(doc.Captions[c], c < 2, a, b);
      up << EscapeRtfText(a);
      down << EscapeRtfText(b);
    }
    w.AddCapTabel(kSp, kSp, 3, false, doc.FillHeader, widths, TAlignArray{talCenter, talCenter, talRight}, tvaCenter,
                  tvaTop, up, down, QStringList{QString(), QString(), QString()}, true, {}, -1, -1);
  }
  for (qsizetype i = 0; i < rows.size(); ++i) {
    const TTabParcRow& r = rows.at(i);
    const QStringList cells{EscapeRtfText(r.nr), EscapeRtfText(DisplayedArea(r.area, decimals)), EscapeRtfText(r.owner)};
    if (i == 0 && !doc.WriteHeader)
      w.AddCapTabelRow0(kSp, kSp, 3, widths, dataAlign, tvaTop, cells);
    else
      w.AddRowTabel(false, kSp, kSp, dataAlign, cells);
  }
  w.AddRowTabelSup(kSp, kSp, 142, tvaTop,
                   EscapeRtfText(doc.TotalLabel + QStringLiteral(" = ") + doc.TotalText + doc.Unit));
  w.AddFinalTabel(true);
  w.AddFinalPage();
  return w.Bytes();
}

}  // namespace plovit::cadastre::gui
