#include "LimText.h"

#include "OptVUDLang.h"

namespace plovit::cadastre::gui {

QString UATText(int line, const char* romanian) {
  return cadastre::LangLineOr(line, romanian)
      .replace(QStringLiteral("\\r\\n"), QStringLiteral("\r\n"))
      .replace(QStringLiteral("\\n"), QStringLiteral("\n"));
}

QString UATHint(int line, const char* romanian) { return cadastre::LangHintOr(line, romanian); }

}  // namespace plovit::cadastre::gui
