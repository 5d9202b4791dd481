#include "RegLucrMenu.h"

#include <QAction>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QUrl>
#include <QWidget>

#include "FisUtil.h"
#include "FisUtilDlg.h"
#include "FormPlace.h"
#include "MsgBoxes.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "OptVUDLang.h"
#include "PLVDataModule.h"
#include "RegLucr.h"
#include "RegLucrTexts.h"
#include "VudGlobals.h"

namespace plovit::cadastre::gui {

namespace {

QString& AssociatedRegLucrFile() {
  static QString file;
  return file;
}

// The create dialog of the data module. It asks no overwrite question of its
// own: creating the register asks it (and keeps the file on No).
QString DefaultChooseFile(QWidget* owner, const QString& startDir) {
  gridmenu::TFileDialogKind kind;
  if (gridmenu::DataModulePLV()) kind = gridmenu::DataModulePLV()->CreateDialogRegLucr;
  else
    kind.filters = {{QStringLiteral("SQLite"), {QStringLiteral("*.sqlite")}}};
  QFileDialog dlg(owner, kind.title, startDir, kind.QtFilter());
  dlg.setAcceptMode(QFileDialog::AcceptSave);
  dlg.setFileMode(QFileDialog::AnyFile);
  dlg.setOption(QFileDialog::DontConfirmOverwrite, true);
  QString ext = kind.defaultExt;
  ext.remove(QStringLiteral("*."));
  dlg.setDefaultSuffix(ext);
  if (dlg.exec() != QDialog::Accepted || dlg.selectedFiles().isEmpty()) return QString();
  return dlg.selectedFiles().first();
}

}  // namespace

void InstallRegLucrLangTexts() {
  SetRegLucrTextSource([](int line) { return cadastre::OptCapt(line); });
}

QString RegLucrLangText(int line, const char* def) {
  const QString t = cadastre::OptCapt(line);
  return t.isEmpty() ? QString::fromUtf8(def) : t;
}

const QString& RegLucrFile() { return AssociatedRegLucrFile(); }

TRegLucrMenuHooks& RegLucrMenuHooks() {
  static TRegLucrMenuHooks hooks{
      DefaultChooseFile,
      [](QWidget* owner, const QString& caption, const QString& prompt, QString& value) {
        return ui::InputQueryDlg(owner, caption, prompt, value);
      },
      [](const QString& fileName) {
        return QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(fileName).absoluteFilePath()));
      }};
  return hooks;
}

void SetRegLucrFileMenu(QAction* openItem, QAction* explorerItem, const QString& fileName) {
  // An editor sets its menu up first: from then on the register's reports
  // follow the language file.
  InstallRegLucrLangTexts();
  AssociatedRegLucrFile() = fileName;
  const QString name = QFileInfo(fileName).fileName();
  QString open = RegLucrLangText(kRegLucrLangMenuOpen, "Deschide fişierul asociat „...”");
  QString explorer = RegLucrLangText(kRegLucrLangMenuExplorer, "Arată în Explorer „...”");
  if (!name.isEmpty()) {
    open = FillDots(open, {name});
    explorer = FillDots(explorer, {name});
  }
  if (openItem) openItem->setText(open);
  if (explorerItem) explorerItem->setText(explorer);
}

bool CheckRegLucrFile(QWidget* registerButton, bool reportNone) {
  const QString& file = AssociatedRegLucrFile();
  if (!file.isEmpty() && QFileInfo(file).isFile()) return true;
  if (!file.isEmpty())
    ShowMsgVUD(3030, file);
  else if (reportNone)
    ShowMsgVUD(3029);
  else
    return false;
  ui::MoveMouseToControl(registerButton, cadastre::GMutaMouse, 2);
  return false;
}

bool CreateRegLucrFile(QWidget* form, QAction* openItem, QAction* explorerItem, QString& workNr,
                       const cadastre::TRegLucrCols& cols, const QString& table, QChar sep) {
  InstallRegLucrLangTexts();
  const QString& current = AssociatedRegLucrFile();
  const QString startDir = current.isEmpty() ? QString() : NearestExistingDir(QFileInfo(current).absolutePath());
  const QString file = RegLucrMenuHooks().chooseFile(form, startDir);
  if (file.isEmpty()) return false;
  QString nr = workNr;
  if (!RegLucrMenuHooks().input(form, RegLucrLangText(kRegLucrLangInputCaption, "Introduceţi"),
                                RegLucrLangText(kRegLucrLangInputPrompt, "Numărul de start al lucrărilor:"), nr))
    return false;
  if (nr.trimmed().isEmpty()) return false;
  // Only a register that stands is associated (CreateRegLucr says why not).
  if (!cadastre::CreateRegLucr(file, nr, cols, table, sep)) return false;
  SetRegLucrFileMenu(openItem, explorerItem, file);
  workNr = nr;
  return true;
}

bool OpenRegLucrFile(QWidget* registerButton) {
  if (!CheckRegLucrFile(registerButton, true)) return false;
  const QString& file = AssociatedRegLucrFile();
  if (RegLucrMenuHooks().openFile(file)) return true;
  const QString text =
      FillDots(RegLucrLangText(kRegLucrLangOpenFailed, "The file „...” cannot be opened: no program of the desktop "
                                                       "opens files of this kind."),
               {file});
  MsgSink().ShowErrMsg(text, true, false, true);
  return false;
}

bool ShowRegLucrFileInExplorer(QWidget* registerButton) {
  if (!CheckRegLucrFile(registerButton, true)) return false;
  return ShowInExplorer(AssociatedRegLucrFile(), true);
}

}  // namespace plovit::cadastre::gui
