#include "TabParcData.h"

#include "CadSideExchange.h"
#include "FctStr.h"
#include "ModelSettings.h"

#include <cmath>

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

bool ParseArea(const QString& text, double& v) {
  bool ok = false;
  QString s = text.trimmed();
  s.replace(QChar(','), QChar('.'));
  v = s.toDouble(&ok);
  return ok && std::isfinite(v) && std::fabs(v) <= 3.4e38;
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

}  // namespace plovit::cadastre::gui
