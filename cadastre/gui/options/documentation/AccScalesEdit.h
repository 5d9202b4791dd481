// TAccScalesEdit: the edit of the accepted plan scales of the PAD annex and
// of the survey sheet, a list of scale denominators separated by ",".
//
// Only digits, ",", "." and the copy, backspace, paste and cut keys are
// taken; another character is dropped with a beep and the warning hint
// "Caracter neacceptat!". Leaving the edit normalises the list (numbers
// sorted ascending, each once, words dropped); the button beside it offers
// the current values and the standard scales as a tick list.
#pragma once

#include <QLineEdit>
#include <QList>
#include <QString>

#include "DocDialogTexts.h"

#include <functional>

class QToolButton;

namespace plovit::cadastre::gui {

// The normalised list: every part (split at ",", quotes respected) that is
// a real from 0 to 1.6e306, a value below 1e-8 taken as 200, sorted, each
// value once, in the general number format, joined with ",".
QString NormAccScales(const QString& text);
// The values of a normalised list.
QList<double> AccScaleValues(const QString& text);
// The tick list's items: the union of the values and the eleven standard
// scales (values closer than 1e-8 are one), sorted ascending.
QList<double> AccScaleChoices(const QString& text);
// Whether a typed character is taken.
bool AccScaleCharAccepted(QChar c);

class TAccScalesEdit : public QLineEdit {
 public:
  explicit TAccScalesEdit(QWidget* parent = nullptr);

  QToolButton* Button() const { return FButton; }
  void Normalise();
  // The button: normalises, then offers the tick list.
  void ButtonClick();
  // The tick list, replaceable by tests: the values offered and which are
  // ticked; returns false when abandoned, else the ticked flags in place.
  std::function<bool(QWidget*, const QList<double>&, QList<bool>&)> PickScales;
  // Characters refused so far.
  int RefusedCount = 0;

 protected:
  void keyPressEvent(QKeyEvent* e) override;
  void focusOutEvent(QFocusEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  QToolButton* FButton = nullptr;
};

}  // namespace plovit::cadastre::gui
