// FormComSetup: the small modal dialog of an instrument link's six serial
// settings (TFormComSetup): the port by its name from the machine's list,
// baud rate, data bits, stop bits, parity and flow control by their lists.
// It works on a copy of the caller's settings, handed back only on OK.
#pragma once

#include "ComSetup.h"

#include <QDialog>

class QComboBox;

namespace plovit::survey::gui {

class TFormComSetup : public QDialog {
  Q_OBJECT
 public:
  explicit TFormComSetup(QWidget* parent = nullptr);

  // Each list's selection from the values; a stored port name that the
  // machine no longer lists selects no port.
  void SetValues(const TComSettings& s);
  // The lists' selections (the port's index and name; both as given when no
  // port is selected).
  TComSettings Values() const;

 private:
  TComSettings FIn;
  QComboBox *FPort, *FBaud, *FData, *FStop, *FParity, *FFlow;
};

// Shows the dialog over the settings; true, with them changed, on OK.
bool ExecComSetup(QWidget* parent, TComSettings& s);

}  // namespace plovit::survey::gui
