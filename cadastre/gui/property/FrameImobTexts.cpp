#include "FrameImobTexts.h"

#include "OptVUDLang.h"

namespace plovit::cadastre::gui {

QString FrmTxt(int line, const char* romanian) {
  const QString t = OptCapt(line);
  return t.isEmpty() ? QString::fromUtf8(romanian) : t;
}

}  // namespace plovit::cadastre::gui
