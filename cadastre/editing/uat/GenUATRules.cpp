#include "GenUATRules.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

#include "GenSCRules.h"

namespace plovit::cadastre::editing {

namespace {

const TUATColumn kColumns[] = {
    {"", 29, true, uaCenter},
    {"Identif. entitate polilinie", 50, false, uaCenter},
    {"Nr. sector cadastral", 50, false, uaCenter},
    {"Suprafaţa sector\r\n(mp)", 70, true, uaRight},
    {"Fişier sector cadastral", 100, false, uaLeft},
    {"Autorizat", 150, true, uaLeft},
    {"Destinaţie teren", 70, true, uaLeft},
    {"Localitatea", 80, true, uaLeft},
    {"Număr imobile", 50, true, uaCenter},
    {"Start identif. teren", 60, true, uaCenter},
    {"Final identif. teren", 60, true, uaCenter},
    {"Observaţii de lucru", 100, false, uaLeft},
    {"Mesaje acceptate", 44, false, uaLeft},
};
const TUATColumn kNoColumn = {"", 0, true, uaLeft};

}  // namespace

const TUATColumn& UATColumn(int col) {
  return col >= 0 && col < int(std::size(kColumns)) ? kColumns[col] : kNoColumn;
}

QString UATColCaption(int col) { return QString::fromUtf8(UATColumn(col).Caption); }

bool UATVersionFromText(const QString& text, int32_t& version) {
  static const QRegularExpression re(QStringLiteral("^(\\d{1,5})(?:[.,](\\d+))?$"));
  const auto m = re.match(text.trimmed());
  if (!m.hasMatch()) return false;
  const QString frac = m.captured(2);
  version = m.captured(1).toInt() * 1000 + frac.left(3).leftJustified(3, u'0').toInt();
  // Digits past the thousandths round to the nearest, a half to the even
  // neighbour, read as digits so no float shifts a version across a bound.
  const QString rest = frac.mid(3);
  if (!rest.isEmpty() && rest[0] >= u'5') {
    const bool overHalf = rest[0] > u'5' || rest.mid(1).contains(QRegularExpression(QStringLiteral("[1-9]")));
    if (overHalf || version % 2 != 0) ++version;
  }
  return true;
}

QString FilterMsgAccept(const QString& text) {
  QStringList kept;
  const auto keep = [&](int n) {
    if (n < 500 || n > 562) return;
    const QString s = QString::number(n);
    if (!kept.contains(s)) kept << s;
  };
  // Split on the comma the accepting command writes and the checker reads,
  // not on the configured CSV separator: with ";" configured, a pasted
  // "500,501" would read as no number at all and the row's accepted
  // warnings would be wiped by the paste.
  for (const QString& part : text.split(u',', Qt::SkipEmptyParts)) {
    const QString t = part.trimmed();
    const int dash = t.indexOf(u'-', 1);
    bool ok = false, ok2 = false;
    if (dash > 0) {
      // "a-b": every number from a to b, only those of the kept span walked
      const int a = t.left(dash).trimmed().toInt(&ok), b = t.mid(dash + 1).trimmed().toInt(&ok2);
      if (ok && ok2)
        for (int n = std::max(a, 500); n <= std::min(b, 562); ++n) keep(n);
      continue;
    }
    const int n = t.toInt(&ok);
    if (ok) keep(n);
  }
  return kept.join(u',');
}

QString UATCaptionText(const QString& appName, const QString& file, const QString& name, const QString& serial,
                       bool modified) {
  return SCCaptionText(appName + QStringLiteral(" - ") + QString::fromUtf16(kUATCaptionName), file, name, serial,
                       modified);
}

}  // namespace plovit::cadastre::editing
