// The pages' texts and their lines in the options dialogs' language range.
#include <QHash>
#include <QSet>

#include "OptVUDLang.h"
#include "Pages3Kit.h"

namespace plovit::documents::pages3 {

namespace {

// Line kOptLangPages13 + i holds text i (Romanian); lang/lines.tsv has the
// English and Romanian rows of the same lines.
const char* const kLineTexts[] = {
#include "Pages3Lines.inc"
};

QStringList& Asked() {
  static QStringList l;
  return l;
}

const QHash<QString, int>& LineOf() {
  static const QHash<QString, int> h = [] {
    QHash<QString, int> r;
    int i = 0;
    for (const char* t : kLineTexts) r.insert(QString::fromUtf8(t), kOptLangPages13 + i++);
    return r;
  }();
  return h;
}

}  // namespace

QString U(const char* ro) {
  const QString t = QString::fromUtf8(ro);
  static QSet<QString> seen;
  if (!seen.contains(t)) {
    seen.insert(t);
    Asked() << t;
  }
  const int line = LineOf().value(t, -1);
  if (line < 0) return t;
  const QString c = OptCapt(line);
  return c.isEmpty() ? t : c;
}

const QStringList& Pages3AskedTexts() { return Asked(); }

const QStringList& Pages3LineTexts() {
  static const QStringList l = [] {
    QStringList r;
    for (const char* t : kLineTexts) r << QString::fromUtf8(t);
    return r;
  }();
  return l;
}

}  // namespace plovit::documents::pages3
