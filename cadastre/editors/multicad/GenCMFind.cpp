#include "GenCMFind.h"

#include <QList>

#include "ConvVal.h"

namespace plovit::cadastre::gui {
namespace {

// One folded code unit per code unit of the text, so positions carry over.
QString FoldForFind(const QString& text, bool asciiFold, bool matchCase) {
  QString s = text;
  if (asciiFold) {
    const QByteArray a = UnicodeToAscii(text);
    if (a.size() == text.size())
      for (int i = 0; i < s.size(); ++i) s[i] = QChar(uchar(a[i]));
  }
  if (!matchCase)
    for (QChar& c : s) c = c.toUpper();
  return s;
}

}  // namespace

QString CMMarkFoundText(const QString& text, const QString& sub, bool asciiFold, bool matchCase) {
  if (sub.isEmpty()) return text;
  const QString t = FoldForFind(text, asciiFold, matchCase), s = FoldForFind(sub, asciiFold, matchCase);
  QList<int> at;
  for (int p = t.indexOf(s); p >= 0; p = t.indexOf(s, p + s.size())) at << p;
  QString out = text;
  for (int i = at.size() - 1; i >= 0; --i) {
    out.insert(at[i] + s.size(), QStringLiteral("</b>"));
    out.insert(at[i], QStringLiteral("<b>"));
  }
  return out;
}

}  // namespace plovit::cadastre::gui
