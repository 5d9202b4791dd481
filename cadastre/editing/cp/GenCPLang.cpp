#include "GenCPLang.h"

#include "LangFile.h"
#include "OptVUDLang.h"

namespace plovit::cadastre::editing {

QString CPText(int line, const QString& romanian) {
  if (frame::LangFile().FileName().isEmpty()) return romanian;
  const QString t = cadastre::OptCapt(line);
  return t.isEmpty() ? romanian : t;
}

QString CPHint(int line, const QString& romanian) {
  if (frame::LangFile().FileName().isEmpty()) return romanian;
  const QString t = cadastre::OptHint(line);
  return t.isEmpty() || t == QLatin1String("X") ? romanian : t;
}

}  // namespace plovit::cadastre::editing
