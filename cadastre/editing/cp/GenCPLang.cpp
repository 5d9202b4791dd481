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

QString SaveAsCaptionAtScale(const QString& caption, int scalePercent) {
  const QString t = caption.trimmed();
  if (scalePercent >= 140 && scalePercent <= 160) return t + u' ';
  if (scalePercent > 190) return t + QStringLiteral("  ");
  return t;
}

}  // namespace plovit::cadastre::editing
