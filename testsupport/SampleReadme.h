// The points data/README.md states for a shipped sample: under the sample's
// entry ("- `Samples/<file>`"), one line per parcel, "  - <parcel>: <no> N
// <north> E <east>; ...". Header only: the editors' sample tests share it.
#pragma once

#include <QFile>
#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "PlovitTest.h"

namespace plovit::test {

struct TSamplePoint {
  QString Parcel, No;
  double North = 0, East = 0;
};

// Empty when the README or the sample's entry is missing.
inline QList<TSamplePoint> SampleReadmePoints(const QString& sampleFile) {
  QFile f(SourceDir() + QStringLiteral("/data/README.md"));
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QStringList lines = QString::fromUtf8(f.readAll()).split(u'\n');
  const QString head = QStringLiteral("- `Samples/") + sampleFile + u'`';
  static const QRegularExpression parcelRe(QStringLiteral("^  - (.+?): (.+)$"));
  static const QRegularExpression pointRe(QStringLiteral("(\\S+) N (-?[0-9.]+) E (-?[0-9.]+)"));
  QList<TSamplePoint> out;
  bool in = false;
  for (const QString& l : lines) {
    if (l.startsWith(QStringLiteral("- "))) in = l.startsWith(head);
    if (!in) continue;
    const auto m = parcelRe.match(l);
    if (!m.hasMatch()) continue;
    for (auto p = pointRe.globalMatch(m.captured(2)); p.hasNext();) {
      const auto q = p.next();
      out.push_back({m.captured(1), q.captured(1), q.captured(2).toDouble(), q.captured(3).toDouble()});
    }
  }
  return out;
}

}  // namespace plovit::test
