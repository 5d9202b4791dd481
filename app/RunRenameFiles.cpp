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

int RunRenameFiles(RunValues&) {
  ui::RenFilesSettingsFile = DerivePaths(QCoreApplication::applicationFilePath()).iniFileName;
  const TLangFile& lang = LangFile();
  if (lang.Loaded()) {
    // The Close and Cancel captions of the language's standard buttons.
    ui::TRenFilesTexts& t = ui::RenFilesTexts();
    if (const QString s = lang.GetBtnCapt(3); !s.isEmpty()) t.BtnClose = s;
    if (const QString s = lang.GetBtnCapt(1); !s.isEmpty()) t.BtnCancel = s;
  }
  ui::RenFilesHelp = [](const QString& topic) {
    ShowHelpTopic(LangFile().ChmFile(), topic, QStringLiteral(".htm"));
  };
  ui::TFormRenFiles form;
  MakeRunMainForm(&form, QStringLiteral("TFormRenFiles"));
  form.exec();
  ui::RenFilesHelp = nullptr;
  // A CAD that started the tool waits for its modeless window to close.
  SendCodeToCad(QString(), 112);
  return 0;
}

}  // namespace plovit::app
