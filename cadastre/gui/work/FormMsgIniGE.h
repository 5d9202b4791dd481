// The notice shown before drawing in Google Earth: what the drawing needs and
// the program cannot check (the program installed, transformation models in
// the program's Transformations folder, the right model chosen in the
// configuration), with a check box that silences it for good. A second kind
// with its own texts is shown before transforming coordinates. Each kind is
// silenced on its own ("FormMsgIniGE setting"/"MsgNoShowGE" and "MsgNoShowTC"
// of the settings file).
#pragma once

#include <QDialog>
#include <memory>

class QCheckBox;
class QLabel;
class QPushButton;

namespace plovit {
class BusWindow;
}

namespace plovit::frame { struct RunValues; }

namespace plovit::cadastre::gui {

// The kind of the notice, program-wide: true for the Google Earth kind.
extern bool GeNoticeKind;
// The settings file of the silencing flags; empty: the program's own.
extern QString MsgIniGESettingsFile;

// True when the user silenced the notice of the current kind (the settings
// file opened read-only; false when the key is absent).
bool GetMsgNoShowGE();

class TFormMsgIniGE : public QDialog {
 public:
  // cadWindow: the CAD main window when the notice is the run's own window
  // (the code "IGT"); it is told the notice's window (code 102).
  explicit TFormMsgIniGE(QWidget* owner = nullptr, quint64 cadWindow = 0);
  ~TFormMsgIniGE() override;

  // Writes the check box into the flag of the current kind (a failure to
  // write is ignored) and closes.
  void ButtonOkClick();

  QLabel* LabelMsgRd = nullptr;
  QLabel* LabelMsgIn = nullptr;
  QLabel* LabelNr[4] = {};
  QLabel* LabelMsg[4] = {};
  QLabel* LabelMsgNota = nullptr;
  QCheckBox* CheckBoxNoShow = nullptr;
  QPushButton* ButtonOk = nullptr;

 protected:
  void keyPressEvent(QKeyEvent* e) override;

 private:
  void SetTexts();
  std::unique_ptr<BusWindow> FBusWindow;
};

// Sets the kind and, unless that kind is silenced, shows the notice modally,
// centred on the owner form when there is one.
void ShowFormMsgIniGE(QWidget* owner, bool geKind);

// The runner of the code "IGT": the notice as the run's window.
int RunMsgIniGE(frame::RunValues& values);
// The start-up's check of the code "IGT": true when the notice of the run's
// kind is silenced (the run then ends at once).
bool MsgIniGESilenced(frame::RunValues& values);

}  // namespace plovit::cadastre::gui
