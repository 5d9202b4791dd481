#include "PropDlgTexts.h"

#include <QToolButton>

#include "LangFile.h"

namespace plovit::cadastre::gui {

QString PropTxt(int line, const char* romanian) {
  const frame::TLangFile& lf = frame::LangFile();
  if (lf.Loaded()) {
    const QString t = lf.GetLangCapt(line);
    if (!t.isEmpty()) return t;
  }
  return QString::fromUtf8(romanian);
}

QString PropHint(int line, const char* romanian) {
  const frame::TLangFile& lf = frame::LangFile();
  if (lf.Loaded()) {
    const QString t = lf.GetLangHint(line);
    if (!t.isEmpty() && t != QLatin1String("X")) return t;
  }
  return QString::fromUtf8(romanian);
}

QToolButton* PropToolButton(QWidget* owner, const char* name, const QString& text, int line, const char* hint) {
  auto* b = new QToolButton(owner);
  b->setObjectName(QLatin1String(name));
  b->setText(text);
  b->setToolTip(PropHint(line, hint));
  return b;
}

}  // namespace plovit::cadastre::gui
