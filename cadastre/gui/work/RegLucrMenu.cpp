#include "RegLucrMenu.h"
#include "ShellOpen.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QToolButton>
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

TRegLucrMenuItems BuildRegLucrMenuButton(QWidget* parent, int hintLine, const char* useAtSaveText,
                                         const std::function<QString(int line, const char* def)>& text) {
  TRegLucrMenuItems m;
  m.button = new QToolButton(parent);
  m.button->setObjectName(QStringLiteral("ToolButtonMenuRegLucr"));
  m.button->setText(QStringLiteral("…"));
  m.button->setToolTip(text(hintLine, "Evidenţa lucrărilor din registrul de lucrări"));
  m.button->setPopupMode(QToolButton::DelayedPopup);
  // The menu opens on a press; the small arrow would cover the dots.
  m.button->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
  auto* menu = new QMenu(m.button);
  menu->setObjectName(QStringLiteral("PopupMenuRegLucr"));
  const auto item = [&](const char* name, int line, const char* def) {
    QAction* a = menu->addAction(text(line, def));
    a->setObjectName(QString::fromLatin1(name));
    return a;
  };
  m.alloc = item("AlocaNrLucr1", hintLine + 1, "Alocaţi număr lucrare nouă în registru");
  menu->addSeparator();
  m.create = item("CreateFisRegLucr1", hintLine + 2, "Creeaţi fişierul cu registrul de lucrări");
  m.assoc = item("AsocRegLucr1", hintLine + 3, "Asociaţi fişierul cu registrul de lucrări");
  m.open = menu->addAction(RegLucrLangText(kRegLucrLangMenuOpen, "Deschideţi fişierul asociat „...”"));
  m.open->setObjectName(QStringLiteral("OpenFisRegLucrAsoc1"));
  m.explorer = menu->addAction(RegLucrLangText(kRegLucrLangMenuExplorer, "Arată în dosar „...”"));
  m.explorer->setObjectName(QStringLiteral("ShowFisAsocInExplorer1"));
  menu->addSeparator();
  m.forget = item("DelAsocRegLucr1", hintLine + 4, "Ştergeţi asocierea cu fişierul asociat");
  menu->addSeparator();
  m.save = item("SaveLucrInRegLucr1", hintLine + 5, "Salvaţi lucrarea în registru");
  m.useAtSave = item("UseAtSaveLucrInRegLucr1", hintLine + 6, useAtSaveText);
  m.useAtSave->setCheckable(true);
  menu->addSeparator();
  m.exportXl = item("LucrExpToXL1", hintLine + 7, "Exportaţi în Excel date pentru registru");
  m.button->setMenu(menu);
  return m;
}

QString AllocRegLucrNumber(QWidget* registerButton, const TRegLucrCols& cols, const QString& table,
                           const QStringList* work) {
  if (!CheckRegLucrFile(registerButton, true)) return {};
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const QList<QStringList> works = work ? QList<QStringList>{*work} : QList<QStringList>();
  const TRegLucrAlloc a = AllocNrLucrInRegLucr(RegLucrFile(), cols, table, QLatin1Char(';'), 1, work ? &works : nullptr);
  QApplication::restoreOverrideCursor();
  if (a.NrLucr.isEmpty()) ReportRegLucrAlloc(a, RegLucrFile(), table);
  return a.NrLucr;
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
        return plovit::OpenLocalPath(QFileInfo(fileName).absoluteFilePath());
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
  QString explorer = RegLucrLangText(kRegLucrLangMenuExplorer, "Arată în dosar „...”");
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
