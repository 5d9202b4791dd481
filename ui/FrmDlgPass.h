// The password dialog: a user name (given, usually read-only) and a password,
// asked when a signing certificate needs its password. Blanks around either
// are removed; the dialog does not close while the user name is empty (an
// empty password is given as it is: a certificate file may have none).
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
          EmptyPassword = QString::fromUtf8("Introduce\u0163i parola!");
};
TDlgPassTexts& DlgPassTexts();

class TFormDlgPass : public QDialog {
  Q_OBJECT
 public:
  explicit TFormDlgPass(QWidget* owner = nullptr);
  QLineEdit* EditUserAut = nullptr;
  QLineEdit* EditPassAut = nullptr;
  void BtnOKClick();

 protected:
  void showEvent(QShowEvent* e) override;
};

bool DlgPass(QWidget* owner, bool userReadOnly, const QString& userName, QString& password);

}  // namespace plovit::ui
