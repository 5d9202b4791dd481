#include "FrameImobTexts.h"

#include "OptVUDLang.h"

namespace plovit::cadastre::gui {

QString FrmTxt(int line, const char* romanian) {
  QString t = OptCapt(line);
  if (t.isEmpty()) return QString::fromUtf8(romanian);
  // Headers of several lines keep their breaks as the escape in the file.
  t.replace(QStringLiteral("\\r\\n"), QStringLiteral("\n"));
  return t;
}

}  // namespace plovit::cadastre::gui
