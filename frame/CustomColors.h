// The sixteen custom colours of the program's colour dialog, remembered in
// the settings file (section "Custom colors", keys "ColorA" to "ColorP", six
// hexadecimal digits in the blue-green-red order of the colour dialog).
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "AuxProcess.h"

namespace plovit::frame {

// The list "ColorA=FFFFFF" ... "ColorP=FFFFFF" in force (empty before any reset).
QStringList& CustomColorList();
void ResetCustomColors();
void LoadCustomColors(const QString& iniFileName);
// Writes all sixteen keys; nothing when the list is empty.
void SaveCustomColors(const QString& iniFileName);
// The colour of a list value ("0000FF" is red) and back.
QColor CustomColorOf(const QString& value);
QString CustomColorValue(const QColor& color);

// The operation counter lives in common, below the script writers.
using ::plovit::TAuxProcess;

}  // namespace plovit::frame
