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

void LoadRenFilesLangTexts(const TLangFile& lang) {
  // The window's texts are Romanian and built in: the language's standard
  // Close and Cancel captions only when the language is Romanian, so that no
  // other language's word stands among them (a fresh install has the English
  // file).
  if (lang.Loaded() && TLangFile::LanguageIsRomanian(lang.FileName())) {
    ui::TRenFilesTexts& t = ui::RenFilesTexts();
    if (const QString s = lang.GetBtnCapt(3); !s.isEmpty()) t.BtnClose = s;
    if (const QString s = lang.GetBtnCapt(1); !s.isEmpty()) t.BtnCancel = s;
  }
}

int RunRenameFiles(RunValues&) {
  ui::RenFilesSettingsFile = DerivePaths(QCoreApplication::applicationFilePath()).iniFileName;
  LoadRenFilesLangTexts(LangFile());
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
