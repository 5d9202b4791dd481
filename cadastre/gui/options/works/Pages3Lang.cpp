// The sector, multiple-cadastre and UAT pages' texts through the pages' one
// language module (OptPagesLang), noting every text asked for.
#include <QHash>
#include <QSet>

#include "OptPagesLang.h"
#include "OptVUDLang.h"
#include "WorkPageGroup.h"

namespace plovit::documents::pages3 {

namespace {

QStringList& Asked() {
  static QStringList l;
  return l;
}

}  // namespace

QString U(const char* ro) {
  const QString t = QString::fromUtf8(ro);
  static QSet<QString> seen;
  if (!seen.contains(t)) {
    seen.insert(t);
    Asked() << t;
  }
  const int line = OptWorkPagesTextLine(t);
  if (line == 0) return t;
  const QString c = OptCapt(line);
  return c.isEmpty() ? t : c;
}

const QStringList& Pages3AskedTexts() { return Asked(); }

const QStringList& Pages3LineTexts() { return OptWorkPagesLineTexts(); }

}  // namespace plovit::documents::pages3
