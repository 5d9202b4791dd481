// The first-installation message: how to load the product into the CAD (the
// LISP file and, on Linux, the plug-in files of this build in the program
// folder) and where the installed examples lie.
#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace plovit::frame { struct RunValues; }
namespace plovit::install {


struct TMsgIniTexts {
  QString title = QStringLiteral("Plovit");
  QString folder;
  QString lispFileName = QStringLiteral("Plovit.lsp");
  QString examplesFolderName = QStringLiteral("Samples/");
  QString cancelText = QStringLiteral("Cancel");
  QString captionText, installText, examplesText, openText, runFirstText;
  QString fontName;
  int fontSize = 0;
};
TMsgIniTexts& MsgIniTexts();

// Fills the texts from the language file (lines 97 to 101 and the cancel
// button) and the window font of the font settings.
void InitTextsMsgIni(const QString& appName, const QString& folder);

// The plug-in files of this build found in a folder (their names only).
QStringList PluginFilesIn(const QString& folder);

class TFormMsgIni : public QDialog {
  Q_OBJECT
 public:
  // showInstall: with the installation part (switch /H), else only the
  // examples part (code MSG).
  TFormMsgIni(const QString& folder, bool showInstall, QWidget* parent = nullptr);

  QWidget* PanelInfo1 = nullptr;
  QLabel* LabelInfo1 = nullptr;
  QLabel* LabelFile = nullptr;
  // Under the files while the LISP file is not there yet (the post-installation
  // set-up writes it): what to run first.
  QLabel* LabelRunFirst = nullptr;
  QWidget* PanelInfo2 = nullptr;
  QLabel* LabelInfo2 = nullptr;
  QLineEdit* EditCaleEx = nullptr;
  QPushButton* ButtonOpen = nullptr;
  QWidget* PanelInfo3 = nullptr;
  QPushButton* ButtonCancel = nullptr;

  // Opens the examples folder when it exists (and closes); false otherwise.
  bool ButtonOpenClick();

 protected:
  void changeEvent(QEvent* e) override;

 private:
  bool FGuardOn = false;
};

int RunMsgIni(frame::RunValues& values);  // MSG and /H

}  // namespace plovit::install
