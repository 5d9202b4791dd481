#include "LimText.h"

#include "LangFile.h"
#include "OptVUDLang.h"

namespace plovit::cadastre::gui {

QString UATText(int line, const char* romanian) {
  const QString ro = QString::fromUtf8(romanian);
  if (frame::LangFile().FileName().isEmpty()) return ro;
  QString t = cadastre::OptCapt(line);
  t.replace(QStringLiteral("\\r\\n"), QStringLiteral("\r\n")).replace(QStringLiteral("\\n"), QStringLiteral("\n"));
  return t.isEmpty() ? ro : t;
}

QString UATHint(int line, const char* romanian) {
  const QString ro = QString::fromUtf8(romanian);
  if (frame::LangFile().FileName().isEmpty()) return ro;
  const QString t = cadastre::OptHint(line);
  return t.isEmpty() ? ro : t;
}

}  // namespace plovit::cadastre::gui
