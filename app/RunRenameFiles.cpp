#include "RunRenameFiles.h"

#include <QCoreApplication>

#include "CadCmdSender.h"
#include "CommandTable.h"
#include "FrmRenFiles.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "PlovitStart.h"
#include "RunMainForm.h"

namespace plovit::app {

void LoadRenFilesLangTexts(const frame::TLangFile& lang) {
  // The window takes its texts from the language file: its Close and Cancel
  // are the language's standard ones; without a language file its own
  // Romanian captions stay.
  if (lang.Loaded()) {
    renamefiles::TRenFilesTexts& t = renamefiles::RenFilesTexts();
    if (const QString s = lang.GetBtnCapt(3); !s.isEmpty()) t.BtnClose = s;
    if (const QString s = lang.GetBtnCapt(1); !s.isEmpty()) t.BtnCancel = s;
  }
}

int RunRenameFiles(frame::RunValues&) {
  renamefiles::RenFilesSettingsFile = frame::DerivePaths(QCoreApplication::applicationFilePath()).iniFileName;
  LoadRenFilesLangTexts(frame::LangFile());
  renamefiles::RenFilesHelp = [](const QString& topic) {
    frame::ShowHelpTopic(frame::LangFile().ChmFile(), topic, QStringLiteral(".htm"));
  };
  renamefiles::TFormRenFiles form;
  frame::MakeRunMainForm(&form, QStringLiteral("TFormRenFiles"));
  form.exec();
  renamefiles::RenFilesHelp = nullptr;
  // A CAD that started the tool waits for its modeless window to close.
  SendCodeToCad(QString(), 112);
  return 0;
}

}  // namespace plovit::app
