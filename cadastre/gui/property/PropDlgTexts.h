// The texts of the property dialogs: a line of the language file when one
// is loaded and holds it, else the dialog's own Romanian text.
#pragma once

#include <QString>

class QToolButton;
class QWidget;

namespace plovit::cadastre::gui {

QString PropTxt(int line, const char* romanian);
QString PropHint(int line, const char* romanian);
// A toolbar button with its object name, text and the hint of a line.
QToolButton* PropToolButton(QWidget* owner, const char* name, const QString& text, int line, const char* hint);

}  // namespace plovit::cadastre::gui
