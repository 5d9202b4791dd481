#include "CaptionWrap.h"

#include <QStringList>

namespace plovit::cadastre::gui {

QString WrapCaption(const QString& caption, const QFontMetrics& fm, int width) {
  QStringList out;
  for (const QString& given : caption.split(u'\n')) {
    QString line;
    for (const QString& word : given.split(u' ', Qt::SkipEmptyParts)) {
      const QString next = line.isEmpty() ? word : line + u' ' + word;
      if (!line.isEmpty() && fm.horizontalAdvance(next) > width) {
        out << line;
        line = word;
      } else {
        line = next;
      }
    }
    out << line;
  }
  return out.join(u'\n');
}

}  // namespace plovit::cadastre::gui
