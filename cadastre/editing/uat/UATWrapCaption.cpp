#include "UATWrapCaption.h"

#include <QStringList>

namespace plovit::cadastre::editing {

QString WrapCaptionUAT(const QString& caption, const std::function<int(const QString&)>& measure, int width) {
  QStringList out;
  for (const QString& given : caption.split(u'\n')) {
    QString line;
    for (const QString& word : given.split(u' ', Qt::SkipEmptyParts)) {
      const QString next = line.isEmpty() ? word : line + u' ' + word;
      if (!line.isEmpty() && measure(next) > width) {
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

}  // namespace plovit::cadastre::editing
