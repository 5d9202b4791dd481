// The password dialog: a user name (given, usually read-only) and a password,
// asked when a signing certificate needs its password. Blanks around either
// are removed; the dialog does not close while the user name is empty (an
// empty password is given as it is: a certificate file may have none).
// Its PIN form (DlgPin) asks the PIN of a signing device, named by its
// label, and does not close on an empty PIN.
#pragma once

#include <QDialog>
#include <QString>

class QLineEdit;

namespace plovit::ui {

// ---- the password dialog -------------------------------------------------------------------
struct TDlgPassTexts {
  QString Caption = QString::fromUtf8("Introduce\u0163i parola"), User = "Nume de utilizator", Password = "Parola",
          OK = "OK", Cancel = QString::fromUtf8("Anula\u0163i"),
          EmptyUser = QString::fromUtf8("Introduce\u0163i utilizatorul!"),
          EmptyPassword = QString::fromUtf8("Introduce\u0163i parola!"),
          PinCaption = QString::fromUtf8("Introduce\u0163i PIN-ul dispozitivului"),
          PinDevice = QString::fromUtf8("Dispozitivul Token"), Pin = QString::fromUtf8("PIN-ul"),
          EmptyPin = QString::fromUtf8("Introduce\u0163i PIN-ul! Un PIN gol nu este trimis dispozitivului.");
};
TDlgPassTexts& DlgPassTexts();

class TFormDlgPass : public QDialog {
  Q_OBJECT
 public:
  explicit TFormDlgPass(QWidget* owner = nullptr);
  QLineEdit* EditUserAut = nullptr;
  QLineEdit* EditPassAut = nullptr;
  void BtnOKClick();
  // The PIN form: the device's label in place of the user, the PIN in place
  // of the password, the device's note (tries left) above them.
  void SetPinMode(const QString& token, const QString& note);
  bool PinMode() const { return FPinMode; }

 protected:
  void showEvent(QShowEvent* e) override;

 private:
  bool FPinMode = false;
};

bool DlgPass(QWidget* owner, bool userReadOnly, const QString& userName, QString& password);
// The PIN of the device labelled `token`, never empty; false: cancelled.
bool DlgPin(QWidget* owner, const QString& token, const QString& note, QString& pin);

}  // namespace plovit::ui
