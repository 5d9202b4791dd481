#include "ModelViewFormat.h"

#include <cmath>

namespace plovit::terrain {

namespace {

QString Trimmed(double x, bool keepOneDecimal) {
  if (!std::isfinite(x)) x = 0;
  QString s = QString::number(x, 'f', 11);
  const qsizetype dot = s.indexOf(u'.');
  if (dot >= 0) {
    qsizetype end = s.size();
    while (end > dot + 1 && s[end - 1] == u'0') --end;
    if (end == dot + 1) end = keepOneDecimal ? dot + 2 : dot;
    s.truncate(end);
  }
  // A value that rounds to zero carries no sign.
  if (s.startsWith(u'-')) {
    bool allZero = true;
    for (qsizetype i = 1; i < s.size(); ++i)
      if (s[i] != u'0' && s[i] != u'.') allZero = false;
    if (allZero) s.remove(0, 1);
  }
  return s;
}

}  // namespace

QString ViewFileReal(double x) { return Trimmed(x, false); }
QString VolViewReal(double x) { return Trimmed(x, true); }

}  // namespace plovit::terrain
