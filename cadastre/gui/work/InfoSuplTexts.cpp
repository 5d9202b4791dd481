#include "InfoSuplTexts.h"

#include "OptVUDLang.h"

namespace plovit::cadastre::gui {

QString IsText(int line, const char* def) {
  const QString t = cadastre::OptCapt(line);
  return t.isEmpty() ? QString::fromUtf8(def) : t;
}

QString IsHint(int line, const char* def) {
  const QString t = cadastre::OptHint(line);
  return t.isEmpty() ? QString::fromUtf8(def) : t;
}

}  // namespace plovit::cadastre::gui
