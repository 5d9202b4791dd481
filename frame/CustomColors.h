// The sixteen custom colours of the program's colour dialog, remembered in
// the settings file (section "Custom colors", keys "ColorA" to "ColorP", six
// hexadecimal digits in the blue-green-red order of the colour dialog), and
// the operation counter that divides a long run into about 100 steps.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>
#include <QtGlobal>

namespace plovit::app {

// The list "ColorA=FFFFFF" ... "ColorP=FFFFFF" in force (empty before any reset).
QStringList& CustomColorList();
void ResetCustomColors();
void LoadCustomColors(const QString& iniFileName);
// Writes all sixteen keys; nothing when the list is empty.
void SaveCustomColors(const QString& iniFileName);
// The colour of a list value ("0000FF" is red) and back.
QColor CustomColorOf(const QString& value);
QString CustomColorValue(const QColor& color);

class TAuxProcess {
 public:
  // Starts a run of procentMax operations (0 means 100).
  void InitProces(quint32 procentMax);
  // Counts one operation; true when a step is reached with it.
  bool CresteProces();

 private:
  quint32 position_ = 0, countOperatii_ = 0, countPosition_ = 0, maxOperatii_ = 100;
  double factRedProc_ = 1.0;
};

}  // namespace plovit::app
