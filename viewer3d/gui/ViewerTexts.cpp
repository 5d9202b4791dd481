#include "ViewerTexts.h"

#include "LangFile.h"
#include "OptVUDLang.h"

namespace plovit::viewer3d::gui {

QString ViewerText(int line, const char* fallback) {
  const QString s = cadastre::OptCapt(line);
  return s.isEmpty() ? QString::fromUtf8(fallback) : s;
}

QString ViewerHint(int line, const char* fallback) {
  const QString s = cadastre::OptHint(line);
  return s.isEmpty() || s == QLatin1String("X") ? QString::fromUtf8(fallback) : s;
}

QString StdButtonText(int button) {
  static const char* const def[] = {"Ok", "Cancel", "Help", "Close"};
  // The language file's button lines: OK, Cancel, Exit, Close, Abort, Apply, Help.
  static const int line[] = {0, 1, 6, 3};
  const QString s = frame::LangFile().GetBtnCapt(line[button & 3]);
  return s.isEmpty() ? QString::fromLatin1(def[button & 3]) : s;
}

}  // namespace plovit::viewer3d::gui
